#include "framework/ui/ActiveControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/BaseForm.h"
#include "framework/ui/ButtonPlates.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ImageSource.h"
#include "framework/ui/ModernCorners.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/NamedColors.h"
#include "framework/ui/Theme.h"
#include "framework/ui/TitleBar.h"
#include "framework/ui/TitleForm.h"

namespace qox::forms {

using namespace gui;

namespace {

constexpr TColor TouchEditColor = 0x0080C27C;

void SetBoldOnly(QWidget* control, bool bold) {
    QFont f = control->font();
    f.setBold(bold);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    control->setFont(f);
    control->update();
}

void AttachCorners(QWidget* control) {
    SetModernCorners(control, -1, false, AllModernCorners, true);
}

QSize GlyphCell(TQormGlifeKind kind, int cells) {
    const QImage strip = ImageSource().GlifeGetImage(kind);
    if (strip.isNull()) return QSize(13, 13);
    return QSize(strip.width() / cells, strip.height());
}

// The text colour and accelerator colour of a disabled check box or radio button.
void DisabledColors(TColor& disabled, TColor back, TColor font, TColor& caption, TColor& accel) {
    if (disabled == -1) disabled = DarkenColor(back, 3);
    caption = ThemeMode == 2 ? MixColor(back, font, 55) : disabled;
    accel = clGrayText;
}

}  // namespace

QString CleanRecordedText(const QString& text) {
    QString s = text;
    s.remove(QLatin1Char('&'));
    s.remove(QLatin1Char('#'));
    return s;
}

void RecordControlLine(const QWidget* control, const QString& first, const QString& second) {
    if (!control || !ActionRecorder.On) return;
    if (auto* form = qobject_cast<const TQormTitleForm*>(control->window()))
        if (!form->isVisible() || !form->Activated) return;
    if (GetWizFormName(control).isEmpty()) return;
    AddScriptLine(GetWizExecuteForm(control) + control->objectName() + QStringLiteral("', '") + first +
                  QStringLiteral("', '") + second + QStringLiteral("');"));
}

bool TranslationRightClick(QObject* control, Qt::MouseButton button) {
    if (button != Qt::RightButton || !LexiconOn) return false;
    if (EditCtrlTranslationHook()) EditCtrlTranslationHook()(control);
    return true;
}

TTouchKeyboard& TouchKeyboard() {
    static TTouchKeyboard keyboard;
    return keyboard;
}

// ---- check box ------------------------------------------------------------------------------

TQormCustomCheckBox::TQormCustomCheckBox(QWidget* owner) : QAbstractButton(owner) {
    resize(97, 18);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, [this] { UserClick(); });
}

void TQormCustomCheckBox::SetState(TCheckBoxState value) {
    if (FState == value) return;
    FState = value;
    update();
    if (!FNoClick && OnClick) OnClick(this);
}

void TQormCustomCheckBox::SetAlignment(TLeftRight value) {
    if (FAlignment == value) return;
    FAlignment = value;
    update();
}

void TQormCustomCheckBox::SetTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    setAttribute(Qt::WA_TranslucentBackground, value);
    update();
}

void TQormCustomCheckBox::SetIsBold(bool value) {
    FIsBold = value;
    SetBoldOnly(this, value);
}

void TQormCustomCheckBox::ToggleState() {
    TCheckBoxState next = TCheckBoxState::cbChecked;
    if (FState == TCheckBoxState::cbUnchecked)
        next = AllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked;
    else if (FState == TCheckBoxState::cbChecked)
        next = TCheckBoxState::cbUnchecked;
    bool allow = true;
    if (OnChanging) OnChanging(this, FState, next, allow);
    if (allow) SetState(next);
    RecordControlLine(this, Checked() ? QStringLiteral("True") : QStringLiteral("False"), CleanRecordedText(text()));
}

void TQormCustomCheckBox::UserClick() {
    FNoClick = true;
    try {
        ToggleState();
    } catch (...) {
        FNoClick = false;
        throw;
    }
    FNoClick = false;
    if (AfterChange) AfterChange(this);
    if (OnClick) OnClick(this);
}

void TQormCustomCheckBox::mousePressEvent(QMouseEvent* event) {
    if (TranslationRightClick(this, event->button())) return;
    QAbstractButton::mousePressEvent(event);
}

void TQormCustomCheckBox::moveEvent(QMoveEvent* event) {
    QAbstractButton::moveEvent(event);
    if (FormDesignActive) FMarks.Follow(this);
}

void TQormCustomCheckBox::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    if (FormDesignActive) FMarks.Follow(this);
}

void TQormCustomCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter);
    const TColor color = ColorOf(this);
    if (!FTransparent) {
        canvas.Brush.Color = color;
        canvas.FillRect(TRect(0, 0, width(), height()));
    }
    const QSize cell = GlyphCell(TQormGlifeKind::glCheck, 3);
    TRect textRect(0, 0, width(), height());
    TRect glyph(0, 0, cell.width(), cell.height());
    if (FAlignment == TLeftRight::taRightJustify) {
        textRect.Left += cell.width();
    } else {
        glyph = TRect(width() - cell.width(), 0, width(), cell.height());
        textRect.Right -= cell.width();
    }
    canvas.Font = TFont::From(font(), FontColorOf(this));
    const int d = cell.height() - canvas.TextHeight(QStringLiteral("Wg"));
    if (d < 1)
        glyph = glyph.Offset(0, (-d) / 2);
    else
        textRect = textRect.Offset(0, d / 2);
    const TColor back = color;
    const TColor base = isEnabled() ? canvas.Font.Color : MixColor(back, canvas.Font.Color, 35);
    const int side = std::min(cell.width(), cell.height());
    TRect box(glyph.Left + (glyph.Width() - side) / 2, glyph.Top + (glyph.Height() - side) / 2, 0, 0);
    box.Right = box.Left + side;
    box.Bottom = box.Top + side;
    box = box.Inflated(-1, -1);
    const int fillPct = FState == TCheckBoxState::cbChecked ? 85 : FState == TCheckBoxState::cbGrayed ? 45 : 5;
    const int mark = FState == TCheckBoxState::cbChecked ? 1 : FState == TCheckBoxState::cbGrayed ? 2 : 0;
    DrawCheckMark(canvas, box, MixColor(back, base, fillPct), MixColor(back, base, 55), back, 3, mark, back, false);
    TColor accel = clRed;
    if (!isEnabled()) {
        TColor caption = 0;
        DisabledColors(FDisabledColor, back, canvas.Font.Color, caption, accel);
        canvas.Font.Color = caption;
    } else if (hasFocus()) {
        canvas.Font.Underline = true;
    }
    canvas.Brush.Clear = true;
    DrawAccelText(canvas, text(), textRect, DT_LEFT, accel);
}

// ---- radio button and group -----------------------------------------------------------------

TQormRadioButton::TQormRadioButton(QWidget* owner) : QAbstractButton(owner) {
    resize(113, 17);
    setFocusPolicy(Qt::NoFocus);
}

void TQormRadioButton::SetChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    setFocusPolicy(value ? Qt::StrongFocus : Qt::ClickFocus);
    update();
    if (!value || !parentWidget()) return;
    for (QObject* sibling : parentWidget()->children())
        if (auto* other = qobject_cast<TQormRadioButton*>(sibling); other && other != this) other->SetChecked(false);
}

void TQormRadioButton::SetAlignment(TLeftRight value) {
    if (FAlignment == value) return;
    FAlignment = value;
    update();
}

void TQormRadioButton::Clicked() {
    SetChecked(true);
    if (OnClick) OnClick(this);
}

void TQormRadioButton::mousePressEvent(QMouseEvent* event) {
    if (TranslationRightClick(this, event->button())) return;
    QAbstractButton::mousePressEvent(event);
}

void TQormRadioButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    QAbstractButton::mouseReleaseEvent(event);
    if (inside && MayClick()) Clicked();
}

void TQormRadioButton::mouseDoubleClickEvent(QMouseEvent* event) {
    QAbstractButton::mouseDoubleClickEvent(event);
    if (MayClick() && OnDblClick) OnDblClick(this);
}

void TQormRadioButton::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    {
        TCanvas canvas(image);
        const TColor back = ColorOf(this);
        canvas.Brush.Color = back;
        canvas.FillRect(TRect(0, 0, width(), height()));
        const QSize cell = GlyphCell(TQormGlifeKind::glRadio, 2);
        TRect textRect(0, 0, width(), height());
        TRect glyph(0, 0, cell.width(), cell.height());
        unsigned format = DT_LEFT;
        if (FAlignment == TLeftRight::taRightJustify) {
            textRect.Left += cell.width();
        } else {
            glyph = TRect(width() - cell.width(), 0, width(), cell.height());
            textRect.Right -= cell.width();
            format = DT_RIGHT;
        }
        canvas.Font = TFont::From(font(), FontColorOf(this));
        const TColor base = isEnabled() ? canvas.Font.Color : MixColor(back, canvas.Font.Color, 35);
        const int side = std::min(cell.width(), cell.height());
        TRect box(glyph.Left + (glyph.Width() - side) / 2, glyph.Top + (glyph.Height() - side) / 2, 0, 0);
        box.Right = box.Left + side;
        box.Bottom = box.Top + side;
        box = box.Inflated(-1, -1);
        DrawCheckMark(canvas, box, MixColor(back, base, 5), MixColor(back, base, FChecked ? 85 : 55), back, 0,
                      FChecked ? 3 : 0, MixColor(back, base, 85), true);
        TColor accel = clWhite;
        if (!isEnabled()) {
            TColor caption = 0;
            DisabledColors(FDisabledColor, back, canvas.Font.Color, caption, accel);
            canvas.Font.Color = caption;
        } else if (hasFocus()) {
            canvas.Font.Underline = true;
        }
        textRect = textRect.Offset(0, (cell.height() - canvas.TextHeight(QStringLiteral("Wg"))) / 2);
        canvas.Brush.Clear = true;
        DrawAccelText(canvas, text(), textRect, format, accel);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

TQormGroupButton::TQormGroupButton(TQormCustomRadioGroup* group) : TQormRadioButton(group), FGroup(group) {
    group->FButtons.push_back(this);
    setVisible(false);
    setEnabled(group->isEnabled());
    setObjectName(group->objectName() + QString::number(group->FButtons.size()));
}

TQormCustomRadioGroup::~TQormCustomRadioGroup() {
    for (TQormGroupButton* button : FButtons) button->FGroup = nullptr;
    FButtons.clear();
}

TQormGroupButton::~TQormGroupButton() {
    if (!FGroup) return;
    auto& buttons = FGroup->FButtons;
    buttons.erase(std::remove(buttons.begin(), buttons.end(), this), buttons.end());
}

bool TQormGroupButton::MayClick() {
    return FGroup && FGroup->CanModify();
}

void TQormGroupButton::Clicked() {
    TQormRadioButton::Clicked();
    if (FGroup) FGroup->ButtonClick(this);
}

void TQormGroupButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Backspace) && FGroup && !FGroup->CanModify()) return;
    if (event->key() == Qt::Key_Space && MayClick()) {
        Clicked();
        return;
    }
    TQormRadioButton::keyPressEvent(event);
}

void TQormGroupButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && LexiconOn) return;
    TQormRadioButton::mousePressEvent(event);
}

void TQormGroupButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && FGroup && TranslationRightClick(FGroup, event->button())) return;
    TQormRadioButton::mouseReleaseEvent(event);
}

TQormCustomRadioGroup::TQormCustomRadioGroup(QWidget* owner) : QWidget(owner) {}

void TQormCustomRadioGroup::SetItems(const QStringList& items) {
    FItems = items;
    if (FReading) return;
    if (FItemIndex >= FItems.size()) SetItemIndex(int(FItems.size()) - 1);
    UpdateButtons();
}

void TQormCustomRadioGroup::SetItemIndex(int value) {
    if (FReading) {
        FItemIndex = value;
        return;
    }
    value = std::clamp(value, -1, int(FButtons.size()) - 1);
    if (value == FItemIndex) return;
    if (FItemIndex >= 0 && FItemIndex < int(FButtons.size())) FButtons[size_t(FItemIndex)]->SetChecked(false);
    FItemIndex = value;
    if (value >= 0) FButtons[size_t(value)]->SetChecked(true);
    if (AfterChange) AfterChange(this);
}

void TQormCustomRadioGroup::SetColumns(int value) {
    value = std::clamp(value, 1, 16);
    if (value == FColumns) return;
    FColumns = value;
    ArrangeButtons();
}

bool TQormCustomRadioGroup::CanModify() {
    bool can = true;
    if (OnModify) OnModify(this, can);
    return can;
}

void TQormCustomRadioGroup::Translate(TTranslationReader& reader) {
    const QString items = FItems.join(QLatin1Char('\n'));
    const QString translated = reader.ReadValue(objectName(), 3, items);
    if (translated != items) SetItems(translated.split(QLatin1Char('\n')));
}

void TQormCustomRadioGroup::SetIsBold(bool value) {
    FIsBold = value;
    SetBoldOnly(this, value);
}

void TQormCustomRadioGroup::EndReading() {
    FReading = false;
    UpdateButtons();
}

void TQormCustomRadioGroup::ButtonClick(TQormGroupButton* button) {
    if (FUpdating || !CanModify()) return;
    const auto it = std::find(FButtons.begin(), FButtons.end(), button);
    if (it == FButtons.end()) return;
    SetItemIndex(int(it - FButtons.begin()));
    if (OnClick) OnClick(this);
    const QString chosen = FItemIndex >= 0 ? FItems.value(FItemIndex)
                                           : (FCaption.isEmpty() ? toolTip() : FCaption);
    RecordControlLine(this, CleanRecordedText(chosen), QString::number(FItemIndex));
}

void TQormCustomRadioGroup::UpdateButtons() {
    while (int(FButtons.size()) < FItems.size()) new TQormGroupButton(this);
    while (int(FButtons.size()) > FItems.size()) delete FButtons.back();
    for (size_t i = 0; i < FButtons.size(); ++i) FButtons[i]->SetCaption(FItems[qsizetype(i)]);
    if (FItemIndex >= 0 && FItemIndex < int(FButtons.size())) {
        FUpdating = true;
        FButtons[size_t(FItemIndex)]->SetChecked(true);
        FUpdating = false;
    }
    ArrangeButtons();
}

void TQormCustomRadioGroup::ArrangeButtons() {
    if (FButtons.empty() || FReading) return;
    const int count = int(FButtons.size());
    const int rows = (count + FColumns - 1) / FColumns;
    const int w = width() / FColumns;
    const int h = height() / rows;
    for (int i = 0; i < count; ++i) {
        SetBounds(FButtons[size_t(i)], w * (i / rows), h * (i % rows), w, h);
        FButtons[size_t(i)]->setVisible(true);
    }
}

void TQormCustomRadioGroup::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ArrangeButtons();
    if (FormDesignActive) FMarks.Follow(this);
}

void TQormCustomRadioGroup::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (FormDesignActive) FMarks.Follow(this);
}

void TQormCustomRadioGroup::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        for (TQormGroupButton* b : FButtons) b->setEnabled(isEnabled());
    if (event->type() == QEvent::FontChange) ArrangeButtons();
}

// ---- associated label -----------------------------------------------------------------------

void TAssocLabel::Set(QWidget* control, TQormActiveLabel* label) {
    label_ = label;
    if (label) label->SetFocusControl(control);
}

void TAssocLabel::Enter(bool bold) {
    if (!label_) return;
    savedColor_ = FontColorOf(label_);
    savedFont_ = label_->font();
    saved_ = true;
    SetFontColor(label_, Color);
    if (bold) {
        QFont f = label_->font();
        f.setBold(true);
        label_->setFont(f);
    }
    label_->update();
}

void TAssocLabel::Exit() {
    if (!label_ || !saved_) return;
    SetFontColor(label_, savedColor_);
    label_->setFont(savedFont_);
    saved_ = false;
    label_->update();
}

QString TAssocLabel::Text(const QWidget* control) const {
    return label_ ? label_->Caption() : control->toolTip();
}

// ---- edit, memo, combo box ------------------------------------------------------------------

TQormActiveEdit::TQormActiveEdit(QWidget* owner) : QLineEdit(owner) {
    AttachCorners(this);
}

void TQormActiveEdit::SetIsBold(bool value) {
    FIsBold = value;
    SetBoldOnly(this, value);
}

void TQormActiveEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    FLabel.Enter(false);
}

void TQormActiveEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    QString value = text();
    if (QString(EditMask).replace(QLatin1Char('/'), QLatin1Char('.')).startsWith(QLatin1String("99.99.9999")))
        value.remove(QLatin1Char('.')).remove(QLatin1Char(':'));
    RecordControlLine(this, value, CleanRecordedText(FLabel.Text(this)));
    FLabel.Exit();
}

void TQormActiveEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (TouchScreenMode && !isReadOnly() && isEnabled() && !isAlphaKeyEditor && TouchKeyboard().Execute) {
        const TColor color = ColorOf(this);
        const QString before = text();
        QString typed = before;
        const int result = TouchKeyboard().Execute(QString(), echoMode() == QLineEdit::Password, Numeric, this, typed);
        if (result == 1) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(this, &enter);
        } else {
            setText(before);
        }
        SetColor(this, color);
        if (isEnabled() && isVisible()) setFocus();
    }
    if (OnClick) OnClick(this);
}

void TQormActiveEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    if (FormDesignActive) FMarks.Follow(this);
}

void TQormActiveEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (FormDesignActive) FMarks.Follow(this);
}

TQormActiveMemo::TQormActiveMemo(QWidget* owner) : QPlainTextEdit(owner) {
    setFrameShape(QFrame::NoFrame);
    AttachCorners(this);
}

void TQormActiveMemo::SetCaption(const QString& value) {
    FCaption = value;
    setPlainText(value);
}

void TQormActiveMemo::SetIsBold(bool value) {
    FIsBold = value;
    SetBoldOnly(this, value);
}

void TQormActiveMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    FLabel.Enter(false);
}

void TQormActiveMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    FLabel.Exit();
    if (!FaraAddWiz)
        RecordControlLine(this, toPlainText().replace(QLatin1Char('\''), QStringLiteral("''")),
                          CleanRecordedText(FLabel.Text(this)));
}

void TQormActiveMemo::mouseReleaseEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && TouchScreenMode && !isReadOnly() && isEnabled() &&
        TouchKeyboard().Execute) {
        const TColor color = ColorOf(this);
        SetColor(this, TouchEditColor);
        QString typed = toPlainText();
        TouchKeyboard().Execute(QString(), false, false, this, typed);
        SetColor(this, color);
    }
    if (OnClick) OnClick(this);
}

TQormActiveCombo::TQormActiveCombo(QWidget* owner) : QComboBox(owner) {
    AttachCorners(this);
}

void TQormActiveCombo::SetIsBold(bool value) {
    FIsBold = value;
    SetBoldOnly(this, value);
}

void TQormActiveCombo::showPopup() {
    if (SkipDrop) return;
    FDropped = true;
    QComboBox::showPopup();
}

void TQormActiveCombo::hidePopup() {
    QComboBox::hidePopup();
    if (FDropped) {
        FDropped = false;
        if (OnCloseUp) OnCloseUp(this);
    }
}

void TQormActiveCombo::DoTouchScreen() {
    if (!TouchScreenMode || !isEnabled() || !TouchKeyboard().Execute) return;
    const TColor color = ColorOf(this);
    SetColor(this, TouchEditColor);
    QString typed = currentText();
    TouchKeyboard().Execute(QString(), false, false, this, typed);
    SetColor(this, color);
}

void TQormActiveCombo::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    FLabel.Enter(false);
}

void TQormActiveCombo::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    FLabel.Exit();
    RecordControlLine(this, QString::number(currentIndex()), isEditable() ? QString() : currentText());
}

void TQormActiveCombo::mousePressEvent(QMouseEvent* event) {
    if (TranslationRightClick(this, event->button())) return;
    if (TouchScreenMode && isEnabled()) {
        DoTouchScreen();
        return;
    }
    QComboBox::mousePressEvent(event);
    if (!FormDesignActive && OnClick) OnClick(this);
}

void TQormActiveCombo::keyPressEvent(QKeyEvent* event) {
    const bool escapeWhileDropped = event->key() == Qt::Key_Escape && FDropped;
    QComboBox::keyPressEvent(event);
    FWasDroppedDown = escapeWhileDropped;
}

// ---- list box -------------------------------------------------------------------------------

TQormActiveListBox::TQormActiveListBox(QWidget* owner) : QListWidget(owner) {
    setFrameShape(QFrame::NoFrame);
    AttachCorners(this);
}

QStringList TQormActiveListBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << item(i)->text();
    return items;
}

void TQormActiveListBox::MoveItemTo(int newIndex) {
    if (!AllowMove || FDragIndex < 0 || FDragIndex >= count() || newIndex < 0 || newIndex >= count()) return;
    QListWidgetItem* moving = takeItem(FDragIndex);
    insertItem(newIndex, moving);
    OldItemIndex = newIndex;
    if (OnItemMove) OnItemMove(this, FDragIndex, newIndex);
    FDragIndex = newIndex;
    setCurrentRow(newIndex);
}

void TQormActiveListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    FLabel.Enter(true);
}

void TQormActiveListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    FLabel.Exit();
    const QString chosen = currentRow() >= 0 ? currentItem()->text() : toolTip();
    RecordControlLine(this, QString::number(currentRow()), CleanRecordedText(chosen));
}

void TQormActiveListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QListWidget::mousePressEvent(event);
        return;
    }
    OldItemIndex = currentRow();
    if (!FTimer) FTimer = startTimer(50);
    QListWidget::mousePressEvent(event);
    FDragIndex = currentRow();
    if (currentRow() != OldItemIndex && OnChange) OnChange(this);
}

void TQormActiveListBox::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid() && under.row() != FDragIndex) {
            MoveItemTo(under.row());
            return;
        }
    }
    QListWidget::mouseMoveEvent(event);
}

void TQormActiveListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (FTimer) killTimer(FTimer);
    FTimer = 0;
    QListWidget::mouseReleaseEvent(event);
}

void TQormActiveListBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimer) {
        const QPoint mouse = viewport()->mapFromGlobal(QCursor::pos());
        if (!indexAt(mouse).isValid() && currentRow() != FDragIndex && FDragIndex >= 0) {
            const int index = currentRow();
            MoveItemTo(index);
            setCurrentRow(FDragIndex);
        }
        return;
    }
    QListWidget::timerEvent(event);
}

void TQormActiveListBox::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int index = currentRow();
    bool moved = false;
    if (shift && event->key() == Qt::Key_Up && index > 0 && index < count()) {
        FDragIndex = index;
        MoveItemTo(index - 1);
        moved = true;
    } else if (shift && event->key() == Qt::Key_Down && index >= 0 && index < count() - 1) {
        FDragIndex = index;
        MoveItemTo(index + 1);
        moved = true;
    }
    OldItemIndex = currentRow();
    if (moved) {
        setCurrentRow(FDragIndex);
        return;
    }
    QListWidget::keyPressEvent(event);
    if (currentRow() != OldItemIndex && OnChange) OnChange(this);
}

}  // namespace qox::forms
