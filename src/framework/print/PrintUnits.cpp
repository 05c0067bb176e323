#include "framework/print/PrintUnits.h"

#include <cstdint>
#include <limits>

namespace qox::print {

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    std::int64_t product = std::int64_t(number) * numerator;
    std::int64_t d = denominator;
    if (d < 0) {
        d = -d;
        product = -product;
    }
    const std::int64_t half = d / 2;
    const std::int64_t q = product >= 0 ? (product + half) / d : -((-product + half) / d);
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min()) return -1;
    return int(q);
}

}  // namespace qox::print
