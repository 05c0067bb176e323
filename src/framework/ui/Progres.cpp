#include "framework/ui/Progres.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "framework/ui/Globals.h"
#include "framework/ui/TouchButton.h"
#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

namespace {

QPointer<TQormProgres>& Window() {
    static QPointer<TQormProgres> window;
    return window;
}

void Process() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

TTraceWindowHooks& TraceWindowHooks() {
    static TTraceWindowHooks hooks;
    return hooks;
}

TQormGauge::TQormGauge(QWidget* owner) : QWidget(owner) {}

void TQormGauge::SetProgress(int value) {
    progress_ = value;
    update();
}

void TQormGauge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(BackColor));
    const int span = std::max(MaxValue - MinValue, 1);
    const int w = width() * std::clamp(progress_ - MinValue, 0, span) / span;
    painter.fillRect(0, 0, w, height(), ToQColor(ForeColor));
}

TQormProgres::TQormProgres(QWidget* owner) : TQormTitleForm(owner) {
    setObjectName(QStringLiteral("QormProgres"));
    BorderStyle = TBorderStyle::bsSingle;
    SetColor(clGray);
    setWindowOpacity(200 / 255.0);
    resize(432 + 2, 69 + 2);
    TitleBar()->setObjectName(QStringLiteral("TitleBar1"));
    TitleBar()->resize(TitleBar()->width(), 26);
    SetTag(TitleBar(), 2);
    TitleBar()->SetStartColor(clGray);
    TitleBar()->SetEndColor(clGray);
    SetCaption(QStringLiteral("Actiune ..."));
    PBack = new TPanel(this);
    PBack->setObjectName(QStringLiteral("PBack"));
    PBack->BevelOuter = TBevelCut::bvNone;
    PBack->ShowCaption = false;
    SetParentColor(PBack, true);
    SetAlign(PBack, TAlign::alClient);
    gauge = new TQormGauge(PBack);
    gauge->setObjectName(QStringLiteral("gauge"));
    SetBounds(gauge, 20, 9, 333, 5);
    Mesaj = new QLabel(QStringLiteral("Varova..."), PBack);
    Mesaj->setObjectName(QStringLiteral("Mesaj"));
    SetBounds(Mesaj, 20, 18, 337, 16);
    SetAnchors(Mesaj, akLeft | akTop | akRight);
    QormNiceButton1 = new TQormGlassButton(PBack);
    QormNiceButton1->setObjectName(QStringLiteral("QormNiceButton1"));
    SetBounds(QormNiceButton1, 371, -2, 26, 26);
    QormNiceButton1->SetCaption(QStringLiteral("Stiva"));
    QormNiceButton1->setToolTip(QStringLiteral("Stiva"));
    QormNiceButton1->SetCaptionVisible(false);
    QormNiceButton1->SetKind(TQormButtonKind::mkBlueDetalii);
    QormNiceButton1->OnClick = [this](QObject*) { QormNiceButton1Click(); };
    oBtCancel = new TQormGlassButton(PBack);
    oBtCancel->setObjectName(QStringLiteral("oBtCancel"));
    SetBounds(oBtCancel, 395, 0, 22, 24);
    oBtCancel->Cancel = true;
    oBtCancel->SetCaption(QStringLiteral("&Renunt"));
    oBtCancel->SetCaptionVisible(false);
    oBtCancel->SetModalResult(0);
    oBtCancel->SetKind(TQormButtonKind::mkXRosu);
    oBtCancel->OnClick = [this](QObject*) { oBtCancelClick(); };
}

void TQormProgres::oBtCancelClick() {
    CancelPressed = true;
    for (size_t k = 0; k < 3; ++k)
        if (Ctrl[k] && Ctrl[k]->isEnabledTo(Ctrl[k]->window()) != OldEnabled[k]) Ctrl[k]->setEnabled(OldEnabled[k]);
}

void TQormProgres::QormNiceButton1Click() {
    TTraceWindowHooks& hooks = TraceWindowHooks();
    try {
        if (hooks.Active && hooks.Active()) {
            if (hooks.Hide) hooks.Hide();
        } else if (hooks.Show) {
            hooks.Show();
        }
    } catch (...) {
    }
}

bool ProgresActiv() {
    return Window() != nullptr;
}

TQormProgres* ProgresWindow() {
    return Window();
}

void StartProgres(QWidget* c1, QWidget* c2, QWidget* c3, const QString& title, bool showCancel) {
    if (!InteractiveUI || TestMode || Window()) return;
    QWidget* controls[3] = {c1, c2, c3};
    bool old[3] = {false, false, false};
    for (int k = 0; k < 3; ++k) {
        if (!controls[k]) continue;
        old[k] = controls[k]->isEnabledTo(controls[k]->window());
        if (old[k]) controls[k]->setEnabled(false);
    }
    auto* window = new TQormProgres(c1 ? c1->window() : nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    Window() = window;
    for (size_t k = 0; k < 3; ++k) {
        window->OldEnabled[k] = old[k];
        window->Ctrl[k] = controls[k];
    }
    window->oBtCancel->setVisible(showCancel);
    window->SetCaption(title);
    window->CancelPressed = false;
    if (!window->isVisible()) window->show();
    window->setFocus();
    window->repaint();
    Process();
}

void InitProgres(const QString& mess, int min, int max, const QString& title) {
    if (TestMode || !InteractiveUI) return;
    if (!Window()) Window() = new TQormProgres(nullptr);
    TQormProgres* w = Window();
    if (!w->isVisible()) w->show();
    w->ProgressCounter = min;
    w->setFocus();
    w->OrigMess = mess.trimmed();
    QString text = w->OrigMess;
    if (max > 2) text += QStringLiteral("(%1)").arg(max);
    w->Mesaj->setText(text);
    if (title != QLatin1String(" ")) w->SetCaption(title);
    if (min >= 0 && max >= 0) {
        w->gauge->MinValue = min;
        w->gauge->MaxValue = max;
        w->gauge->SetProgress(min);
        w->ProgressStep = double(max) * 5 / std::max(w->gauge->width(), 1);
    }
    Process();
}

bool StepProgres(const QString& mess) {
    TQormProgres* w = Window();
    if (!w) return false;
    ++w->ProgressCounter;
    const int max = w->gauge->MaxValue;
    if (mess != QLatin1String(" ")) {
        QString text = mess.trimmed();
        if (max > 2) text += QStringLiteral("(%1/%2)").arg(w->ProgressCounter).arg(max);
        w->Mesaj->setText(text);
        if (w->ProgressCounter - w->gauge->Progress() > w->ProgressStep) w->gauge->SetProgress(w->ProgressCounter);
    } else if (w->ProgressCounter - w->gauge->Progress() > w->ProgressStep) {
        w->gauge->SetProgress(w->ProgressCounter);
        if (max > 2) w->Mesaj->setText(w->OrigMess + QStringLiteral("(%1/%2)").arg(w->ProgressCounter).arg(max));
    }
    w->gauge->repaint();
    const bool result = !w->CancelPressed;
    Process();
    return result;
}

bool SetProgresPos(int value, const QString& mess) {
    TQormProgres* w = Window();
    if (TestMode || !w) return false;
    if (value - w->gauge->Progress() > w->ProgressStep) w->gauge->SetProgress(value);
    w->ProgressCounter = value;
    if (mess != QLatin1String("?")) w->Mesaj->setText(mess.trimmed());
    w->repaint();
    const bool result = !w->CancelPressed;
    Process();
    return result;
}

void StopProgres() {
    if (TestMode || !Window()) return;
    TQormProgres* w = Window();
    const auto controls = w->Ctrl;
    const auto old = w->OldEnabled;
    w->hide();
    Window() = nullptr;
    delete w;
    for (size_t k = 0; k < 3; ++k)
        if (controls[k] && controls[k]->isEnabledTo(controls[k]->window()) != old[k]) controls[k]->setEnabled(old[k]);
    Process();
}

}  // namespace qox::forms
