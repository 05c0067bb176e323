// The suite's editing controls (unit QormActives): the owner-drawn check box with three states
// and a veto before each change, the radio button and the borderless radio group built from its
// items, and the single-line edit, memo, combo box and list box with an associated label that
// lights up while they have the focus. Each writes its line of the action recorder's script,
// carries the run-time designer's fields and marks, opens the translation editor on a right
// click while translating, and opens the on-screen keyboard in touch-screen mode.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "framework/ui/ActiveLabel.h"
#include "framework/ui/BaseForm.h"
#include "framework/ui/DesignerMarks.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using gui::TNotifyEvent;

enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum class TLeftRight { taLeftJustify, taRightJustify };

// Appends the control's line to the action recorder's script when the recorder records and the
// control's form is shown; "&" and "#" are cleaned from the second value where asked.
void RecordControlLine(const QWidget* control, const QString& first, const QString& second);
// "&" and "#" removed.
QString CleanRecordedText(const QString& text);
// The translation right click: true when it opened the translation editor.
bool TranslationRightClick(QObject* control, Qt::MouseButton button);

class TQormCustomCheckBox : public QAbstractButton, public TTranslatable {
    Q_OBJECT
public:
    using TQormCheckStateChangeEvent =
        std::function<void(QObject* sender, TCheckBoxState oldState, TCheckBoxState newState, bool& allowChange)>;

    explicit TQormCustomCheckBox(QWidget* owner = nullptr);

    TCheckBoxState State() const { return FState; }
    // Nothing when equal; repaints and fires OnClick (not while a user click toggles).
    void SetState(TCheckBoxState value);
    bool Checked() const { return FState == TCheckBoxState::cbChecked; }
    void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    bool AllowGrayed = false;
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return FMarks.Selectat(); }
    void SetSelectat(bool value) { FMarks.SetSelectat(this, value); }
    bool Invisible() const { return FMarks.Invisible(); }
    void SetInvisible(bool value) { FMarks.SetInvisible(this, value); }
    // Unchecked to checked (grayed first when allowed), checked to unchecked, grayed to checked;
    // OnChanging may refuse; the recorder line follows in every case.
    virtual void ToggleState();
    void Translate(TTranslationReader& reader) override { setText(reader.ReadValue(objectName(), 1, text())); }

    TQormCheckStateChangeEvent OnChanging;
    TNotifyEvent AfterChange;
    TNotifyEvent OnClick;
    TDesignerFields Designer{QStringLiteral("Qox_CheckBox")};

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void nextCheckState() override {}

private:
    void UserClick();
    TCheckBoxState FState = TCheckBoxState::cbUnchecked;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
    bool FTransparent = false;
    bool FIsBold = false;
    bool FNoClick = false;
    TColor FDisabledColor = -1;
    TDesignMarks FMarks;
};

class TQormActiveCheckBox : public TQormCustomCheckBox {
    Q_OBJECT
public:
    using TQormCustomCheckBox::TQormCustomCheckBox;
};

class TQormRadioButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TQormRadioButton(QWidget* owner = nullptr);

    bool Checked() const { return FChecked; }
    // Nothing when equal; true unchecks every other radio button of the same parent. No click.
    void SetChecked(bool value);
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight value);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void nextCheckState() override {}
    // Whether a click may check the button (the group's veto).
    virtual bool MayClick() { return true; }
    virtual void Clicked();

private:
    bool FChecked = false;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
    TColor FDisabledColor = -1;
};

class TQormCustomRadioGroup;

class TQormGroupButton : public TQormRadioButton {
    Q_OBJECT
public:
    explicit TQormGroupButton(TQormCustomRadioGroup* group);
    ~TQormGroupButton() override;

protected:
    bool MayClick() override;
    void Clicked() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TQormCustomRadioGroup;
    QPointer<TQormCustomRadioGroup> FGroup;
};

class TQormCustomRadioGroup : public QWidget, public TTranslatable {
    Q_OBJECT
public:
    using TModifyEvent = std::function<void(QObject* sender, bool& canModify)>;

    explicit TQormCustomRadioGroup(QWidget* owner = nullptr);
    // The buttons are told first: they die with the group, after its list.
    ~TQormCustomRadioGroup() override;

    const std::vector<TQormGroupButton*>& Buttons() const { return FButtons; }
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return FItemIndex; }
    // Clamped to -1 .. buttons - 1; checks its button; fires AfterChange when it changed.
    void SetItemIndex(int value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption) { FCaption = caption; }
    virtual bool CanModify();
    // The items under the group's name, kind 3.
    void Translate(TTranslationReader& reader) override;
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return FMarks.Selectat(); }
    void SetSelectat(bool value) { FMarks.SetSelectat(this, value); }
    bool Invisible() const { return FMarks.Invisible(); }
    void SetInvisible(bool value) { FMarks.SetInvisible(this, value); }
    // The group as a form reads it: the index is kept as given until the buttons exist.
    void BeginReading() { FReading = true; }
    void EndReading();

    TModifyEvent OnModify;
    TNotifyEvent AfterChange;
    TNotifyEvent OnClick;
    TDesignerFields Designer{QStringLiteral("Qox_RadioGroup")};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    friend class TQormGroupButton;
    void ButtonClick(TQormGroupButton* button);
    void UpdateButtons();
    void ArrangeButtons();
    std::vector<TQormGroupButton*> FButtons;
    QStringList FItems;
    QString FCaption;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FReading = false;
    bool FUpdating = false;
    bool FIsBold = false;
    TDesignMarks FMarks;
};

class TQormRadioGroup : public TQormCustomRadioGroup {
    Q_OBJECT
public:
    using TQormCustomRadioGroup::TQormCustomRadioGroup;
};

// The associated label of an edit, memo, combo box or list box: lit while the control has the
// focus, forgotten when it is destroyed.
class TAssocLabel {
public:
    TQormActiveLabel* Label() const { return label_; }
    void Set(QWidget* control, TQormActiveLabel* label);
    TColor Color = gui::clWhite;
    void Enter(bool bold);
    void Exit();
    // The label's caption, or the control's hint when there is none.
    QString Text(const QWidget* control) const;

private:
    QPointer<TQormActiveLabel> label_;
    TColor savedColor_ = 0;
    QFont savedFont_;
    bool saved_ = false;
};

class TQormActiveEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TQormActiveEdit(QWidget* owner = nullptr);

    TQormActiveLabel* AssocLabel() const { return FLabel.Label(); }
    void SetAssocLabel(TQormActiveLabel* label) { FLabel.Set(this, label); }
    TColor LabelColor() const { return FLabel.Color; }
    void SetLabelColor(TColor color) { FLabel.Color = color; }
    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    bool Numeric = false;
    bool isAlphaKeyEditor = false;
    // "99.99.9999" and the like: the recorder writes dates without their separators.
    QString EditMask;
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return FMarks.Selectat(); }
    void SetSelectat(bool value) { FMarks.SetSelectat(this, value); }
    bool Invisible() const { return FMarks.Invisible(); }
    void SetInvisible(bool value) { FMarks.SetInvisible(this, value); }
    TNotifyEvent OnClick;
    TDesignerFields Designer{QStringLiteral("Qox_Edit")};

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TAssocLabel FLabel;
    bool FIsBold = false;
    TDesignMarks FMarks;
};

class TQormActiveMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TQormActiveMemo(QWidget* owner = nullptr);

    TQormActiveLabel* AssocLabel() const { return FLabel.Label(); }
    void SetAssocLabel(TQormActiveLabel* label) { FLabel.Set(this, label); }
    TColor LabelColor() const { return FLabel.Color; }
    void SetLabelColor(TColor color) { FLabel.Color = color; }
    QString Text() const { return toPlainText(); }
    void SetText(const QString& value) { setPlainText(value); }
    // A text the memo keeps: setting it also sets the text.
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    QStringList Lines() const { return toPlainText().split(QLatin1Char('\n')); }
    bool FaraAddWiz = false;
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return FMarks.Selectat(); }
    void SetSelectat(bool value) { FMarks.SetSelectat(this, value); }
    bool Invisible() const { return FMarks.Invisible(); }
    void SetInvisible(bool value) { FMarks.SetInvisible(this, value); }
    TNotifyEvent OnClick;
    TDesignerFields Designer{QStringLiteral("Qox_Memo")};

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TAssocLabel FLabel;
    QString FCaption;
    bool FIsBold = false;
    TDesignMarks FMarks;
};

class TQormActiveCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TQormActiveCombo(QWidget* owner = nullptr);

    TQormActiveLabel* AssocLabel() const { return FLabel.Label(); }
    void SetAssocLabel(TQormActiveLabel* label) { FLabel.Set(this, label); }
    TColor LabelColor() const { return FLabel.Color; }
    void SetLabelColor(TColor color) { FLabel.Color = color; }
    QString Text() const { return currentText(); }
    // The list does not drop down.
    bool SkipDrop = false;
    bool WasDroppedDown() const { return FWasDroppedDown; }
    // The on-screen keyboard over the combo's text (touch-screen mode, enabled combo).
    void DoTouchScreen();
    bool IsBold() const { return FIsBold; }
    void SetIsBold(bool value);
    bool Selectat() const { return FMarks.Selectat(); }
    void SetSelectat(bool value) { FMarks.SetSelectat(this, value); }
    bool Invisible() const { return FMarks.Invisible(); }
    void SetInvisible(bool value) { FMarks.SetInvisible(this, value); }
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnClick;
    TDesignerFields Designer{QStringLiteral("Qox_Combo")};

    void showPopup() override;
    void hidePopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TAssocLabel FLabel;
    bool FWasDroppedDown = false;
    bool FDropped = false;
    bool FIsBold = false;
    TDesignMarks FMarks;
};

class TQormActiveListBox : public QListWidget {
    Q_OBJECT
public:
    using TQormItemMovedEvent = std::function<void(QObject* sender, int curIndex, int newIndex)>;

    explicit TQormActiveListBox(QWidget* owner = nullptr);

    TQormActiveLabel* AssocLabel() const { return FLabel.Label(); }
    void SetAssocLabel(TQormActiveLabel* label) { FLabel.Set(this, label); }
    TColor LabelColor() const { return FLabel.Color; }
    void SetLabelColor(TColor color) { FLabel.Color = color; }
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index) { setCurrentRow(index); }
    QStringList Items() const;
    bool AllowMove = false;
    int OldItemIndex = -2;
    // Moves the dragged item (with its data) to newIndex, when moving is allowed.
    virtual void MoveItemTo(int newIndex);
    TNotifyEvent OnChange;
    TQormItemMovedEvent OnItemMove;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    TAssocLabel FLabel;
    int FDragIndex = -1;
    int FTimer = 0;
};

// What touch entry opens; the on-screen keyboard installs itself here (1 when confirmed).
struct TTouchKeyboard {
    std::function<int(const QString& title, bool password, bool numeric, QWidget* control, QString& text)> Execute;
};
TTouchKeyboard& TouchKeyboard();

}  // namespace qox::forms
