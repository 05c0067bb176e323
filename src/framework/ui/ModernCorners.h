// Rounded, anti-aliased corners without window regions: after a surface is painted, the corner
// painter repaints each corner square, mixing the parent's background, a one-pixel ring and the
// surface's own pixels by coverage masks computed once per radius (64 samples a pixel). Also the
// two text routines of buttons, tab controls and the main window, and `IsModernDesign`, which is
// always true (the classic look is never drawn).
#pragma once

#include <QRegion>
#include <QString>
#include <functional>
#include <vector>

#include "framework/ui/ModernDraw.h"

class QWidget;

namespace qox::forms {

bool IsModernDesign();

enum TModernCorner : unsigned { mcTopLeft = 1, mcTopRight = 2, mcBottomLeft = 4, mcBottomRight = 8 };
using TModernCorners = unsigned;
constexpr TModernCorners AllModernCorners = 15;

struct TCornerFrame {
    bool HasFrame = false;
    bool StraightEdges = false;
    TColor TopColor = 0;
    TColor FillColor = 0;
    TColor BottomColor = 0;
    bool Shaded = false;
    bool Highlight = false;
    int Thickness = 0;
    QRegion ClipRegion;  // limits the straight edges when not empty
};

// Asked before a pixel changes; false keeps the pixel.
using TPixelFilter = std::function<bool(int x, int y)>;

// The coverage masks of the top-left corner for radius r (r x r bytes, row by row).
const std::vector<unsigned char>& OuterMask(int r);
const std::vector<unsigned char>& InnerMask(int r);

// Paints the corners of the len x height surface at the image's origin.
void PaintModernCorners(QImage& image, int len, int height, int radius, TColor backColor, TModernCorners corners,
                        const TPixelFilter& filter, const TCornerFrame& frame);
// The corners of a control's whole surface, painted on a canvas over an image.
void QormModernCornersOnCanvas(const QWidget* control, TCanvas& canvas, int radiusKind, bool alNoneOnly,
                               TModernCorners corners);
void ModernCornersOnRect(TCanvas& canvas, const TRect& rect, TColor backColor, int radiusKind, TModernCorners corners);

// The parent's colour (a transparent panel's gradient start colour), clBtnFace without parent.
TColor ParentColorOf(const QWidget* control);

// Text in a colour with the accelerator hidden.
void DrawColoredText(TCanvas& canvas, const TRect& r, const QString& text, unsigned format, TColor color);
void DrawTextOnDC(TCanvas& canvas, const QString& text, TRect& r, unsigned format);
// The character after the first "&" in accelColor instead of underlined.
void DrawAccelText(TCanvas& canvas, const QString& text, const TRect& r, unsigned format, TColor accelColor);
// The text in a colour with the prefix characters hidden.
void DrawPlainCaption(TCanvas& canvas, const TRect& r, const QString& text, unsigned format, TColor color);

}  // namespace qox::forms
