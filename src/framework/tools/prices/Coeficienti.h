// Percentages turned into the multiplier that adds them ((p + 100) / 100). The rounding of a
// unit price by its rounding kind is RoundByTipRotunjire (framework/tools/RoundingKinds.h).
#pragma once

#include "framework/tools/RoundingKinds.h"

namespace qox::tools {

inline double CoefFromProcent(double procent) { return (procent + 100) / 100; }

}  // namespace qox::tools
