// The active board inspector (`TFrmActiveBrd`, caption "ActiveBoard Inspector"): the floating
// editor of the shortcut objects of a main window's active board. It shows the clicked object's
// properties and writes every change at once, to that object or, in multi-select mode, to every
// selected object; it also aligns and spaces a group. The board's objects are seen through
// `TBoardItem`, which the board's object class implements.
#pragma once

#include <QFont>
#include <QList>
#include <QRect>

#include "framework/ui/TitleForm.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace qox::forms {

class TQormActiveCheckBox;
class TQormGlassButton;
class TQormRadioGroup;

// What the inspector reads and writes of a board object.
class TBoardItem {
public:
    virtual ~TBoardItem() = default;
    virtual QAction* Action() const = 0;
    virtual void SetAction(QAction* action) = 0;
    virtual QString Command() const = 0;
    virtual void SetCommand(const QString& command) = 0;
    virtual QString Text() const = 0;  // "#" for a line break
    virtual void SetText(const QString& text) = 0;
    virtual TColor EnabledColor() const = 0;
    virtual void SetEnabledColor(TColor color) = 0;
    virtual QFont Font() const = 0;
    virtual TColor FontColor() const = 0;
    virtual void SetFont(const QFont& font, TColor color) = 0;
    virtual int Shape() const = 0;
    virtual void SetShape(int shape) = 0;
    virtual bool Is3D() const = 0;
    virtual void SetIs3D(bool value) = 0;
    virtual bool IsShadow() const = 0;
    virtual void SetIsShadow(bool value) = 0;
    virtual bool IsTxtTop() const = 0;
    virtual bool IsTxtBottom() const = 0;
    virtual void SetTextPlace(bool top, bool bottom) = 0;
    virtual QRect Bounds() const = 0;
    virtual void SetBounds(const QRect& bounds) = 0;
    virtual bool Selectat() const = 0;
    virtual void IncABOObjChanges() = 0;
    virtual void Repaint() = 0;
    virtual void BringToFront() = 0;
    // Asks the board to offer an action for the object, the list placed at the anchor.
    virtual void ChooseAction(QWidget* anchor) = 0;
};

class TFrmActiveBrd : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TFrmActiveBrd(QWidget* owner = nullptr);

    bool DoUpdate = false;
    TBoardItem* FirstSelected = nullptr;
    TBoardItem* Nod = nullptr;
    QList<TBoardItem*> Coll;

    void Init(TBoardItem* aNod, const QList<TBoardItem*>& aColl);
    void SetPCountCaption(int cate);
    void BUnicClick();
    void BMultiClick();
    bool MultiSelect() const;
    // Writes the value of the control to the object(s).
    void ValueChanged(QObject* sender);
    // The group buttons: 0 left, 1 right, 2 horizontal centres, 3 top, 4 bottom, 5 vertical centres.
    void AlignGroup(int how);
    // Equal spacing of the selected objects, horizontal or vertical.
    void Echidistant(bool horizontal);
    // Moves the object(s) by 10 pixels.
    void Move(int dx, int dy);
    // An arrow of a bound edit: +10 or -10, never below 0.
    void Step(QLineEdit* edit, int delta);
    // A swatch's colour on eColor, written.
    void TakeColor(TColor color);
    // The stock swatch colours.
    static const QList<TColor>& SwatchColors();

    QLineEdit* eActiune = nullptr;
    QLineEdit* eComanda = nullptr;
    TQormGlassButton* BBrowse = nullptr;
    TQormGlassButton* BAct = nullptr;
    TQormGlassButton* BDel = nullptr;
    TQormRadioGroup* eAlign = nullptr;
    TQormActiveCheckBox* eUmbra = nullptr;
    QPlainTextEdit* eText = nullptr;
    QPushButton* BFont = nullptr;
    QPushButton* eColor = nullptr;
    QList<QPushButton*> Swatches;
    QComboBox* eShape = nullptr;
    TQormActiveCheckBox* eIs3D = nullptr;
    QWidget* PPos = nullptr;
    QWidget* PAll = nullptr;
    QLineEdit* eLeft = nullptr;
    QLineEdit* eTop = nullptr;
    QLineEdit* eWidth = nullptr;
    QLineEdit* eHeight = nullptr;
    QLabel* PCount = nullptr;
    QPushButton* BUnic = nullptr;
    QPushButton* BMulti = nullptr;
    QPushButton* BClose = nullptr;
    QWidget* PTop = nullptr;
    QWidget* PMidle = nullptr;
    QWidget* PBott = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    QList<TBoardItem*> Targets() const;
    QList<TBoardItem*> Selected() const;
    void ShowObject();
};

}  // namespace qox::forms
