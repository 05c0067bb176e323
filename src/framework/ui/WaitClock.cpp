#include "framework/ui/WaitClock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <array>

#include "framework/ui/Globals.h"

namespace qox::forms {

bool ClockLocked = false;

namespace {

bool cursorShown = false;
std::array<QPointer<QWidget>, 3> savedControls;
std::array<bool, 3> savedEnabled{};

}  // namespace

void ShowClock(QWidget* c1, QWidget* c2, QWidget* c3, const QString&, QWidget*) {
    if (!InteractiveUI || ClockLocked || ClockActiv()) return;
    QWidget* controls[3] = {c1, c2, c3};
    for (size_t k = 0; k < 3; ++k) {
        savedEnabled[k] = false;
        savedControls[k] = controls[k];
        if (!controls[k]) continue;
        savedEnabled[k] = controls[k]->isEnabledTo(controls[k]->window());
        if (savedEnabled[k]) controls[k]->setEnabled(false);
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    cursorShown = true;
}

void HideClock() {
    if (ClockLocked || !ClockActiv()) return;
    QApplication::restoreOverrideCursor();
    cursorShown = false;
    for (size_t k = 0; k < 3; ++k) {
        QWidget* c = savedControls[k];
        if (c && c->isEnabledTo(c->window()) != savedEnabled[k]) c->setEnabled(savedEnabled[k]);
    }
    QCoreApplication::processEvents();
}

bool ClockActiv() {
    return cursorShown;
}

}  // namespace qox::forms
