// Drawing and measuring on a printed page with the rules of the printer's device context: fonts
// sized in device pixels, text anchored at the top-left corner of its cell (Qt anchors it at
// the baseline: the ascent is added), text clipped to a rectangle and drawn on an opaque
// background rectangle, text metrics with the internal and external leading, and the
// isotropic mapping that scales a whole page into a target area. Pages are drawn on the
// platform's canvas (gui::TCanvas) over a QPainter of a PDF writer or of an image.
#pragma once

#include "platform/gui/Canvas.h"

#include <QFont>
#include <QSize>
#include <QString>

namespace qox::print {

// The text metrics of a font, in device pixels.
struct TTextMetric {
    int Height = 0;  // ascent + descent
    int Ascent = 0;
    int Descent = 0;
    int InternalLeading = 0;  // Height less the character (em) height
    int ExternalLeading = 0;
    int AveCharWidth = 0;
};

// The font of a page: the run-time's description (a negative Height is the character height in
// device pixels), unhinted so that measuring and drawing agree at any resolution.
QFont PrintQFont(const gui::TFont& font);
TTextMetric TextMetrics(const gui::TFont& font);
QSize TextExtent(const gui::TFont& font, const QString& text);  // width, ascent + descent
inline int TextWidth(const gui::TFont& font, const QString& text) {
    return TextExtent(font, text).width();
}

// A canvas that only measures: the measuring canvas of a printer (its information context).
class TMeasureCanvas {
public:
    gui::TFont Font;
    QSize TextExtent(const QString& text) const { return print::TextExtent(Font, text); }
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const { return TextExtent(text).height(); }
    TTextMetric Metrics() const { return TextMetrics(Font); }
};

// Text in the canvas's font and font colour, its cell's top-left corner at (x, y). With
// `opaque` the rectangle is first filled with the brush colour; with `clip` nothing is drawn
// outside the rectangle.
void TextRectOut(gui::TCanvas& canvas, const gui::TRect& rect, int x, int y, const QString& text,
                 bool clip, bool opaque);
// Text at (x, y): on the brush colour unless the brush is clear.
void PageTextOut(gui::TCanvas& canvas, int x, int y, const QString& text);
// Lines separated by carriage returns (a line feed after one is dropped), one under the other
// from the rectangle's top, not clipped; the height drawn.
int DrawTextLines(gui::TCanvas& canvas, const gui::TRect& rect, const QString& text);
// A line from (x1, y1) to (x2, y2), end point excluded, in the pen's colour and width
// (centred on the line).
void PageLine(gui::TCanvas& canvas, int x1, int y1, int x2, int y2);

// The isotropic mapping: a page of window extents is scaled, keeping its proportions, to fit
// the viewport extents from the origin.
void SetIsotropicMapping(QPainter& painter, QSize window, QSize viewport);

}  // namespace qox::print
