#include "framework/print/PrintCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace qox::print {

QFont PrintQFont(const gui::TFont& font) {
    QFont f(font.Name);
    f.setPixelSize(qMax(1, font.Height < 0 ? -font.Height : font.Height));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

TTextMetric TextMetrics(const gui::TFont& font) {
    const QFont f = PrintQFont(font);
    const QFontMetricsF m(f);
    TTextMetric t;
    t.Ascent = int(std::lround(m.ascent()));
    t.Descent = int(std::lround(m.descent()));
    t.Height = t.Ascent + t.Descent;
    t.InternalLeading = qMax(0, t.Height - f.pixelSize());
    t.ExternalLeading = qMax(0, int(std::lround(m.leading())));
    t.AveCharWidth = int(std::lround(m.averageCharWidth()));
    return t;
}

QSize TextExtent(const gui::TFont& font, const QString& text) {
    const QFontMetricsF m(PrintQFont(font));
    return QSize(int(std::lround(m.horizontalAdvance(text))),
                 int(std::lround(m.ascent())) + int(std::lround(m.descent())));
}

void TextRectOut(gui::TCanvas& canvas, const gui::TRect& rect, int x, int y, const QString& text,
                 bool clip, bool opaque) {
    QPainter& p = canvas.Painter();
    if (opaque && !rect.IsEmpty()) p.fillRect(rect.ToQRect(), gui::ToQColor(canvas.Brush.Color));
    if (text.isEmpty()) return;
    const QFont f = PrintQFont(canvas.Font);
    p.save();
    if (clip) p.setClipRect(rect.ToQRect(), Qt::IntersectClip);
    p.setFont(f);
    p.setPen(gui::ToQColor(canvas.Font.Color));
    p.drawText(QPointF(x, y + std::lround(QFontMetricsF(f).ascent())), text);
    p.restore();
}

void PageTextOut(gui::TCanvas& canvas, int x, int y, const QString& text) {
    const QSize size = TextExtent(canvas.Font, text);
    const gui::TRect cell(x, y, x + size.width(), y + size.height());
    TextRectOut(canvas, cell, x, y, text, false, !canvas.Brush.Clear);
}

int DrawTextLines(gui::TCanvas& canvas, const gui::TRect& rect, const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace('\n', '\r');
    const QStringList lines = t.split('\r');
    const int h = TextExtent(canvas.Font, QStringLiteral("Gg")).height();
    int y = rect.Top;
    for (const QString& line : lines) {
        TextRectOut(canvas, gui::TRect(rect.Left, y, rect.Right, y + h), rect.Left, y, line, false,
                    false);
        y += h;
    }
    return y - rect.Top;
}

void PageLine(gui::TCanvas& canvas, int x1, int y1, int x2, int y2) {
    // Straight lines are bands of the pen's width centred on the line, as a printer's pen
    // draws them; the end point is left out.
    const int w = qMax(1, int(std::lround(canvas.Pen.Width)));
    const QColor color = gui::ToQColor(canvas.Pen.Color);
    QPainter& p = canvas.Painter();
    if (y1 == y2) {
        if (x1 == x2) return;
        const int from = x1 < x2 ? x1 : x2 + 1, to = x1 < x2 ? x2 : x1 + 1;
        p.fillRect(QRect(from, y1 - w / 2, to - from, w), color);
    } else if (x1 == x2) {
        const int from = y1 < y2 ? y1 : y2 + 1, to = y1 < y2 ? y2 : y1 + 1;
        p.fillRect(QRect(x1 - w / 2, from, w, to - from), color);
    } else {
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    }
}

void SetIsotropicMapping(QPainter& painter, QSize window, QSize viewport) {
    if (window.width() <= 0 || window.height() <= 0) return;
    const double sx = double(viewport.width()) / window.width();
    const double sy = double(viewport.height()) / window.height();
    const double s = std::min(sx, sy);
    painter.setWorldTransform(QTransform::fromScale(s, s), false);
}

}  // namespace qox::print
