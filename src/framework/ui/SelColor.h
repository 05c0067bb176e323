// The colour choices: `TESelColor`, a palette of 12 rows by 20 colours that the user edits,
// copies, pastes and resets, kept in "Colors.dat" beside the program (the previous file kept as
// "Colors.dat$$"); and `TFrmGetColor`, a small picker of a named colour or one of 16. A palette
// file that is missing, damaged or foreign gives the built-in palette.
#pragma once

#include <QComboBox>
#include <QTableWidget>
#include <array>

#include "framework/ui/TitleForm.h"

namespace qox::forms {

class TQormGlassButton;

using TPalette = std::array<std::array<TColor, 20>, 12>;
const TPalette& BuiltInPalette();
// One pasted line as a colour: "#RRGGBB" (padded on the left to six digits), "$" hexadecimal or
// decimal; none when it is no colour.
std::optional<TColor> PastedColor(const QString& line);

class TESelColor : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TESelColor(QWidget* owner = nullptr);
    ~TESelColor() override;

    // The palette from "Colors.dat", or the built-in one (cells of 0 become 1).
    void LoadPalette();
    // Moves the cursor to the first cell of the colour (a start colour of 0 counts as 1).
    void ShowColor(TColor start);
    TColor Cell(int row, int col) const { return FPalette[size_t(row)][size_t(col)]; }
    void SetCell(int row, int col, TColor color);
    // Pastes lines down the current column and on into the next ones (at most 20 columns).
    void PasteText(const QString& text);
    void ResetPalette();
    void UndoReset();
    // The window's colour, 1 given back as 0.
    TColor ChosenColor() const;
    const TPalette& Palette() const { return FPalette; }

    TColor Culoare = 0;
    QString Titlu;
    TColor LastCuloare = 0;
    TColor WindowColor = 0;
    QTableWidget* GCulori;
    TQormGlassButton* BColor;
    TQormGlassButton* BClose;

protected:
    void DoShow() override;

private:
    void Refresh();
    void SavePalette();
    TPalette FPalette{};
};

// The selector started on a colour: the chosen colour on OK, else the given one.
TColor ExecuteSelColor(TColor color, const QString& title = {});
// Nothing (the colour back) right after an edit window closed.
TColor SelectColorDlg(TColor color);
std::function<void(TESelColor&)>& SelColorHook();

class TFrmGetColor : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmGetColor(QWidget* owner = nullptr);
    void Choose(TColor color);
    QString ColorName;
    TColor ColorValue = 0;
    QComboBox* ColorBox;
    QTableWidget* ColorGrid;
};

}  // namespace qox::forms
