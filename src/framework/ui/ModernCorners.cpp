#include "framework/ui/ModernCorners.h"

#include <QWidget>
#include <algorithm>

#include "platform/gui/Controls.h"

namespace qox::forms {

using namespace gui;

bool IsModernDesign() {
    return true;
}

namespace {

struct Masks {
    int radius = 0;
    std::vector<unsigned char> outer;
    std::vector<unsigned char> inner;
};

Masks& CornerMasks(int r) {
    static Masks masks;
    if (masks.radius != r) {
        masks.radius = r;
        masks.outer.assign(size_t(r) * size_t(r), 0);
        masks.inner.assign(size_t(r) * size_t(r), 0);
        const double r2 = double(r) * r, ri2 = double(r - 1) * (r - 1);
        for (int y = 0; y < r; ++y) {
            for (int x = 0; x < r; ++x) {
                int outer = 0, inner = 0;
                for (int j = 0; j < 8; ++j) {
                    for (int i = 0; i < 8; ++i) {
                        const double sx = x + (i + 0.5) / 8, sy = y + (j + 0.5) / 8;
                        const double d = (sx - r) * (sx - r) + (sy - r) * (sy - r);
                        if (d <= r2) {
                            ++outer;
                            if (sx >= 1 && sy >= 1 && d <= ri2) ++inner;
                        }
                    }
                }
                masks.outer[size_t(y * r + x)] = static_cast<unsigned char>(outer * 255 / 64);
                masks.inner[size_t(y * r + x)] = static_cast<unsigned char>(inner * 255 / 64);
            }
        }
    }
    return masks;
}

QRgb Mix(QRgb back, QRgb ring, QRgb current, int outer, int inner) {
    auto ch = [&](int b, int r, int c) { return (b * (255 - outer) + (outer - inner) * r + c * inner) / 255; };
    return qRgb(ch(qRed(back), qRed(ring), qRed(current)), ch(qGreen(back), qGreen(ring), qGreen(current)),
                ch(qBlue(back), qBlue(ring), qBlue(current)));
}

QRgb RgbOf(TColor c) {
    return ToQColor(ColorToRGB(c)).rgb();
}

}  // namespace

const std::vector<unsigned char>& OuterMask(int r) {
    return CornerMasks(r).outer;
}

const std::vector<unsigned char>& InnerMask(int r) {
    return CornerMasks(r).inner;
}

void PaintModernCorners(QImage& image, int len, int height, int radius, TColor backColor, TModernCorners corners,
                        const TPixelFilter& filter, const TCornerFrame& frame) {
    if (!(radius > 1 || frame.HasFrame) || len < 4 * radius || height < 2 * radius + 4) return;
    auto valid = [&](int x, int y) { return image.valid(x, y); };
    const QRgb back = RgbOf(backColor);
    QRgb topRing = 0, bottomRing = 0, leftEdge = 0, rightEdge = 0;
    bool topOn = false, bottomOn = false;
    if (frame.HasFrame) {
        topRing = RgbOf(frame.TopColor);
        bottomRing = RgbOf(frame.Shaded ? frame.BottomColor : frame.TopColor);
        topOn = bottomOn = true;
        leftEdge = frame.Shaded ? RgbOf(MixColors(frame.TopColor, frame.BottomColor, 35)) : topRing;
        rightEdge = frame.Shaded ? RgbOf(MixColors(frame.TopColor, frame.BottomColor, 65)) : topRing;
    } else {
        const int mid = len / 2;
        if (valid(mid, 0) && valid(mid, 3)) {
            topRing = image.pixel(mid, 0);
            topOn = (topRing & 0xFFFFFF) != (image.pixel(mid, 3) & 0xFFFFFF);
        }
        if (valid(mid, height - 1) && valid(mid, height - 4)) {
            bottomRing = image.pixel(mid, height - 1);
            bottomOn = (bottomRing & 0xFFFFFF) != (image.pixel(mid, height - 4) & 0xFFFFFF);
        }
    }
    if (radius > 1) {
        const Masks& masks = CornerMasks(radius);
        const std::pair<TModernCorners, int> order[] = {{mcTopLeft, 0}, {mcTopRight, 1}, {mcBottomLeft, 2}, {mcBottomRight, 3}};
        for (const auto& [corner, index] : order) {
            if (!(corners & corner)) continue;
            const bool top = index < 2;
            const QRgb ring = top ? topRing : bottomRing;
            const bool ringOn = top ? topOn : bottomOn;
            for (int j = 0; j < radius; ++j) {
                for (int k = 0; k < radius; ++k) {
                    const int outer = masks.outer[size_t(j * radius + k)];
                    int inner = masks.inner[size_t(j * radius + k)];
                    const int x = (index == 0 || index == 2) ? k : len - 1 - k;
                    const int y = top ? j : height - 1 - j;
                    if (!ringOn) inner = outer;
                    const bool inBand = frame.HasFrame &&
                                        std::min({x, y, len - 1 - x, height - 1 - y}) < frame.Thickness;
                    if ((outer == 255 && inner == 255 && !inBand) || (filter && !filter(x, y))) continue;
                    if (!valid(x, y)) continue;
                    const QRgb current = inBand ? RgbOf(frame.FillColor) : image.pixel(x, y);
                    image.setPixel(x, y, Mix(back, ring, current, outer, inner));
                }
            }
        }
    }
    if (frame.HasFrame && frame.StraightEdges && frame.Thickness > 0) {
        const int r1 = std::max(radius, 1);
        auto clip = [&](int x, int y) { return frame.ClipRegion.isEmpty() || frame.ClipRegion.contains(QPoint(x, y)); };
        auto hline = [&](int y, int from, int to, QRgb c) {
            for (int x = from; x < to; ++x)
                if (valid(x, y) && clip(x, y)) image.setPixel(x, y, c);
        };
        auto vline = [&](int x, int from, int to, QRgb c) {
            for (int y = from; y < to; ++y)
                if (valid(x, y) && clip(x, y)) image.setPixel(x, y, c);
        };
        hline(0, radius, len - radius, topRing);
        hline(height - 1, radius, len - radius, bottomRing);
        vline(0, r1, height - r1, leftEdge);
        vline(len - 1, r1, height - r1, rightEdge);
        const QRgb fill = RgbOf(frame.FillColor);
        for (int t = 1; t < frame.Thickness; ++t) {
            hline(t, r1, len - r1, fill);
            hline(height - 1 - t, r1, len - r1, fill);
            vline(t, r1, height - r1, fill);
            vline(len - 1 - t, r1, height - r1, fill);
        }
        if (frame.Shaded && frame.Highlight) {
            hline(1, r1, len - r1, RgbOf(MixColors(frame.FillColor, clBlack, 8)));
            hline(height - 2, r1, len - r1, RgbOf(MixColors(frame.FillColor, clWhite, 55)));
        }
    }
}

void QormModernCornersOnCanvas(const QWidget* control, TCanvas& canvas, int radiusKind, bool alNoneOnly,
                               TModernCorners corners) {
    if (!control || !canvas.Image() || !IsModernDesign()) return;
    if (alNoneOnly && AlignOf(control) != TAlign::alNone) return;
    const TRect clip = canvas.ClipRect();
    PaintModernCorners(*canvas.Image(), control->width(), control->height(), ModernRadius(radiusKind),
                       ParentColorOf(control), corners, [clip](int x, int y) { return clip.Contains(x, y); },
                       TCornerFrame());
}

void ModernCornersOnRect(TCanvas& canvas, const TRect& rect, TColor backColor, int radiusKind, TModernCorners corners) {
    if (!canvas.Image() || rect.IsEmpty()) return;
    QImage part = canvas.Image()->copy(rect.ToQRect()).convertToFormat(QImage::Format_RGB32);
    PaintModernCorners(part, rect.Width(), rect.Height(), ModernRadius(radiusKind), backColor, corners, {}, TCornerFrame());
    canvas.Draw(rect.Left, rect.Top, part);
}

TColor ParentColorOf(const QWidget* control) {
    if (!control || !control->parentWidget()) return clBtnFace;
    const QWidget* parent = control->parentWidget();
    const QVariant start = parent->property("AStartColor");
    if (start.isValid()) return TColor(start.toInt());
    return ColorOf(parent);
}

void DrawColoredText(TCanvas& canvas, const TRect& r, const QString& text, unsigned format, TColor color) {
    canvas.Font.Color = color;
    TRect box = r;
    canvas.DrawText(text, box, (format & ~DT_NOPREFIX) | DT_HIDEPREFIX);
}

void DrawTextOnDC(TCanvas& canvas, const QString& text, TRect& r, unsigned format) {
    canvas.DrawText(text, r, format);
}

void DrawPlainCaption(TCanvas& canvas, const TRect& r, const QString& text, unsigned format, TColor color) {
    DrawColoredText(canvas, r, text, format, color);
}

void DrawAccelText(TCanvas& canvas, const QString& text, const TRect& rect, unsigned format, TColor accelColor) {
    const bool clear = canvas.Brush.Clear;
    canvas.Brush.Clear = true;
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size()) {
        TRect r = rect;
        canvas.DrawText(text, r, format);
        canvas.Brush.Clear = clear;
        return;
    }
    TRect r = rect;
    canvas.DrawText(text, r, format | DT_CALCRECT);
    r.Right += 2;
    unsigned flags = format;
    if (format & DT_CENTER) {
        const int shift = (rect.Right - r.Right) / 2;
        r = r.Offset(shift, 0);
        flags &= ~DT_CENTER;
    } else if (format & DT_RIGHT) {
        r = r.Offset(rect.Right - r.Right, 0);
        flags &= ~DT_RIGHT;
    }
    r.Top = rect.Top;
    r.Bottom = rect.Bottom;
    flags |= DT_NOPREFIX;
    const QString before = text.left(amp);
    if (!before.isEmpty()) {
        TRect part = r;
        canvas.DrawText(before, part, flags);
        r.Left += canvas.TextWidth(before);
    }
    const TColor saved = canvas.Font.Color;
    canvas.Font.Color = accelColor;
    const QString accel = text.mid(amp + 1, 1);
    TRect part = r;
    canvas.DrawText(accel, part, flags);
    r.Left += canvas.TextWidth(accel);
    canvas.Font.Color = saved;
    r.Right = std::min(r.Right, rect.Right);
    TRect rest = r;
    canvas.DrawText(text.mid(amp + 2), rest, flags);
    canvas.Brush.Clear = clear;
}

}  // namespace qox::forms
