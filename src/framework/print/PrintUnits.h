// Lengths on printed pages: device pixels of the destination. Millimetres of settings and of
// header and footer layouts, and screen pixels of grids and fonts, are converted with the
// run-time's MulDiv (the product taken in 64 bits, rounded half away from zero).
#pragma once

#include <QtGlobal>

namespace qox::print {

// number * numerator / denominator, rounded half away from zero; -1 when the denominator is 0
// or the result does not fit 32 bits.
int MulDiv(int number, int numerator, int denominator);

// Millimetres to device pixels at `pixelsPerInch`.
inline int MmToPixels(int mm, int pixelsPerInch) {
    return MulDiv(mm, pixelsPerInch * 10, 254);
}

}  // namespace qox::print
