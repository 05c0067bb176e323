// What every drawing routine of the modern look rests on: the colour helpers (mixing,
// brightness, the text colour that contrasts with a background), the design tokens (corner
// radii, mixing percentages, the button style, the look switch THEME) and `TMdSurface`, a
// drawing surface at four times the target resolution that is reduced by exact 4 x 4 averaging
// when committed, so every shape drawn on it comes out anti-aliased.
#pragma once

#include <QRegion>
#include <QString>
#include <QVector>

#include "platform/gui/Canvas.h"
#include "platform/gui/Color.h"

namespace qox::forms {

using gui::TColor;
using gui::TRect;
using gui::TCanvas;
using gui::TBitmap;

// Pct clamped to 0..100; each channel c1 + (c2 - c1) * Pct / 100, truncated toward zero.
TColor BlendColor(TColor c1, TColor c2, int pct);
TColor TintColor(TColor c, int pct);   // toward white
TColor ShadeColor(TColor c, int pct);  // toward black
// (299 R + 587 G + 114 B) / 1000.
int ColorBrightness(TColor c);
// White below brightness 141, else the dark grey (34, 34, 34).
TColor ContrastTextColor(TColor c);
// |dR| + |dG| + |dB| at most tol.
bool ColorsNear(TColor c1, TColor c2, int tol);
// The same computation as BlendColor without clamping the percentage.
TColor MixColors(TColor c1, TColor c2, int pct);
inline TColor MixColor(TColor c1, TColor c2, int pct) { return MixColors(c1, c2, pct); }
inline TColor MixWhite(TColor c, int pct) { return BlendColor(c, gui::clWhite, pct); }
inline TColor MixBlack(TColor c, int pct) { return BlendColor(c, gui::clBlack, pct); }
inline int ColorLuminance(TColor c) { return ColorBrightness(c); }
inline bool ColorsClose(TColor c1, TColor c2, int limit) { return ColorsNear(c1, c2, limit); }

// The design tokens, in the order the controls read them.
struct TModernTokens {
    int RAD_FIELD = 4;
    int RAD_PANEL = 8;
    int RAD_BTN = 6;
    int RAD_BTN_SMALL = 4;
    int RAD_TAB = 8;
    int RAD_WINDOW = 8;
    int FRAME_NEUTRAL = 34;
    int FRAME_HOVER = 55;
    int FRAME_FOCUS = 78;
    int FRAME_DISABLED = 18;
    int FRAME_PANEL = 24;
    int FRAME_PANEL_LOWERED = 62;
    int BTN_GHOST_NORMAL = 6;
    int BTN_GHOST_HOVER = 11;
    int BTN_GHOST_DOWN = 18;
    int BTN_GHOST_DISABLED = 3;
    int BTN_GHOST_EDGE = 22;
    int BTN_HOVER_ON_DARK = 12;
    int BTN_HOVER_ON_LIGHT = 6;
    int BTN_DOWN = 14;
    int BTN_DISABLED = 60;
    int BTN_EDGE = 30;
    int BTN_FOCUS = 55;
    int TAB_INACTIVE = 40;
    int TAB_HOT = 75;
    int TAB_DISABLED = 20;
    int TAB_EDGE = 55;
    int TAB_ACTIVE_EDGE = 85;
    int TAB_PAGE_EDGE = 70;
    int BTN_STYLE = 0;
    int BTN_SUNKEN = 180;
    // Fixed values, not read from the token file: role colouring, the role accent, the default
    // accent, and the blends of the role plates.
    int RoleColoring = 1;
    TColor RoleAccent = gui::clWhite;
    TColor DefaultAccent = gui::clWhite;
    int RoleLightBlend = 20;
    int RoleDisabledBlend = 45;
    int RoleDisabledCaptionBlend = 40;
    int SoftRoleBlend = 45;
    int SoftRoleDisabledBlend = 75;
    // 1 selects the shaded look.
    int THEME = 0;

    bool operator==(const TModernTokens&) const = default;
};

TModernTokens& Tokens();
bool IsShadedLook();
// -1 RAD_FIELD, -2 RAD_PANEL, -3 RAD_BTN, -4 RAD_BTN_SMALL, -5 RAD_TAB, -6 RAD_WINDOW; any other
// value stays; a negative result becomes 0.
int ResolveRadius(int r);
inline int ModernRadius(int token) { return ResolveRadius(token); }
// Reads the token file (section "TOKENS", each token clamped to its range); false when the name
// is empty or the file does not exist.
bool LoadDesignTokens(const QString& fileName);
// As LoadDesignTokens, after putting every token back to its default.
void LoadModernTokens(const QString& fileName);
// The modern look's raised style (BTN_STYLE 4).
bool IsModernRaisedStyle();

enum TMdCorner : unsigned { mdTL = 1, mdTR = 2, mdBL = 4, mdBR = 8 };
using TMdCorners = unsigned;
constexpr TMdCorners ButtonCorners = 15;
constexpr TMdCorners TabCorners = mdTL | mdTR;
constexpr TMdCorners PageCorners = mdBL | mdBR;

// Draws at four times the target's resolution; coordinates of the shape operations are target
// pixels relative to the surface's top-left corner.
class TMdSurface {
public:
    TMdSurface(int width, int height, TColor back);

    int Width() const { return w_; }
    int Height() const { return h_; }
    // The working painter (coordinates four times the target's).
    QPainter& Canvas() { return painter_; }
    const QImage& Big() const { return big_; }

    QVector<QPoint> Path(const TRect& r, int rad, TMdCorners corners, int inset) const;
    void Fill(const TRect& r, int rad, TMdCorners corners, TColor color, int inset = 0);
    void Stroke(const TRect& r, int rad, TMdCorners corners, TColor color, double widthPx);
    void StrokeTab(const TRect& r, int rad, TColor color, double widthPx);
    void Clip(const TRect& r, int rad, TMdCorners corners);
    void Unclip();
    void Gradient(const TRect& r, int rad, TMdCorners corners, TColor top, TColor bottom, int gloss);
    void Line(const QVector<double>& xs, const QVector<double>& ys, TColor color, double widthPx);
    void Dot(double cx, double cy, double radius, TColor color);
    // Takes the target's pixels under the surface as its background.
    void Grab(const TBitmap& source, int x, int y);
    void Grab(TCanvas& source, int x, int y);
    // The surface reduced to its target size.
    TBitmap Result();
    void Commit(TCanvas& dest, int x, int y);

private:
    int w_;
    int h_;
    QImage big_;
    QPainter painter_;
};

}  // namespace qox::forms
