#include "framework/ui/NamedColors.h"

#include <algorithm>

namespace qox::forms {

using namespace gui;

TColor LightenColor(TColor color, int factor) {
    if (color == 0xFFFFFF || factor == 0) return color;
    const TColor rgb = ColorToRGB(color);
    if (!IsPlainRGB(rgb)) return color;
    const double r = GetRValue(rgb) + (GetRValue(rgb) + 255.0) / factor;
    const double g = GetGValue(rgb) + (GetGValue(rgb) + 255.0) / factor;
    const double b = GetBValue(rgb) + (GetBValue(rgb) + 255.0) / factor;
    if (r < 0 || g < 0 || b < 0) return color;
    return RGB(int(std::min(r, 255.0)), int(std::min(g, 255.0)), int(std::min(b, 255.0)));
}

TColor DarkenColor(TColor color, int factor) {
    if (color == 0 || factor == 0) return color;
    const TColor rgb = ColorToRGB(color);
    if (!IsPlainRGB(rgb)) return color;
    auto lower = [factor](int c) { return int(std::clamp(c - double(c) / factor, 0.0, 255.0)); };
    return RGB(lower(GetRValue(rgb)), lower(GetGValue(rgb)), lower(GetBValue(rgb)));
}

}  // namespace qox::forms
