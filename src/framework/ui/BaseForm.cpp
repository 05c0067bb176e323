#include "framework/ui/BaseForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <string_view>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/FormColors.h"
#include "framework/ui/Globals.h"
#include "framework/ui/ModernDraw.h"
#include "framework/ui/ModernHooks.h"
#include "framework/ui/Panels.h"
#include "framework/ui/TitleBar.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Messages.h"
#include "platform/ui/UserInterface.h"

namespace qox::forms {

using namespace gui;

namespace {

QPointer<QWidget>& MainForm() {
    static QPointer<QWidget> form;
    return form;
}

// Whether an object's class, or one of its ancestors, bears the name (namespace left out).
bool IsClass(const QObject* object, const char* name) {
    const std::string_view wanted(name);
    for (const QMetaObject* m = object ? object->metaObject() : nullptr; m; m = m->superClass()) {
        const std::string_view cls(m->className());
        if (cls == wanted) return true;
        if (cls.size() > wanted.size() + 2 && cls.ends_with(wanted) &&
            cls.substr(cls.size() - wanted.size() - 2, 2) == "::")
            return true;
    }
    return false;
}

// A right press anywhere on a suite window answers an active message form with Enter and closes
// an active list dialog; other right presses tell the active form where the mouse was.
class RightClickConventions : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::RightButton || !qobject_cast<QWidget*>(watched)) return false;
        auto* active = qobject_cast<TQormForm*>(QApplication::activeWindow());
        if (active && active != static_cast<QWidget*>(watched)->window()) {
            if (active->FormRole() == TFormRole::Message) {
                QCoreApplication::postEvent(active, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
                return true;
            }
            if (active->FormRole() == TFormRole::ListDialog && !active->SkipCloseOnRightClick()) {
                QCoreApplication::postEvent(active, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                return true;
            }
        }
        if (active) {
            QPoint at = mouse->globalPosition().toPoint();
            if (QWidget* main = ApplicationMainForm(); main && main->x() < 1) at.rx() += main->screen() ? main->screen()->geometry().width() : 0;
            if (at.x() >= 0) PostMessage(active, QM_MOUSEPOS, at.x(), at.y());
        }
        return false;
    }
};

void InstallFormConventions() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    InstallNonClientHandling();
    auto* filter = new RightClickConventions;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

}  // namespace

std::function<std::unique_ptr<TTranslationReader>(const QString&)>& TranslationReaderHook() {
    static std::function<std::unique_ptr<TTranslationReader>(const QString&)> hook;
    return hook;
}

TMainStatusHooks& MainStatusHooks() {
    static TMainStatusHooks hooks;
    return hooks;
}

QWidget* ApplicationMainForm() {
    return MainForm();
}

void SetApplicationMainForm(QWidget* form) {
    MainForm() = form;
}

TQormForm::TQormForm(QWidget* owner) : QDialog(owner), Botoane(std::make_unique<TQormButtonList>()) {
    InstallFormConventions();
    gui::SetColor(this, clBtnFace);
    setAutoFillBackground(false);
}

TQormForm::~TQormForm() {
    if (MainStatusHooks().FormDestroyed) {
        try {
            MainStatusHooks().FormDestroyed();
        } catch (...) {
        }
    }
}

TColor TQormForm::Color() const {
    return ColorOf(this);
}

void TQormForm::SetColor(TColor color) {
    gui::SetColor(this, color);
    setAutoFillBackground(false);
    update();
}

void TQormForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TQormForm::SetModalResult(int value) {
    modalResult_ = value;
    if (value != 0 && isModal() && isVisible()) done(value);
}

int TQormForm::ShowModal() {
    modalResult_ = 0;
    setModal(true);
    exec();
    setModal(false);
    return modalResult_;
}

void TQormForm::reject() {
    if (isModal() && isVisible()) SetModalResult(ui::ModalResult::Cancel);
    else hide();
}

void TQormForm::Loaded() {
    if (loaded_) return;
    loaded_ = true;
    TColor color = Color();
    if (color == 9474192) {
        color = 8421504;
        SetColor(color);
    }
    OldFrmColor = color;
    FDesignColor = color;
    FDesignColorSet = true;
    RegisterClassDesignColor(FormClassName(this), color);
    for (TQormTitleBar* bar : findChildren<TQormTitleBar*>()) {
        bar->SetGrayed(false);
        bar->SetTitleColor(clWhite);
        if (bar->IconStyle() == TQormIconStyle::isNone) {
            bar->SetStartColor(color);
            bar->SetEndColor(color);
        }
        if (bar->EndColor() == TColor(0x80000000)) bar->SetEndColor(9474192);
    }
}

void TQormForm::EnsureLoaded() {
    if (!loaded_) Loaded();
}

int TQormForm::DesignCustom(const QWidget* control) {
    return control && control->property("HelpKeyword").toString() == QLatin1String("New") ? 1 : 0;
}

void TQormForm::ControlToTables(QWidget* control) {
    if (!control) return;
    QWidget* parent = control->isWindow() ? nullptr : control->parentWidget();
    const QString parentName = parent ? parent->objectName() : QString();
    const int custom = DesignCustom(control);
    const int visible = control->isVisibleTo(window()) || control == this ? 1 : 0;
    if (!IsClass(control, "TQormTabSheet") && !IsClass(control, "TDBText"))
        ControlsTbl.push_back({control, control->objectName(), custom, visible, parent, parentName});
    if (control == this || IsClass(control, "TQormPaintedPanel") || IsClass(control, "TQormTabCtrl32") ||
        IsClass(control, "TQormTabSheet"))
        ParentsTbl.push_back({control, control->objectName(), custom, visible, parent, parentName});
}

void TQormForm::GetButtons() {
    if (!Botoane || !PrimaData) return;
    const bool translate = TranslationOn && CurrentLanguage != QLatin1String("RO");
    if (translate && TranslationReaderHook()) CurrentReaderT = TranslationReaderHook()(objectName());
    if (TranslationOn) SolveTraducere(this);
    SelfName = objectName().section(QLatin1Char('_'), 0, 0);
    if (SelfName.isEmpty()) SelfName = objectName();
    ControlsTbl.push_back({this, SelfName, 0, 1, nullptr, QString()});
    ParentsTbl.push_back({this, SelfName, 0, 1, nullptr, QString()});
    for (QObject* component : findChildren<QObject*>()) {
        if (TranslationOn) SolveTraducere(component);
        auto* control = qobject_cast<QWidget*>(component);
        if (!control || control->isWindow()) continue;
        const QString name = control->objectName();
        if (!name.isEmpty() && name != QLatin1String("FmtLabelInfo1") && name != QLatin1String("QormTitleBar1"))
            ControlToTables(control);
        if (auto* panel = qobject_cast<TPanel*>(control)) {
            if (!panel->OnMouseUp) {
                panel->OnMouseUp = [](QObject* sender, Qt::MouseButton button, QPoint) {
                    if (LexiconOn && button == Qt::RightButton && EditCtrlTranslationHook()) EditCtrlTranslationHook()(sender);
                };
            }
        } else if (IsClass(control, "TQormTabCtrl32")) {
            Taburi.append({name, control});
        } else if (IsClass(control, "TQormTreeView")) {
            Treeuri.append({name, control});
        } else if (IsClass(control, "TQormDBGrid")) {
            Griduri.append({name, control});
            if (BorderStyle == TBorderStyle::bsSizeable) control->setProperty("EditForm", QVariant::fromValue<QObject*>(this));
        } else if (auto* button = qobject_cast<TButton*>(control)) {
            if (!IsClass(button->parentWidget(), "TQormDBDefNavigatorToolbar")) Botoane->Add(button, button->isEnabled());
            if (!IsColorForm) {
                if (auto* flag = dynamic_cast<TColorButtonFlag*>(button)) flag->SetIsColorButton(false);
            }
        } else if (auto* exporter = dynamic_cast<TButtonExporter*>(control)) {
            exporter->ExportButtons(*Botoane);
        }
    }
    CurrentReaderT.reset();
    PrimaData = false;
}

void TQormForm::EnableBotoane(bool enabled) {
    if (SkipBotoane) return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        if (QAbstractButton* button = Botoane->GetButton(i)) {
            button->setEnabled(enabled);
            button->update();
        }
    }
}

void TQormForm::RefreshBotoane() {
    Taburi.clear();
    Treeuri.clear();
    Griduri.clear();
    Botoane = std::make_unique<TQormButtonList>();
    GetButtons();
}

void TQormForm::BlocDisabledFromButtons() {
    for (QObject* component : findChildren<QObject*>()) {
        if (auto* skip = dynamic_cast<TAutoDisableParent*>(component)) skip->SkipAutoDisableParent();
    }
}

void TQormForm::CreateTransparentPanel(bool withShow) {
    if (!BackGroundPanel) BackGroundPanel = new TQormTransparentPanel(this);
    BackGroundPanel->hide();
    BackGroundPanel->setGeometry(0, 0, width(), height());
    BackGroundPanel->SetBlendColor(0);
    BackGroundPanel->SetBlendAlpha(150);
    BackGroundPanel->ClearBackground();
    BackGroundPanel->CaptureBackground();
    if (withShow) {
        BackGroundPanel->show();
        BackGroundPanel->raise();
    }
}

void TQormForm::ShowTransparentPanel() {
    if (BackGroundPanel) {
        BackGroundPanel->show();
        BackGroundPanel->raise();
    }
}

void TQormForm::HideTransparentPanel() {
    if (BackGroundPanel) BackGroundPanel->hide();
}

void TQormForm::AddOperand(double) {}

QWidget* TQormForm::FirstControl(bool) {
    return focusWidget();
}

void TQormForm::SetEditFormColor(TColor color) {
    SetColor(color);
}

void TQormForm::ApplyCaptionColor() {
    if (!isWindow()) return;
    const bool round = !(windowState() & Qt::WindowMaximized);
    SetWindowRoundCorners(this, BlendColor(ColorToRGB(Color()), clBlack, 38), round);
    SetCaptionColor(this, Color(), true);
}

void TQormForm::DoShow() {
    GetButtons();
    if (OnShow) OnShow();
    if (!inherits("qox::forms::TQormTitleForm")) ApplyCaptionColor();
    if (TestMode && TransparentColorValue != 999 && !windowTitle().contains(QLatin1String("**ReadyToGo")))
        setWindowTitle(windowTitle() + QStringLiteral("**ReadyToGo"));
    ShowStart = QTime::currentTime();
    if (!TestMode && MainStatusHooks().RefreshContext) {
        try {
            MainStatusHooks().RefreshContext();
        } catch (...) {
        }
    }
    IsTransparent = false;
    raise();
    if (TestMode && MsgHolderExists() && !Qo_SkipWiz) {
        QString caption = windowTitle();
        const int mark = caption.indexOf(QLatin1String("**ReadyToGo"));
        if (mark >= 0) caption.truncate(mark);
        if (ActionRecorder.On)
            AddMsgHolderLine(QStringLiteral("  WaitFor(") + GetWizAliasPath(this) + QStringLiteral(",'") + objectName() +
                             QStringLiteral("', '") + caption + QStringLiteral("');"));
        else
            AddMsgHolderLine(caption);
    }
}

void TQormForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(action);
    if (!TestMode && MainStatusHooks().RefreshContext) {
        try {
            MainStatusHooks().RefreshContext();
        } catch (...) {
        }
    }
}

void TQormForm::DoHide() {}

void TQormForm::WMEnable(bool enabled) {
    if (!enabled) FocusButton = nullptr;
    if (!Botoane || Botoane->Count() == 0 || SkipBotoane) return;
    for (int i = 0; i < Botoane->Count(); ++i) {
        QAbstractButton* button = Botoane->GetButton(i);
        if (!button) continue;
        if (enabled) {
            button->setEnabled(Botoane->GetEnabled(i));
        } else {
            Botoane->SetEnabled(i, button->isEnabledTo(this));
            if (button->hasFocus()) FocusButton = button;
            button->setEnabled(false);
        }
        button->update();
    }
    if (enabled && FocusButton && FocusButton->isEnabled() && FocusButton->isVisible()) FocusButton->setFocus();
}

bool TQormForm::HandleMessage(TMessageEvent& message) {
    if (message.Msg == QM_THEMECHANGED) {
        ApplyCaptionColor();
        return true;
    }
    return false;
}

bool TQormForm::event(QEvent* event) {
    if (TMessageEvent* message = AsMessage(event)) {
        HandleMessage(*message);
        return true;
    }
    switch (event->type()) {
        case QEvent::WindowBlocked:
            if (!blocked_) {
                blocked_ = true;
                WMEnable(false);
            }
            break;
        case QEvent::WindowUnblocked:
            if (blocked_) {
                blocked_ = false;
                WMEnable(true);
            }
            break;
        case QEvent::WindowActivate:
            if (isVisible()) Activated = true;
            break;
        default:
            break;
    }
    return QDialog::event(event);
}

void TQormForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !blocked_) WMEnable(isEnabled());
    QDialog::changeEvent(event);
}

void TQormForm::showEvent(QShowEvent* event) {
    EnsureLoaded();
    QDialog::showEvent(event);
    if (!event->spontaneous()) DoShow();
}

void TQormForm::hideEvent(QHideEvent* event) {
    DoHide();
    QDialog::hideEvent(event);
}

void TQormForm::closeEvent(QCloseEvent* event) {
    TCloseAction action = TCloseAction::caHide;
    DoClose(action);
    switch (action) {
        case TCloseAction::caNone:
            event->ignore();
            return;
        case TCloseAction::caMinimize:
            showMinimized();
            event->ignore();
            return;
        case TCloseAction::caFree:
            deleteLater();
            [[fallthrough]];
        case TCloseAction::caHide:
            event->accept();
            if (isModal() && modalResult_ == 0) SetModalResult(ui::ModalResult::Cancel);
            return;
    }
}

void TQormForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<TButton*>(focusWidget()); focused && focused->isEnabled()) {
            focused->animateClick();
            return;
        }
        for (TButton* button : findChildren<TButton*>()) {
            if (button->Default && button->isVisible() && button->isEnabled()) {
                button->Click();
                return;
            }
        }
        event->ignore();
        return;
    }
    if (key == Qt::Key_Escape) {
        for (TButton* button : findChildren<TButton*>()) {
            if (button->Cancel && button->isVisible() && button->isEnabled()) {
                button->Click();
                return;
            }
        }
        event->ignore();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TQormForm::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
}

int TQormForm::FrameRadius() const {
    return 0;
}

void TQormForm::PaintForm(QPainter& painter) {
    const TColor color = ColorToRGB(Color());
    const int radius = FrameRadius();
    if (radius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.fillPath(path, ToQColor(color));
        painter.setPen(QPen(ToQColor(BlendColor(color, clBlack, 38)), 1));
        painter.drawPath(path);
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter.fillRect(rect(), ToQColor(color));
    }
}

void TQormForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintForm(painter);
}

int TQormForm::NcHitTest(const QPoint& globalPos) {
    if (!isWindow() || !(windowFlags() & Qt::FramelessWindowHint) || BorderStyle != TBorderStyle::bsSizeable ||
        isMaximized())
        return HTCLIENT;
    const QPoint p = mapFromGlobal(globalPos);
    constexpr int grip = 3;
    const bool left = p.x() < grip, right = p.x() >= width() - grip;
    const bool top = p.y() < grip, bottom = p.y() >= height() - grip;
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    return HTCLIENT;
}

void TQormForm::Retranslate() {
    if (!TranslationOn || CurrentLanguage == QLatin1String("RO") || !TranslationReaderHook()) return;
    CurrentReaderT = TranslationReaderHook()(objectName());
    if (!CurrentReaderT) return;
    SolveTraducere(this);
    for (QObject* component : findChildren<QObject*>()) SolveTraducere(component);
    CurrentReaderT.reset();
}

void TQormForm::SolveTraducere(QObject* compon) {
    if (!CurrentReaderT || !compon) return;
    TTranslationReader& reader = *CurrentReaderT;
    const QString name = compon->objectName();
    static const QString showRecord = QStringLiteral("[SHOWRECORD]");
    auto itemsText = [](QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        return items.join(QLatin1Char('\n'));
    };
    if (compon == this) {
        setWindowTitle(reader.ReadValue(objectName(), 1, windowTitle()));
    } else if (auto* combo = qobject_cast<QComboBox*>(compon)) {
        const QString items = itemsText(combo);
        if (!items.contains(showRecord)) {
            const QString translated = reader.ReadValue(name + QStringLiteral(".PickList"), 3, items);
            if (translated != items) {
                const int index = combo->currentIndex();
                combo->clear();
                combo->addItems(translated.split(QLatin1Char('\n')));
                combo->setCurrentIndex(index);
            }
        }
        if (combo->isEditable()) combo->setEditText(reader.ReadValue(name, 3, combo->currentText()));
    } else if (auto* check = qobject_cast<QCheckBox*>(compon)) {
        check->setText(reader.ReadValue(name, 1, check->text()));
    } else if (auto* action = qobject_cast<QAction*>(compon)) {
        action->setText(reader.ReadValue(name, 1, action->text()));
    } else if (auto* bar = qobject_cast<TQormTitleBar*>(compon)) {
        const QString t = reader.ReadValue(objectName(), 1, windowTitle());
        if (bar->property("qoxOwnTitleBar").toBool()) setWindowTitle(t);
        else bar->SetCaption(t);
    } else if (auto* label = qobject_cast<QLabel*>(compon)) {
        label->setText(reader.ReadValue(name, 1, label->text()));
    } else if (auto* translatable = dynamic_cast<TTranslatable*>(compon)) {
        translatable->Translate(reader);
    } else if (auto* button = qobject_cast<QAbstractButton*>(compon); button && qobject_cast<TButton*>(button)) {
        button->setText(reader.ReadValue(name, 1, button->text()));
        button->setToolTip(reader.ReadValue(name, 2, button->toolTip()));
    } else if (auto* panel = qobject_cast<TPanel*>(compon)) {
        panel->SetCaption(reader.ReadValue(name, 1, panel->Caption()));
    }
}

QString DecodePickListText(const QString& stored) {
    QString t = stored;
    t.replace(QLatin1Char('\n'), QLatin1Char('|'));
    int at;
    while ((at = t.indexOf(QLatin1Char('#'))) >= 0) {
        int digits = 0;
        while (digits < 3 && at + 1 + digits < t.size() && t[at + 1 + digits].isDigit()) ++digits;
        if (digits == 0) {
            t.remove(at, 1);
            continue;
        }
        const QString code = t.mid(at + 1, digits);
        t.replace(QLatin1Char('#') + code, QString(QChar(code.toInt())), Qt::CaseInsensitive);
    }
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    return t;
}

}  // namespace qox::forms
