#include "framework/tools/RoundingKinds.h"

#include "framework/session/Rotunjire.h"

namespace qox::tools {

int ZecimaleTipRotunjire(int tipRotunjire) {
    switch (tipRotunjire) {
    case 1: return 6;
    case 2: return 5;
    case 3: return 4;
    case 4: return 3;
    case 6: return 1;
    case 7: return 0;
    case 8: return 7;
    default: return 2;
    }
}

double RoundByTipRotunjire(double value, int tipRotunjire) {
    return session::Rotunjire(value, ZecimaleTipRotunjire(tipRotunjire));
}

}  // namespace qox::tools
