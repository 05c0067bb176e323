// The shared data panel (`TQormDataPanelFrm`): one small modal window of the process that asks
// for a single value and writes it straight into a field of a data set (a quantity, a price, a
// percentage), with a label, a second short text, predefined values and an information area
// the caller fills on request. It remembers where the user left it, per calling form or
// globally, relative to the calling form.
#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/ui/TitleForm.h"

class QTextEdit;

namespace qox::data {
class DataSource;
class Field;
}  // namespace qox::data

namespace qox::forms {

class TQormActiveEdit;
class TQormActiveLabel;
class TQormGlassButton;

using TOnInfoText = std::function<void(QTextEdit* lista)>;

struct TQormPanelCoord {
    int X = 0;
    int Y = 0;
    QString Form;
};

class TQormDataPanelFrm : public TQormTitleForm {
    Q_OBJECT
public:
    ~TQormDataPanelFrm() override;

    // The modal result (1 OK, 2 cancel). X and Y are relative to the parent form; DataText is the
    // label, optionally followed by "|" and the second text.
    static int Execute(QWidget* parentFrm, data::DataSource* dataSource, const QString& dataField,
                       const QString& dataText, const TOnInfoText& procInfoText = {}, int x = 0, int y = 0,
                       const QString& parentName = {}, const std::function<void()>& onDblClickOtherText = {},
                       bool hidden = false, bool faraZecimale = false, bool faraMinus = false,
                       const QString& formCaption = {}, const QStringList* valoriPredef = nullptr,
                       bool needitabil = false);
    // The shared panel, made when missing.
    static TQormDataPanelFrm* GetForm();
    // Empties the information area and writes its two starting lines.
    void ClearInfo();
    // The remembered X (index 0) or Y of a parent name, -1 when none.
    int GetLastCoord(const QString& formName, int index) const;
    void SetlastCoord(const QString& formName, int index, int value);

    int GlobalLastX() const { return FGlobalLastX; }
    int GlobalLastY() const { return FGlobalLastY; }
    bool GlobalLastReset() const { return FGlobalLastReset; }
    void SetGlobalLastReset(bool value);

    // Enter: the text into the field; closes with OK unless the field stays empty.
    void Confirm();
    // Esc: the position is stored and the field unbound; closes with cancel.
    void Escape();
    // F3 and the Info button: the caller fills the information area.
    void ShowInfo();
    // The predefined values: one is taken at once, more open the list dialog under the button.
    void ChoosePredefined();
    // The joint move with the calling form, from that screen point.
    void BackFormStartDrag(const QPoint& screenPoint);
    void BackFormDrag(const QPoint& screenPoint);
    void BackFormEndDrag();

    // Whether the information is filled as soon as the panel shows (the search form's
    // information panel was open, or the constant K_AutoInfo); none: never.
    static std::function<bool()>& AutoInfoHook();
    // Told of the panel just before it shows modally (tests).
    static std::function<void(TQormDataPanelFrm&)>& ShowHook();

    TQormGlassButton* BClose = nullptr;
    TQormGlassButton* BOk = nullptr;
    TQormGlassButton* SpeedB = nullptr;
    TQormActiveLabel* DataTextLabel = nullptr;
    TQormActiveEdit* MainFieldEdit = nullptr;
    QLabel* OtherTextLabel = nullptr;
    TQormGlassButton* BValPredef = nullptr;
    QTextEdit* MText = nullptr;
    QWidget* PMove = nullptr;
    QWidget* PMove2 = nullptr;
    static constexpr int EditWidth = 84;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TQormDataPanelFrm();
    void StorePosition();
    void Bind(data::DataSource* source, const QString& field);
    void Unbind();
    data::Field* BoundField() const;

    TOnInfoText FOnInfoText;
    std::function<void()> FOnDblClickOtherText;
    bool FBackFormStartDrag = false;
    QPoint FOrig;
    QPointer<QWidget> FParentForm;
    int FGlobalLastX = 0;
    int FGlobalLastY = 0;
    bool FGlobalLastReset = true;
    std::vector<TQormPanelCoord> FLastCoords;
    int FLastCoordsIndex = -1;
    bool FFaraZecimale = false;
    bool FFaraMinus = false;
    bool FNeeditabil = false;
    QStringList FValoriPredef;
    data::DataSource* FSource = nullptr;
    QString FField;
};

}  // namespace qox::forms
