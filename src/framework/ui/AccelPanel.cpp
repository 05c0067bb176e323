#include "framework/ui/AccelPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include "framework/ui/ActionRecorder.h"
#include "framework/ui/ActiveControls.h"
#include "framework/ui/TabCtrl.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"
#include "platform/ui/Dialogs.h"

namespace qox::forms {

using namespace gui;

namespace {

constexpr TColor DataColor = 0xC9DFE4;
constexpr TColor FilledColor = 0x80C27C;
constexpr TColor PanelColor = 0xC89237;

TQormGlassButton* StepButton(QWidget* parent, const char* name, TQormButtonKind kind, const QString& caption,
                             int result) {
    auto* b = new TQormGlassButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetKind(kind);
    b->setText(caption);
    b->SetModalResult(result);
    b->setFocusPolicy(Qt::NoFocus);
    gui::SetColor(b, PanelColor);
    return b;
}

// The page named `name` among the descendants of the tab control's parent made active.
void ActivatePage(QWidget* control, const QString& name) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    auto* page = parent ? parent->findChild<QWidget*>(name) : nullptr;
    if (!page) return;
    if (auto* tabs = qobject_cast<QTabWidget*>(control)) {
        if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
    } else if (auto* ctrl = qobject_cast<TQormTabCtrl32*>(control)) {
        for (int i = 0; i < ctrl->PageCount(); ++i)
            if (ctrl->Page(i) == page) ctrl->SelectPage(i);
    }
}

}  // namespace

std::function<void(TQormAccelPanelFrm&)>& AccelPanelHook() {
    static std::function<void(TQormAccelPanelFrm&)> hook;
    return hook;
}

TQormAccelPanelFrm::TQormAccelPanelFrm(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("QormAccelPanelFrm"));
    SetCaption(QStringLiteral("Wizzard"));
    SetTag(this, -999999);
    SetColor(PanelColor);
    KeyPreview = true;
    resize(500, 200);
    auto* top = new TPanel(this);
    top->setObjectName(QStringLiteral("PLabel"));
    top->ShowCaption = false;
    top->resize(top->width(), 24);
    SetAlign(top, TAlign::alTop);
    BClose = StepButton(top, "BClose", TQormButtonKind::mkXRosu, QStringLiteral("Esc"), ui::ModalResult::Cancel);
    BClose->setToolTip(QStringLiteral("Iesire#<Esc>"));
    BClose->Cancel = true;
    BClose->resize(60, 24);
    SetAlign(BClose, TAlign::alRight);
    BLabel = new QLabel(QStringLiteral("Rezolva pasul curent:"), top);
    BLabel->setObjectName(QStringLiteral("BLabel"));
    SetAlign(BLabel, TAlign::alClient);
    Pbuttons = new TPanel(this);
    Pbuttons->setObjectName(QStringLiteral("Pbuttons"));
    static_cast<TPanel*>(Pbuttons)->SetCaption(QStringLiteral("...apasa ESC pentru pasul urmator..."));
    Pbuttons->resize(Pbuttons->width(), 41);
    SetAlign(Pbuttons, TAlign::alBottom);
    BBack = StepButton(Pbuttons, "BBack", TQormButtonKind::mkSagLeft, QStringLiteral("Inapoi"), ui::ModalResult::Retry);
    BStop = StepButton(Pbuttons, "BStop", TQormButtonKind::mkSagDown, QStringLiteral("Stop"), 0);
    BStop->setToolTip(QStringLiteral("Stop"));
    BNext = StepButton(Pbuttons, "BNext", TQormButtonKind::mkSagRight, QStringLiteral("Continua "), ui::ModalResult::Ok);
    PData = new TPanel(this);
    PData->setObjectName(QStringLiteral("PData"));
    static_cast<TPanel*>(PData)->ShowCaption = false;
    QFont bold = PData->font();
    bold.setBold(true);
    PData->setFont(bold);
    SetAlign(PData, TAlign::alClient);
    PData->installEventFilter(this);
    Fenta = new QLineEdit(this);
    Fenta->setObjectName(QStringLiteral("Fenta"));
    Fenta->setGeometry(0, 0, 1, 1);
    MsgTimer = new QTimer(this);
    MsgTimer->setInterval(30);
    connect(MsgTimer, &QTimer::timeout, this, [this] { FadeStep(); });
    connect(BStop, &QAbstractButton::clicked, this, [this] {
        KillWizard();
        SetModalResult(ui::ModalResult::Cancel);
    });
}

TQormAccelPanelFrm* TQormAccelPanelFrm::AccelPanel(QWidget* form) {
    if (!form) return nullptr;
    if (auto* panel = form->findChild<TQormAccelPanelFrm*>(QStringLiteral("AccelPanel"), Qt::FindDirectChildrenOnly))
        return panel;
    auto* panel = new TQormAccelPanelFrm(form);
    panel->setObjectName(QStringLiteral("AccelPanel"));
    return panel;
}

void TQormAccelPanelFrm::KillWizard() {
    if (auto* form = qobject_cast<TQormTitleForm*>(parentWidget())) form->KillWizard();
}

void TQormAccelPanelFrm::Borrow(QWidget* control) {
    FCtrl = control;
    FOldParent = control->parentWidget();
    FOldGeometry = control->geometry();
    FOldAlign = int(AlignOf(control));
    FOldVisible = control->isVisible() || !control->isHidden();
    control->hide();
    control->setParent(PData);
    control->show();
    resize(std::max(control->width() + 30, 500), std::max(control->height() + 120, 200));
    AlignControls(this);
    const int half = (Pbuttons->width() - 86) / 2;
    BBack->setGeometry(0, 0, half, Pbuttons->height());
    BStop->setGeometry(half, 0, Pbuttons->width() - 2 * half, Pbuttons->height());
    BNext->setGeometry(Pbuttons->width() - half, 0, half, Pbuttons->height());
    control->move(std::max(5, (PData->width() - control->width()) / 2), (PData->height() - control->height()) / 2);
    control->setFocus();
}

void TQormAccelPanelFrm::GiveBack() {
    QApplication::processEvents();
    QWidget* control = FCtrl;
    if (!control) return;
    control->hide();
    control->setParent(FOldParent);
    control->setGeometry(FOldGeometry);
    SetAlign(control, TAlign(FOldAlign));
    if (FOldVisible) control->show();
    FCtrl = nullptr;
}

void TQormAccelPanelFrm::Place() {
    QWidget* main = ApplicationMainForm();
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect(0, 0, 1024, 768);
    const int left = main ? (main->x() + main->width() - width()) / 2 : (screen.width() - width()) / 2;
    move(left, (screen.height() - height()) / 2);
}

int TQormAccelPanelFrm::Execute(TRecordObj& step) {
    if (ActionRecorder.On) return 1;
    QWidget* control = step.Ctrl;
    if (!control) return 1;
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (step.CtrlType == recType::recButton && button && !step.IsValueModify) {
        button->click();
        return 1;
    }
    if (step.CtrlType == recType::recTab) {
        ActivatePage(control, step.Value);
        return 1;
    }
    TQormAccelPanelFrm* panel = AccelPanel(control->window());
    gui::SetColor(panel->PData, DataColor);
    panel->RecObj = &step;
    panel->BLabel->setText(QStringLiteral("Rezolva pasul curent:"));
    panel->Borrow(control);
    panel->OldEnabled = control->isEnabled();
    bool filled = false;
    try {
        switch (step.CtrlType) {
            case recType::recEdit:
                SetAlign(control, TAlign::alNone);
                if (step.IsValueDefault) {
                    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(step.Value);
                    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->setPlainText(step.Value);
                    filled = !step.Value.isEmpty();
                }
                break;
            case recType::recCheckbox:
                if (auto* check = qobject_cast<TQormCustomCheckBox*>(control)) panel->BLabel->setText(check->Caption());
                else if (auto* box = qobject_cast<QAbstractButton*>(control)) panel->BLabel->setText(box->text());
                if (step.IsValueDefault) {
                    const bool on = step.Value == QLatin1String("1");
                    if (auto* check = qobject_cast<TQormCustomCheckBox*>(control)) check->SetChecked(on);
                    else if (auto* box = qobject_cast<QAbstractButton*>(control)) box->setChecked(on);
                    filled = !step.Value.isEmpty();
                }
                break;
            case recType::recRadio:
                if (auto* group = qobject_cast<TQormCustomRadioGroup*>(control)) {
                    panel->BLabel->setText(group->Caption());
                    if (step.IsValueDefault) {
                        group->SetItemIndex(step.Value.toInt());
                        filled = !step.Value.isEmpty();
                    }
                }
                break;
            case recType::recCombobox:
                if (auto* combo = qobject_cast<QComboBox*>(control); combo && step.IsValueDefault) {
                    combo->setCurrentIndex(step.Value.toInt());
                    filled = !step.Value.isEmpty();
                }
                break;
            default:
                break;
        }
    } catch (...) {
        // A value the control refuses: the step is shown anyway.
    }
    if (filled) gui::SetColor(panel->PData, FilledColor);
    if (!step.sLabel.isEmpty()) panel->BLabel->setText(step.sLabel);
    panel->BBack->show();
    panel->BStop->show();
    panel->Place();
    if (AccelPanelHook()) AccelPanelHook()(*panel);
    const int result = panel->ShowModal();
    panel->GiveBack();
    panel->RecObj = nullptr;
    return result == ui::ModalResult::Retry ? -1 : 1;
}

int TQormAccelPanelFrm::ExecuteSingle(TRecordObj& step, const std::function<void(QWidget*)>& onBeforeShow) {
    if (ActionRecorder.On) return 1;
    QWidget* control = step.Ctrl;
    if (!control) return 1;
    TQormAccelPanelFrm panel(nullptr);
    gui::SetColor(panel.PData, DataColor);
    panel.RecObj = &step;
    panel.Borrow(control);
    panel.OldEnabled = control->isEnabled();
    switch (step.CtrlType) {
        case recType::recGrid:
            SetAlign(control, TAlign::alClient);
            break;
        case recType::recEdit:
            SetAlign(control, TAlign::alNone);
            break;
        case recType::recCheckbox:
            if (auto* box = qobject_cast<QAbstractButton*>(control)) panel.BLabel->setText(box->text());
            break;
        case recType::recRadio:
            if (auto* group = qobject_cast<TQormCustomRadioGroup*>(control)) panel.BLabel->setText(group->Caption());
            break;
        default:
            break;
    }
    if (!step.sLabel.isEmpty()) panel.BLabel->setText(step.sLabel);
    panel.Place();
    panel.BBack->hide();
    panel.BStop->hide();
    panel.BNext->setGeometry(0, 0, panel.Pbuttons->width(), panel.Pbuttons->height());
    if (onBeforeShow) onBeforeShow(control);
    if (AccelPanelHook()) AccelPanelHook()(panel);
    panel.ShowModal();
    panel.GiveBack();
    return 1;
}

void TQormAccelPanelFrm::FadeStep() {
    if (FAlpha < 206) {
        FAlpha += 50;
    } else {
        FAlpha = 255;
        MsgTimer->stop();
    }
    setWindowOpacity(FAlpha / 255.0);
}

void TQormAccelPanelFrm::showEvent(QShowEvent* event) {
    FAlpha = 0;
    setWindowOpacity(0);
    MsgTimer->start();
    TQormTitleForm::showEvent(event);
    QTimer::singleShot(0, this, [this] { Activated(); });
}

void TQormAccelPanelFrm::Activated() {
    if (!RecObj || !FCtrl) return;
    switch (RecObj->CtrlType) {
        case recType::recButton:
            FCtrl->setEnabled(OldEnabled);
            if (auto* button = qobject_cast<QAbstractButton*>(FCtrl.data())) button->click();
            break;
        case recType::recEdit:
            FCtrl->setEnabled(OldEnabled);
            if (!RecObj->IsValueModify) BNext->click();
            break;
        default:
            break;
    }
}

void TQormAccelPanelFrm::PressNext() {
    Fenta->setFocus();
    QTimer::singleShot(0, BNext, [b = BNext] { b->click(); });
}

void TQormAccelPanelFrm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressNext();
            event->accept();
            return;
        case Qt::Key_Escape:
            Fenta->setFocus();
            QTimer::singleShot(0, BClose, [b = BClose] { b->click(); });
            event->accept();
            return;
        case Qt::Key_F8:
            if (event->modifiers() == Qt::NoModifier) {
                KillWizard();
                BClose->setFocus();
                SetModalResult(ui::ModalResult::Cancel);
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    TQormTitleForm::keyPressEvent(event);
}

bool TQormAccelPanelFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PData && event->type() == QEvent::MouseButtonDblClick) {
        PressNext();
        return true;
    }
    return TQormTitleForm::eventFilter(watched, event);
}

}  // namespace qox::forms
