// The suite's own named colours and the lighter and darker shades of a base colour that the
// whole window framework leans on. The values are the built-in ones; the name table of all the
// named colours and the colour dialog join them here.
#pragma once

#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;

constexpr TColor clMenuTracking = gui::RGB(254, 134, 54);
constexpr TColor clTitleBarEnd = gui::RGB(249, 205, 30);
constexpr TColor cl1 = gui::RGB(157, 156, 156);
constexpr TColor cl2 = gui::RGB(169, 169, 169);
constexpr TColor clPaper = gui::RGB(182, 182, 182);
constexpr TColor cl3 = gui::RGB(207, 207, 207);
constexpr TColor clGrid = gui::RGB(223, 223, 223);
constexpr TColor clEdit = gui::RGB(239, 239, 239);
constexpr TColor clOther = gui::RGB(46, 121, 167);
constexpr TColor clActiveTitleBar = gui::RGB(7, 69, 138);
constexpr TColor clInactiveTitleBar = gui::RGB(154, 154, 154);

constexpr TColor clIntrari = gui::RGB(126, 174, 203);
constexpr TColor clIntrariT = gui::RGB(113, 156, 182);
constexpr TColor clIesiri = gui::RGB(168, 193, 193);
constexpr TColor clIesiriT = gui::RGB(151, 173, 173);
constexpr TColor clInterne = gui::RGB(155, 176, 193);
constexpr TColor clInterneT = gui::RGB(139, 158, 173);
constexpr TColor clTrezor = gui::RGB(177, 189, 172);
constexpr TColor clTrezorT = gui::RGB(156, 171, 150);
constexpr TColor clImplicit = gui::RGB(183, 183, 183);
constexpr TColor clImplicitT = gui::RGB(164, 164, 164);

// Each channel c becomes c + (c + 255) / factor, at most 255; white and a factor of 0 give the
// colour back.
TColor LightenColor(TColor color, int factor);
// Each channel c becomes c - c / factor, at least 0; black and a factor of 0 give the colour back.
TColor DarkenColor(TColor color, int factor);

}  // namespace qox::forms
