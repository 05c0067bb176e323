#include "framework/ui/ShadeRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qox::forms {

using namespace gui;

namespace {

float Smooth(float x) {
    if (x <= 0) return 0;
    if (x >= 1) return 1;
    return x * x * (3 - 2 * x);
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len = dx * dx + dy * dy;
    float t = len > 0 ? ((px - ax) * dx + (py - ay) * dy) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

struct Rgb {
    float r, g, b;
    void Darken(float k) { r -= r * k; g -= g * k; b -= b * k; }
    void Lighten(float k) { r += (255 - r) * k; g += (255 - g) * k; b += (255 - b) * k; }
    void MixToward(const Rgb& x, float k) { r += (x.r - r) * k; g += (x.g - g) * k; b += (x.b - b) * k; }
};

Rgb ChannelsOf(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return {float(GetRValue(rgb)), float(GetGValue(rgb)), float(GetBValue(rgb))};
}

int ToByte(float v) {
    return int(std::nearbyint(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

float ShapeDistance(float px, float py, float hw, float hh, float radTL, float radTR, float radBR, float radBL) {
    float r;
    if (px > 0 && py > 0) r = radBR;
    else if (px > 0) r = radTR;
    else if (py > 0) r = radBL;
    else r = radTL;
    const float qx = std::fabs(px) - (hw - r);
    const float qy = std::fabs(py) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void ShadeShape(TCanvas& canvas, const TRect& area, const TRect& shape, float radTL, float radTR, float radBR,
                float radBL, const TShadeParams& p) {
    const int w = area.Width(), h = area.Height();
    if (w <= 1 || h <= 1) return;
    const float hw = shape.Width() / 2.0f, hh = shape.Height() / 2.0f;
    if (hw < 1 || hh < 1) return;
    const float cx = shape.Left + hw - area.Left;
    const float cy = shape.Top + hh - area.Top;
    const float m = std::min(hw, hh);
    radTL = std::min(radTL, m);
    radTR = std::min(radTR, m);
    radBR = std::min(radBR, m);
    radBL = std::min(radBL, m);
    const Rgb background = ChannelsOf(p.Color);
    const Rgb face = ChannelsOf(p.Face);
    const Rgb ring = ChannelsOf(p.RingColor);
    const Rgb glyph = ChannelsOf(p.GlyphColor);
    float light = std::clamp((p.Curve + 14) / 100.0f, 0.0f, 0.6f);
    if (p.Dark) light *= 0.55f;
    float shade = std::clamp((10 - p.Curve / 2.0f) / 100.0f, 0.0f, 0.5f);
    if (p.Flat) light = shade = 0;
    std::vector<Rgb> rowFace(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const float t = std::clamp((y + 0.5f - (cy - hh)) / (2 * hh), 0.0f, 1.0f);
        auto channel = [&](float f) { return (f + (255 - f) * light * (1 - t)) * (1 - shade * t); };
        rowFace[size_t(y)] = {channel(face.r), channel(face.g), channel(face.b)};
    }
    const float a = p.Shadow / 100.0f * (p.Dark ? 0.4f : 0.24f);
    const float s = std::min(2 * hw, 2 * hh);
    const float g = std::max(0.13f * s, 1.5f);
    auto dist = [&](float x, float y) { return ShapeDistance(x, y, hw, hh, radTL, radTR, radBR, radBL); };
    QImage bitmap(w, h, QImage::Format_RGB32);
    if (p.Grab && canvas.Image()) {
        bitmap = canvas.Image()->copy(area.ToQRect()).convertToFormat(QImage::Format_RGB32);
    }
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f - cx, py = y + 0.5f - cy;
            const float d = dist(px, py);
            const float k = std::clamp(0.5f - d, 0.0f, 1.0f);
            Rgb c = p.Grab && canvas.Image() ? Rgb{float(qRed(line[x])), float(qGreen(line[x])), float(qBlue(line[x]))}
                                             : background;
            if (a > 0 && k < 1) {
                const float ds = dist(px, py - 1);
                if (ds < 2.6f) {
                    const float sh = ds <= 0 ? 1 : 1 - Smooth(ds / 2.6f);
                    c.Darken(sh * a * (1 - k));
                }
            }
            if (k > 0) {
                c.MixToward(rowFace[size_t(y)], k * p.Opacity / 100.0f);
                if (!p.Sunken && d > -0.9f) {
                    const float e = p.Edge <= 0 ? 0.1f : p.Edge / 100.0f;
                    c.Darken(k * (1 - Smooth(-d / 0.9f)) * e);
                }
                if (p.Bevel > 0 && d > -1.6f) {
                    const float f = d / 1.6f + 1;
                    float gx = dist(px + 0.5f, py) - dist(px - 0.5f, py);
                    float gy = dist(px, py + 0.5f) - dist(px, py - 0.5f);
                    const float len = std::sqrt(gx * gx + gy * gy);
                    if (len <= 1e-4f) {
                        gx = 0;
                        gy = -1;
                    } else {
                        gx /= len;
                        gy /= len;
                    }
                    const float q = -0.42f * gx - 0.91f * gy;
                    const float la = std::pow(std::max(q, 0.0f), 2.0f), lb = std::pow(std::max(-q, 0.0f), 2.0f);
                    const float lit = std::min(f * p.Bevel / 100.0f * (0.95f * la + 0.5f * lb + 0.14f), 0.95f);
                    c.Lighten(lit * k);
                }
                if (p.Sheen > 0) {
                    const float v = (py + hh) / (2 * hh);
                    if (v < 0.55f) {
                        const float z = (1 - Smooth(v / 0.55f)) * p.Sheen / 100.0f * 0.42f *
                                        ((1 - std::fabs(px) / hw) * 0.4f + 0.6f);
                        c.Lighten(z * k);
                    }
                }
                if (p.Sunken) {
                    const float wtop = py + hh;
                    if (wtop < 3.5f) c.Darken((1 - wtop / 3.5f) * 0.2f * k);
                    const float u = hh - py;
                    if (u < 1.6f) c.Lighten((1 - u / 1.6f) * 0.55f * k);
                }
                if (p.Ring > 0) {
                    const float q = -d;
                    if (q > 1.4f && q < 3) c.MixToward(ring, p.Ring / 100.0f * Smooth(1 - std::fabs(q - 2.2f) / 0.8f) * k);
                }
                if (p.Glyph != 0) {
                    float ga;
                    if (p.Glyph == 1) {
                        const float d1 = SegmentDistance(px, py, -0.27f * s, 0.03f * s, -0.07f * s, 0.23f * s);
                        const float d2 = SegmentDistance(px, py, -0.07f * s, 0.23f * s, 0.29f * s, -0.21f * s);
                        ga = 0.5f - (std::min(d1, d2) - g / 2);
                    } else if (p.Glyph == 2) {
                        ga = 0.5f - (SegmentDistance(px, py, -0.24f * s, 0, 0.24f * s, 0) - g / 2);
                    } else {
                        ga = 0.5f - (std::sqrt(px * px + py * py) - 0.24f * s);
                    }
                    c.MixToward(glyph, std::clamp(ga, 0.0f, 1.0f) * k);
                }
            }
            line[x] = qRgb(ToByte(c.r), ToByte(c.g), ToByte(c.b));
        }
    }
    canvas.Draw(area.Left, area.Top, bitmap);
}

void ShadeButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused) {
    if (r.Width() <= 5 || r.Height() <= 5) {
        canvas.Brush.Color = back;
        canvas.FillRect(r);
        return;
    }
    const int side = r.Width() > 23 ? 2 : 1;
    const int top = r.Height() > 21 ? 1 : 0;
    const int bottom = r.Height() > 21 ? 3 : 1;
    const int press = state == 2 ? 1 : 0;
    const TRect shape(r.Left + side + press, r.Top + top + press, r.Right - side - press, r.Bottom - bottom - press);
    const float radius = std::min(shape.Height() / 2.0f, 20.0f);
    TShadeParams p;
    p.Color = back;
    p.Dark = ColorBrightness(back) < 110;
    p.Opacity = 100;
    if (ColorsNear(face, back, 12)) {
        p.Face = BlendColor(back, clWhite, p.Dark ? 14 : 58);
        p.Sheen = 38;
    } else {
        p.Face = BlendColor(back, face, 70);
        p.Sheen = 55;
    }
    p.Bevel = 75;
    p.Shadow = 55;
    if (state == 1) {
        p.Curve = 7;
        p.Bevel = 92;
        p.Sheen += 8;
    } else if (state == 2) {
        p.Curve = -10;
        p.Shadow = 20;
        p.Sheen /= 2;
        p.Bevel = 55;
    } else if (state == 3) {
        p.Face = BlendColor(back, face, 38);
        p.Sheen = 0;
        p.Bevel = 22;
        p.Shadow = 0;
    }
    if (focused && state != 3) {
        p.Ring = 70;
        p.RingColor = ContrastTextColor(p.Face);
    }
    ShadeShape(canvas, r, shape, radius, radius, radius, radius, p);
}

void ShadeCheckBox(TCanvas& canvas, const TRect& r, TColor color, TColor accent, bool checked, bool round, int glyph,
                   TColor, bool disabled) {
    if (r.Width() < 6 || r.Height() < 6) {
        canvas.Brush.Color = color;
        canvas.FillRect(r);
        return;
    }
    const TRect shape(r.Left, r.Top, r.Right, r.Bottom - 1);
    const float radius = round ? shape.Height() / 2.0f : 4;
    TShadeParams p;
    p.Color = color;
    p.Dark = ColorBrightness(color) < 110;
    p.Opacity = 100;
    p.Shadow = 28;
    if (checked) {
        p.Face = BlendColor(color, accent, 88);
        p.Sheen = 50;
        p.Bevel = 70;
        p.Edge = 20;
        p.Glyph = glyph;
        p.GlyphColor = ContrastTextColor(p.Face);
    } else {
        p.Face = BlendColor(color, clWhite, p.Dark ? 14 : 56);
        p.Sheen = 30;
        p.Bevel = 80;
        p.Edge = 34;
    }
    if (disabled) {
        p.Face = BlendColor(color, p.Face, 40);
        p.Sheen = 0;
        p.Bevel = 25;
        p.Shadow = 0;
        p.GlyphColor = BlendColor(p.Face, color, 35);
    }
    ShadeShape(canvas, r, shape, radius, radius, radius, radius, p);
}

void ShadeRoundBox(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius) {
    if (r.Width() < 6 || r.Height() < 6) {
        canvas.Brush.Color = back;
        canvas.FillRect(r);
        return;
    }
    const TRect shape = r.Inflated(-1, -1);
    const float rad = std::min(shape.Height() / 2.0f, 2.0f * radius);
    TShadeParams p;
    p.Color = back;
    p.Face = fill;
    p.Dark = ColorBrightness(back) < 110;
    p.Opacity = 100;
    p.Sheen = 28;
    p.Bevel = 55;
    ShadeShape(canvas, r, shape, rad, rad, rad, rad, p);
}

void ShadeTab(TCanvas& canvas, const TRect& r, int pageTop, TColor band, bool active, bool hot, bool enabled) {
    const TRect area(r.Left, r.Top, r.Right, pageTop);
    if (area.Width() < 8 || area.Height() < 10) return;
    canvas.Brush.Color = band;
    canvas.FillRect(area);
    if (!active && !(hot && enabled)) return;
    const TRect shape(area.Left + 2, area.Top + 3, area.Right - 2, area.Bottom - 5);
    const float radius = std::min(shape.Height() / 2.0f, 18.0f);
    TShadeParams p;
    p.Color = band;
    p.Dark = ColorBrightness(band) < 110;
    p.Opacity = 100;
    if (active) {
        p.Face = BlendColor(band, clWhite, p.Dark ? 20 : 62);
        p.Sheen = 50;
        p.Bevel = 85;
        p.Shadow = 45;
        p.Curve = 4;
    } else {
        p.Face = BlendColor(band, clWhite, p.Dark ? 10 : 28);
        p.Sheen = 18;
        p.Bevel = 40;
    }
    ShadeShape(canvas, area, shape, radius, radius, radius, radius, p);
}

void ShadePanel(TCanvas& canvas, const TRect& r, TColor back, TColor face, int radius, TMdCorners corners) {
    if (r.Width() < 6 || r.Height() < 6) return;
    const int b = std::min({radius, r.Width() / 2, r.Height() / 2});
    canvas.Brush.Color = face;
    canvas.FillRect(r);
    canvas.Brush.Color = ShadeColor(face, 13);
    canvas.FrameRect(r);
    auto gap = [&](TMdCorner c) { return (corners & c) ? b : 1; };
    canvas.Brush.Color = TintColor(face, 60);
    canvas.FillRect(TRect(r.Left + gap(mdTL), r.Top + 1, r.Right - gap(mdTR), r.Top + 2));
    canvas.Brush.Color = TintColor(face, 18);
    canvas.FillRect(TRect(r.Left + gap(mdBL), r.Bottom - 2, r.Right - gap(mdBR), r.Bottom - 1));
    canvas.Brush.Color = TintColor(face, 42);
    canvas.FillRect(TRect(r.Left + 1, r.Top + gap(mdTL), r.Left + 2, r.Bottom - gap(mdBL)));
    canvas.Brush.Color = TintColor(face, 18);
    canvas.FillRect(TRect(r.Right - 2, r.Top + gap(mdTR), r.Right - 1, r.Bottom - gap(mdBR)));
    if (b < 2) return;
    TShadeParams p;
    p.Color = back;
    p.Face = face;
    p.Dark = ColorBrightness(face) < 110;
    p.Opacity = 100;
    p.Flat = true;
    const std::pair<TMdCorner, QPoint> places[] = {{mdTL, QPoint(r.Left, r.Top)},
                                                   {mdTR, QPoint(r.Right - b, r.Top)},
                                                   {mdBL, QPoint(r.Left, r.Bottom - b)},
                                                   {mdBR, QPoint(r.Right - b, r.Bottom - b)}};
    for (const auto& [which, at] : places) {
        if (!(corners & which)) continue;
        const TRect area(at.x(), at.y(), at.x() + b, at.y() + b);
        TRect shape;
        switch (which) {
            case mdTL: shape = TRect(area.Left, area.Top, area.Left + 4 * b, area.Top + 4 * b); break;
            case mdTR: shape = TRect(area.Right - 4 * b, area.Top, area.Right, area.Top + 4 * b); break;
            case mdBL: shape = TRect(area.Left, area.Bottom - 4 * b, area.Left + 4 * b, area.Bottom); break;
            case mdBR: shape = TRect(area.Right - 4 * b, area.Bottom - 4 * b, area.Right, area.Bottom); break;
        }
        ShadeShape(canvas, area, shape, which == mdTL ? float(b) : 0, which == mdTR ? float(b) : 0,
                   which == mdBR ? float(b) : 0, which == mdBL ? float(b) : 0, p);
    }
}

}  // namespace qox::forms
