// The wait state of long operations: `ShowClock` shows the busy cursor (an arrow with a small
// busy sign) and disables up to three controls of the calling window; `HideClock` gives back the
// cursor and the controls' earlier state. Nothing happens without an interactive user (the
// server) or while `ClockLocked` holds the state; a second ShowClock is not nested.
#pragma once

#include <QString>

class QWidget;

namespace qox::forms {

extern bool ClockLocked;

void ShowClock(QWidget* c1 = nullptr, QWidget* c2 = nullptr, QWidget* c3 = nullptr, const QString& caption = {},
               QWidget* form = nullptr);
void HideClock();
bool ClockActiv();
inline void ClockStep(int) {}

}  // namespace qox::forms
