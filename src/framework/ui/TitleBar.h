// The painted title strip of the suite's windows (`TQormTitleBar`): the caption in the suite's
// font over a plain, gradient or picture background, grayed while the window is disabled, and on
// data-entry windows a 3 x 3 palette at its left end from which the user gives the window and its
// form class another colour (kept in DESIGN.INI).
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;

enum class TQormIconStyle { isNone, isHoriz, isDetail, isMain, isVert };

class TQormTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TQormTitleBar(QWidget* owner = nullptr);

    bool Grayed() const { return FGrayed; }
    void SetGrayed(bool value);
    TColor TitleColor() const { return FTitleColor; }
    void SetTitleColor(TColor value);
    TQormIconStyle IconStyle() const { return FIconStyle; }
    void SetIconStyle(TQormIconStyle value);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    TColor StartColor() const { return FStartColor; }
    void SetStartColor(TColor value);
    TColor EndColor() const { return FEndColor; }
    void SetEndColor(TColor value);
    // EDEDED when StartColor is white, else 1E1E1E.
    TColor FlatBackColor() const;

    // The palette (only with IconStyle isNone and an EditForm): the colour of the swatch under a
    // point (0 for none) and storing a colour in a swatch.
    TColor PickColor(int x, int y) const;
    void SaveColor(int x, int y, TColor c);
    // The palette's cell size for the bar's height.
    int PaletteCell() const;

    int IconSpace = 20;
    int FWidth = 0;
    double Scara = 1.0;
    int LabelLeft = 0;
    bool AllowGrayed = true;
    QString FontName = QStringLiteral("Segoe UI");
    int FontSize = 8;
    bool FontBold = true;
    TColor GrayedFontColor = gui::clGrayText;
    TColor FontColor = gui::clBlack;
    TColor InactiveStartColor = 0;
    TColor InactiveEndColor = 0;
    bool Special = false;
    // The window whose colour the palette changes; none hides the palette.
    QPointer<QWidget> EditForm;

    void Layout();
    // The bar as it paints, for tests and the screenshot.
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Paint(gui::TCanvas& canvas, bool onImage);
    void PaintPalette(gui::TCanvas& canvas);
    void PrepareBitmaps();
    TColor SwatchColor(int column, int row) const;

    bool FGrayed = false;
    TQormIconStyle FIconStyle = TQormIconStyle::isNone;
    TColor FStartColor;
    TColor FEndColor;
    TColor FTitleColor = gui::clWhite;
    QString caption_;
    QImage FTitleBitmapGray;
    QImage FTitleBitmap;
};

// How a right click chooses any colour (the suite's colour selector); it answers the colour it
// was given when nothing was chosen.
std::function<TColor(TColor start)>& SelectColorHook();

// Hooks of the translation editor (lent by the translation store): opens the editor for a control.
std::function<void(QObject* control)>& EditCtrlTranslationHook();

}  // namespace qox::forms
