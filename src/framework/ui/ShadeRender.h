// The shaded look (THEME 1): buttons, check boxes, tabs and panels painted as lit, softly
// shadowed shapes by one per-pixel renderer that evaluates the signed distance of every pixel to
// a rectangle with individually rounded corners, plus five small painters that fill its
// parameters for their kind of control.
#pragma once

#include "framework/ui/ModernDraw.h"

namespace qox::forms {

struct TShadeParams {
    TColor Color = 0;      // background outside the shape (unless Grab)
    TColor Face = 0;
    int Opacity = 0;       // percent
    int Curve = 0;         // vertical light and shade of the face
    int Sheen = 0;         // percent
    int Bevel = 0;         // percent
    int Shadow = 0;        // percent
    bool Sunken = false;
    bool Dark = false;
    int Ring = 0;          // percent
    TColor RingColor = 0;
    int Glyph = 0;         // 0 none, 1 check, 2 dash, other dot
    TColor GlyphColor = 0;
    bool Grab = false;     // take the background from the canvas
    bool Flat = false;
    int Edge = 0;          // rim darkening percent; 0 or less means 10
};

// The signed distance of (px, py) (relative to the centre) to a box of half-size (hw, hh).
float ShapeDistance(float px, float py, float hw, float hh, float radTL, float radTR, float radBR, float radBL);

void ShadeShape(TCanvas& canvas, const TRect& area, const TRect& shape, float radTL, float radTR, float radBR,
                float radBL, const TShadeParams& p);
void ShadeButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused);
void ShadeCheckBox(TCanvas& canvas, const TRect& r, TColor color, TColor accent, bool checked, bool round, int glyph,
                   TColor glyphColor, bool disabled);
void ShadeRoundBox(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius);
void ShadeTab(TCanvas& canvas, const TRect& r, int pageTop, TColor band, bool active, bool hot, bool enabled);
void ShadePanel(TCanvas& canvas, const TRect& r, TColor back, TColor face, int radius, TMdCorners corners);

}  // namespace qox::forms
