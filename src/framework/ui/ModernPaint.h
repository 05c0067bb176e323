// The ready-made painters of the modern look, each one call on a canvas that draws on an
// anti-aliased surface and commits it: a button plate, a tab with its page line, a panel with
// rounded corners, a chevron and the drive and folder icons of the file controls. With the
// shaded look on (THEME 1) the button, tab and panel painters hand their work to the shaded
// renderer. A background of clNone takes the canvas's own pixels as the background.
#pragma once

#include "framework/ui/ModernDraw.h"

namespace qox::forms {

// States: 0 normal, 1 hot, 2 down, 3 disabled.
void DrawModernButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused,
                      int style, int radius, bool sunken);
inline void DrawModernPlate(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focus,
                            int style, int radiusToken, bool sunken) {
    DrawModernButton(canvas, r, back, face, state, focus, style, radiusToken, sunken);
}
void DrawModernTab(TCanvas& canvas, const TRect& r, int pageTop, TColor band, TColor page, TColor edge,
                   bool active, bool hot, bool enabled, bool edges, int radius, int inactiveTop);
void DrawModernPanel(TCanvas& canvas, const TRect& r, TColor back, TColor face, TColor edge, int radius,
                     TMdCorners corners);
// Direction: 0 down, 1 up, 2 left, 3 right.
void DrawModernChevron(TCanvas& canvas, const TRect& r, TColor color, TColor back, int direction, double widthPx);
// Kind: 0 removable, 1 fixed disk, 2 network, 3 CD-ROM, 4 RAM disk.
void DrawDriveIcon(TCanvas& canvas, const TRect& r, int kind, TColor back, bool disabled);
// Kind: 0 closed, 1 open, 2 current.
void DrawFolderIcon(TCanvas& canvas, const TRect& r, int kind, TColor back, bool disabled);
inline void DrawDriveGlyph(TCanvas& c, const TRect& r, int kind, TColor back, bool disabled) {
    DrawDriveIcon(c, r, kind, back, disabled);
}
inline void DrawFolderGlyph(TCanvas& c, const TRect& r, int kind, TColor back, bool disabled) {
    DrawFolderIcon(c, r, kind, back, disabled);
}
// An anti-aliased rounded rectangle of the modern look (radius through ModernRadius, at most
// half the size) over back; nothing for a rectangle of 3 pixels or less.
void FillModernRoundRect(TCanvas& canvas, const TRect& r, TColor back, TColor fill, TColor border, int radius);
void FillRoundedRect(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius);

}  // namespace qox::forms
