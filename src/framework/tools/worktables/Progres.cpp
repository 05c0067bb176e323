#include "framework/tools/worktables/Progres.h"

#include "platform/ui/Dialogs.h"

#include <atomic>

namespace qox::tools {
namespace {

std::atomic<int> deschise{0};

}  // namespace

bool ProgresActiv() { return deschise > 0; }

ProgresScop::ProgresScop(const QString& title, const QString& message, int minimum, int maximum) {
    if (ProgresActiv()) return;
    ui::StartProgres(title, false);
    ui::InitProgres(message, minimum, maximum, QStringLiteral(" "));
    deschis_ = true;
    ++deschise;
}

ProgresScop::~ProgresScop() {
    if (!deschis_) return;
    --deschise;
    try {
        ui::StopProgres();
    } catch (...) {
    }
}

void ProgresScop::Pas(const QString& text) { ui::StepProgres(text); }

}  // namespace qox::tools
