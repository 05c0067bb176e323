// The rounding of a value by an item object's rounding kind (NARTOBJ.ROTUNJIRE): 1 to 6
// decimals, 2 to 5, 3 to 4, 4 to 3, 6 to 1, 7 to 0, 8 to 7, any other kind to 2.
#pragma once

namespace qox::tools {

int ZecimaleTipRotunjire(int tipRotunjire);
double RoundByTipRotunjire(double value, int tipRotunjire);

}  // namespace qox::tools
