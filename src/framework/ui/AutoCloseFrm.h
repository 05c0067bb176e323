// The inactivity screen and the automatic shutdown: when the workstation stays idle past the
// screen delay, the main window is covered by a moving puzzle of its own picture with a
// repeated notice; with a shutdown delay the application closes at a set moment unless the user
// comes back. Time comes from a replaceable clock, so that tests drive it without waiting.
#pragma once

#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <array>
#include <functional>

#include "framework/ui/TitleForm.h"

namespace qox::forms {

// Minutes of idle time before the screen (5 at start) and before the shutdown (0: none).
extern int AutoScreenDelay;
extern int AutoShutDownDelay;
extern bool AutoScreenShowing;
extern QString AutoCloseNotice;
// Set when the shutdown moment came; the open windows are then closed.
extern bool AutoCloseTriggered;
// A document import runs: no screen meanwhile.
extern bool ImportRunning;

struct TAutoCloseHooks {
    std::function<QDateTime()> Now;              // the clock (the system's by default)
    std::function<QDateTime()> LastUserAction;   // the moment of the user's last action
    std::function<void()> ForcedClose;           // closes the application
    std::function<void(class TAutoCloseFrm&)> BeforeShow;  // tests drive the screen from here
};
TAutoCloseHooks& AutoCloseHooks();

class TAutoCloseFrm : public TQormTitleForm {
    Q_OBJECT
public:
    explicit TAutoCloseFrm(QWidget* mainWindow);

    // One timer tick: user activity closes, the shutdown moment closes and forces the
    // application's close, otherwise the puzzle moves one pixel.
    void Tick();

    int wX = 0, hX = 0;
    int iC = 4, jC = 4;
    int di = -1, dj = 0;
    int Directie = 0;
    int Start = 1;
    bool Automat = false;
    bool Skip = false;
    QDateTime IntrevalApocaliptic;
    QDateTime Old_Qox_Last_Action;
    std::array<std::array<QLabel*, 11>, 11> X{};
    std::array<QLabel*, 9> L{};
    QTimer KeepAliveTimer;

protected:
    void DoShow() override;
    void DoHide() override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void NextMove();
};

// Called by the main window's idle check: shows the screen when it is due.
void CheckAutoClose();

}  // namespace qox::forms
