// The progress window of long operations (`TQormProgres`, one for the whole process) and its six
// routines: a title, a message line with a counter, a thin gauge, a Cancel button and a button
// that toggles the trace window. While open it keeps up to three controls of the calling window
// disabled and gives them their earlier state back at the end or at once when the user cancels.
// Nothing is shown without an interactive user interface (never on the server) and in test
// mode; then, as after Cancel, the step routines answer false. The desktop's user-interface
// service reaches these routines for the platform's progress calls.
#pragma once

#include <QPointer>
#include <array>

#include "framework/ui/TitleForm.h"
#include "platform/gui/Controls.h"

class QLabel;

namespace qox::forms {

class TQormGlassButton;

// The thin gauge of the progress window.
class TQormGauge : public QWidget {
    Q_OBJECT
public:
    explicit TQormGauge(QWidget* owner = nullptr);
    int MinValue = 0;
    int MaxValue = 100;
    int Progress() const { return progress_; }
    void SetProgress(int value);
    TColor BackColor = gui::clBlack;
    TColor ForeColor = 7454991;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int progress_ = 0;
};

class TQormProgres : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TQormProgres(QWidget* owner = nullptr);

    TQormGauge* gauge;
    QLabel* Mesaj;
    TQormGlassButton* oBtCancel;
    TQormGlassButton* QormNiceButton1;
    gui::TPanel* PBack;

    QString OrigMess;
    bool CancelPressed = false;
    double ProgressStep = 0;
    int ProgressCounter = 0;
    std::array<bool, 3> OldEnabled{};
    std::array<QPointer<QWidget>, 3> Ctrl;

    void oBtCancelClick();
    void QormNiceButton1Click();
};

bool ProgresActiv();
// The window as it stands (none when closed).
TQormProgres* ProgresWindow();
void StartProgres(QWidget* c1, QWidget* c2, QWidget* c3, const QString& title, bool showCancel);
void InitProgres(const QString& mess, int min, int max, const QString& title);
bool StepProgres(const QString& mess);
bool SetProgresPos(int value, const QString& mess);
void StopProgres();

// The trace window behind the "Stiva" button (lent by the message holder).
struct TTraceWindowHooks {
    std::function<bool()> Active;
    std::function<void()> Show;
    std::function<void()> Hide;
};
TTraceWindowHooks& TraceWindowHooks();

}  // namespace qox::forms
