#include "framework/ui/ModernPaint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/ui/ShadeRender.h"

namespace qox::forms {

using namespace gui;

namespace {

TColor TransparentBack(TCanvas& canvas, const TRect& r, TColor back, bool& transparent) {
    transparent = back == clNone;
    if (!transparent) return back;
    const TColor pixel = canvas.Pixel(r.Left, r.Top);
    return pixel == clNone ? clBtnFace : pixel;
}

// The finished plates of the last buttons drawn: many buttons of a window share a few sizes and
// states, and each plate is drawn four times larger and reduced, so a plate is drawn once.
struct TPlateKey {
    int Width, Height;
    TColor Back, Face;
    int State;
    bool Focused;
    int Style, Radius;
    bool Sunken;
    TModernTokens Tokens;
    bool operator==(const TPlateKey&) const = default;
};

class TPlateMemo {
public:
    static constexpr size_t Capacity = 64;
    bool Find(const TPlateKey& key, TBitmap& plate) {
        std::lock_guard lock(mutex_);
        for (const auto& [k, image] : entries_)
            if (k == key) {
                plate = image;
                return true;
            }
        return false;
    }
    void Keep(const TPlateKey& key, const TBitmap& plate) {
        std::lock_guard lock(mutex_);
        if (entries_.size() >= Capacity) entries_.erase(entries_.begin());
        entries_.emplace_back(key, plate);
    }

private:
    std::mutex mutex_;
    std::vector<std::pair<TPlateKey, TBitmap>> entries_;
};

TPlateMemo& PlateMemo() {
    static TPlateMemo memo;
    return memo;
}

void PaintModernButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused,
                       int style, int rad, bool sunken, bool transparent);

}  // namespace

void DrawModernButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused,
                      int style, int radius, bool sunken) {
    const int w = r.Width(), h = r.Height();
    if (w < 3 || h < 3) return;
    const int rad = ResolveRadius(radius);
    bool transparent = false;
    back = TransparentBack(canvas, r, back, transparent);
    if (IsShadedLook()) {
        ShadeButton(canvas, r, back, face, state, focused);
        return;
    }
    if (transparent) {
        PaintModernButton(canvas, r, back, face, state, focused, style, rad, sunken, true);
        return;
    }
    const TPlateKey key{w, h, back, face, state, focused, style, rad, sunken, Tokens()};
    TBitmap plate;
    if (!PlateMemo().Find(key, plate)) {
        plate = NewBitmap(w, h, back);
        TCanvas own(plate);
        PaintModernButton(own, TRect(0, 0, w, h), back, face, state, focused, style, rad, sunken, false);
        PlateMemo().Keep(key, plate);
    }
    canvas.Draw(r.Left, r.Top, plate);
}

namespace {

void PaintModernButton(TCanvas& canvas, const TRect& r, TColor back, TColor face, int state, bool focused,
                       int style, int rad, bool sunken, bool transparent) {
    const int w = r.Width(), h = r.Height();
    const TModernTokens& t = Tokens();
    if (style < 0) style = t.BTN_STYLE;
    switch (style) {
        case 2: rad = h / 2; break;
        case 4: rad = 5; break;
        case 5: rad = 2; break;
        case 6: rad = 8; break;
        default: break;
    }
    rad = std::min({rad, h / 2, w / 2});
    const TColor textOn = ContrastTextColor(back);
    const bool ghost = ColorsNear(face, back, 12);
    const bool hot = state == 1, down = state == 2, disabled = state == 3;
    TColor f;
    if (ghost) {
        int p = t.BTN_GHOST_NORMAL;
        if (hot) p = t.BTN_GHOST_HOVER;
        else if (down) p = t.BTN_GHOST_DOWN;
        else if (disabled) p = t.BTN_GHOST_DISABLED;
        f = BlendColor(back, textOn, p);
    } else if (hot) {
        f = ColorBrightness(face) > 149 ? ShadeColor(face, t.BTN_HOVER_ON_LIGHT) : TintColor(face, t.BTN_HOVER_ON_DARK);
    } else if (down) {
        f = ShadeColor(face, t.BTN_DOWN);
    } else if (disabled) {
        f = BlendColor(face, back, t.BTN_DISABLED);
    } else {
        f = ColorToRGB(face);
    }
    if (sunken && down) f = ghost ? BlendColor(back, textOn, t.BTN_GHOST_NORMAL) : ColorToRGB(face);
    TMdSurface surface(w, h, back);
    if (transparent) surface.Grab(canvas, r.Left, r.Top);
    const TRect s(1, 1, w - 1, h - 1);
    if (style == 3 || style == 6) {
        TColor top, bottom;
        if (down) {
            top = ShadeColor(f, 8);
            bottom = TintColor(f, 5);
        } else {
            top = TintColor(f, 14);
            bottom = ShadeColor(f, 10);
        }
        if (disabled) top = bottom = f;
        surface.Gradient(s, rad, ButtonCorners, top, bottom, style == 6 && !down && !disabled ? 14 : 0);
    } else if (style == 4) {
        surface.Fill(s, rad, ButtonCorners, f);
        if (!disabled) {
            surface.Clip(s, rad, ButtonCorners);
            if (down) {
                surface.Fill(TRect(s.Left, s.Top, s.Right, s.Top + 2), 0, 0, ShadeColor(f, 14));
            } else {
                surface.Fill(TRect(s.Left, s.Top, s.Right, s.Top + 1), 0, 0, TintColor(f, 26));
                surface.Fill(TRect(s.Left, s.Bottom - 2, s.Right, s.Bottom), 0, 0, ShadeColor(f, 22));
            }
            surface.Unclip();
        }
    } else {
        surface.Fill(s, rad, ButtonCorners, f);
    }
    if (sunken && down) {
        auto mul = [&](int p) { return int(std::lround(p * double(t.BTN_SUNKEN) / 100.0)); };
        surface.Clip(s, rad, ButtonCorners);
        const int rows[] = {52, 40, 28, 17, 8};
        for (int i = 0; i < 5; ++i)
            surface.Fill(TRect(s.Left, s.Top + i, s.Right, s.Top + i + 1), 0, 0, ShadeColor(f, mul(rows[i])));
        const int cols[] = {42, 28, 15, 6};
        for (int k = 0; k < 4; ++k)
            surface.Fill(TRect(s.Left + k, s.Top + k + 1, s.Left + k + 1, s.Bottom), 0, 0, ShadeColor(f, mul(cols[k])));
        surface.Fill(TRect(s.Right - 1, s.Top, s.Right, s.Bottom), 0, 0, ShadeColor(f, mul(14)));
        surface.Fill(TRect(s.Left, s.Bottom - 1, s.Right, s.Bottom), 0, 0, TintColor(f, mul(30)));
        surface.Fill(TRect(s.Left, s.Bottom - 2, s.Right, s.Bottom - 1), 0, 0, TintColor(f, 14));
        surface.Unclip();
        surface.Stroke(s, rad, ButtonCorners, ShadeColor(f, 55), 1);
    } else if (style == 1 || ghost) {
        TColor outline = ghost ? BlendColor(back, textOn, t.BTN_GHOST_EDGE) : ShadeColor(f, t.BTN_EDGE);
        if (disabled) outline = BlendColor(outline, back, 60);
        surface.Stroke(s, rad, ButtonCorners, outline, 1);
    }
    if (focused && !disabled) {
        const TRect ring(s.Left + 2, s.Top + 2, s.Right - 2, s.Bottom - 2);
        if (ring.Width() > 6 && ring.Height() > 6)
            surface.Stroke(ring, std::max(rad - 2, 0), ButtonCorners, BlendColor(f, ContrastTextColor(f), t.BTN_FOCUS), 1);
    }
    surface.Commit(canvas, r.Left, r.Top);
}

}  // namespace

void DrawModernTab(TCanvas& canvas, const TRect& r, int pageTop, TColor band, TColor page, TColor edge,
                   bool active, bool hot, bool enabled, bool edges, int radius, int inactiveTop) {
    const int w = r.Width();
    const int h = pageTop - r.Top + 1;
    if (w <= 7 || h <= 7) return;
    if (IsShadedLook()) {
        ShadeTab(canvas, r, pageTop, band, active, hot, enabled);
        return;
    }
    const TModernTokens& t = Tokens();
    const int rad = std::min(ResolveRadius(radius), w / 2);
    TMdSurface surface(w, h, band);
    surface.Fill(TRect(0, h - 1, w, h), 0, 0, page);
    if (edges) surface.Fill(TRect(0, h - 1, w, h), 0, 0, BlendColor(page, edge, t.TAB_PAGE_EDGE));
    if (active) {
        surface.Fill(TRect(0, 0, w, h), rad, TabCorners, page);
        if (edges) {
            surface.StrokeTab(TRect(0, 0, w, h), rad, BlendColor(page, edge, t.TAB_ACTIVE_EDGE), 1);
            surface.Canvas().fillRect(QRect(5, 4 * (h - 1), 4 * w - 10, 4), ToQColor(page));
        }
    } else {
        int p = hot ? t.TAB_HOT : t.TAB_INACTIVE;
        if (!enabled) p = t.TAB_DISABLED;
        const TRect shape(0, std::max(inactiveTop, 0), w, h - 1);
        surface.Fill(shape, rad, TabCorners, BlendColor(band, page, p));
        if (edges) surface.StrokeTab(shape, rad, BlendColor(band, edge, t.TAB_EDGE), 1);
    }
    surface.Commit(canvas, r.Left, r.Top);
}

void DrawModernPanel(TCanvas& canvas, const TRect& r, TColor back, TColor face, TColor edge, int radius,
                     TMdCorners corners) {
    const int w = r.Width(), h = r.Height();
    if (w <= 3 || h <= 3) return;
    int aw = std::min({ResolveRadius(radius), w / 2, h / 2});
    if (IsShadedLook()) {
        if (back == clNone) back = canvas.Pixel(r.Left, r.Top);
        ShadePanel(canvas, r, back == clNone ? clBtnFace : back, face, aw + aw / 2, corners);
        return;
    }
    struct Corner {
        TMdCorner which;
        int x, y;
        std::unique_ptr<TMdSurface> surface;
    };
    std::vector<Corner> prepared;
    if (aw > 1) {
        const std::pair<TMdCorner, QPoint> places[] = {
            {mdTL, QPoint(r.Left, r.Top)}, {mdTR, QPoint(r.Right - aw, r.Top)},
            {mdBL, QPoint(r.Left, r.Bottom - aw)}, {mdBR, QPoint(r.Right - aw, r.Bottom - aw)}};
        for (const auto& [which, at] : places) {
            if (!(corners & which)) continue;
            auto surface = std::make_unique<TMdSurface>(aw, aw, back == clNone ? clWhite : back);
            if (back == clNone) surface->Grab(canvas, at.x(), at.y());
            prepared.push_back({which, at.x(), at.y(), std::move(surface)});
        }
    }
    canvas.Brush.Color = face;
    canvas.FillRect(r);
    canvas.Brush.Color = edge;
    canvas.FrameRect(r);
    for (Corner& c : prepared) {
        TRect square;
        switch (c.which) {
            case mdTL: square = TRect(0, 0, 4 * aw, 4 * aw); break;
            case mdTR: square = TRect(aw - 4 * aw, 0, aw, 4 * aw); break;
            case mdBL: square = TRect(0, aw - 4 * aw, 4 * aw, aw); break;
            case mdBR: square = TRect(aw - 4 * aw, aw - 4 * aw, aw, aw); break;
        }
        c.surface->Fill(square, aw, c.which, face);
        c.surface->Stroke(square, aw, c.which, edge, 1);
        c.surface->Commit(canvas, c.x, c.y);
    }
}

void DrawModernChevron(TCanvas& canvas, const TRect& r, TColor color, TColor back, int direction, double widthPx) {
    const int w = r.Width(), h = r.Height();
    if (w < 4 || h < 4) return;
    TMdSurface surface(w, h, back);
    const double cx = w / 2.0, cy = h / 2.0;
    QVector<double> xs, ys;
    switch (direction) {
        case 0: xs = {cx - 3.6, cx, cx + 3.6}; ys = {cy - 2, cy + 2, cy - 2}; break;
        case 1: xs = {cx - 3.6, cx, cx + 3.6}; ys = {cy + 2, cy - 2, cy + 2}; break;
        case 2: xs = {cx + 2, cx - 2, cx + 2}; ys = {cy - 3.6, cy, cy + 3.6}; break;
        default: xs = {cx - 2, cx + 2, cx - 2}; ys = {cy - 3.6, cy, cy + 3.6}; break;
    }
    surface.Line(xs, ys, color, widthPx);
    surface.Commit(canvas, r.Left, r.Top);
}

namespace {

// Icons on a 16 x 16 design grid, scaled to the surface.
struct IconPainter {
    TMdSurface& surface;
    double s;
    TColor back;
    bool disabled;
    int W(double v) const { return int(std::nearbyint(4 * s * v)); }
    TColor Color(int r, int g, int b) const {
        const TColor c = RGB(r, g, b);
        return disabled ? BlendColor(c, back, 60) : c;
    }
    void Box(double x1, double y1, double x2, double y2, double rad, TColor color) {
        QPainter& p = surface.Canvas();
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(color));
        const QRect box(QPoint(W(x1), W(y1)), QPoint(W(x2) - 1, W(y2) - 1));
        if (rad > 0) p.drawRoundedRect(box, W(rad), W(rad));
        else p.drawRect(box);
    }
    void Polygon(std::initializer_list<double> pts, TColor color) {
        QVector<QPoint> points;
        for (auto it = pts.begin(); it != pts.end(); it += 2) points.append(QPoint(W(*it), W(*(it + 1))));
        QPainter& p = surface.Canvas();
        p.setPen(Qt::NoPen);
        p.setBrush(ToQColor(color));
        p.drawPolygon(points.constData(), int(points.size()));
    }
    void Line(double x1, double y1, double x2, double y2, double width, TColor color) {
        surface.Line({x1 * s, x2 * s}, {y1 * s, y2 * s}, color, width * s);
    }
    void Dot(double cx, double cy, double rad, TColor color) { surface.Dot(cx * s, cy * s, rad * s, color); }
};

}  // namespace

void DrawDriveIcon(TCanvas& canvas, const TRect& r, int kind, TColor back, bool disabled) {
    const int side = std::min(r.Width(), r.Height());
    if (side < 8) return;
    TMdSurface surface(side, side, ColorToRGB(back));
    IconPainter icon{surface, side / 16.0, ColorToRGB(back), disabled};
    auto fixedDisk = [&] {
        icon.Box(1, 4, 15, 12.6, 2, icon.Color(91, 102, 115));
        icon.Box(1, 4, 15, 9.8, 2, icon.Color(137, 150, 165));
        icon.Line(2.8, 5.3, 13.2, 5.3, 0.9, icon.Color(178, 189, 201));
        icon.Line(3, 11.2, 7.2, 11.2, 1.1, icon.Color(170, 181, 194));
        icon.Dot(12.4, 11.2, 0.9, icon.Color(61, 190, 106));
    };
    switch (kind) {
        case 2:
            fixedDisk();
            icon.Dot(11.6, 11.4, 3.7, ColorToRGB(back));
            icon.Dot(11.6, 11.4, 2.8, icon.Color(47, 128, 237));
            icon.Dot(11.6, 11.4, 0.9, icon.Color(255, 255, 255));
            break;
        case 3:
            icon.Dot(8, 8, 6.7, icon.Color(168, 180, 194));
            icon.Dot(8, 8, 6.1, icon.Color(214, 222, 231));
            icon.Polygon({8, 8, 9.9, 2.6, 12.4, 4.0, 13.7, 6.4}, icon.Color(160, 205, 245));
            icon.Dot(8, 8, 2.2, icon.Color(168, 180, 194));
            icon.Dot(8, 8, 1.4, ColorToRGB(back));
            break;
        case 0:
            icon.Box(5.4, 1.2, 10.6, 6.8, 0.7, icon.Color(176, 186, 198));
            icon.Dot(7.1, 3.4, 0.6, icon.Color(92, 102, 115));
            icon.Dot(8.9, 3.4, 0.6, icon.Color(92, 102, 115));
            icon.Box(4, 6.2, 12, 14.8, 1.8, icon.Color(66, 133, 224));
            icon.Line(5.4, 8.2, 5.4, 13, 1.0, icon.Color(132, 178, 240));
            icon.Dot(8, 12.4, 0.9, icon.Color(40, 94, 170));
            break;
        case 4:
            for (int i = 0; i <= 4; ++i) {
                const double x = 2.7 + 2.5 * i;
                icon.Box(x, 2.2, x + 1.3, 5, 0.3, icon.Color(201, 169, 74));
                icon.Box(x, 11, x + 1.3, 13.8, 0.3, icon.Color(201, 169, 74));
            }
            icon.Box(1.2, 4.2, 14.8, 11.8, 1.2, icon.Color(47, 155, 140));
            icon.Box(4.4, 5.9, 11.6, 10.1, 0.8, icon.Color(31, 112, 100));
            break;
        default:
            fixedDisk();
            break;
    }
    surface.Commit(canvas, r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2);
}

void DrawFolderIcon(TCanvas& canvas, const TRect& r, int kind, TColor back, bool disabled) {
    const int side = std::min(r.Width(), r.Height());
    if (side < 8) return;
    TMdSurface surface(side, side, ColorToRGB(back));
    IconPainter icon{surface, side / 16.0, ColorToRGB(back), disabled};
    TColor dark, light;
    if (kind == 2) {
        dark = icon.Color(212, 142, 32);
        light = icon.Color(255, 224, 128);
    } else if (kind == 1) {
        dark = icon.Color(226, 160, 48);
        light = icon.Color(250, 208, 100);
    } else {
        dark = icon.Color(226, 160, 48);
        light = icon.Color(247, 201, 92);
    }
    icon.Box(1, 2.6, 7, 6, 1.0, dark);
    if (kind == 1 || kind == 2) {
        icon.Box(1, 3.8, 13, 12.8, 1.6, dark);
        icon.Polygon({3.4, 6.8, 15.6, 6.8, 13.4, 13.8, 1.2, 13.8}, light);
    } else {
        icon.Box(1, 3.8, 15, 13.6, 1.6, dark);
        icon.Box(1, 6, 15, 13.6, 1.6, light);
    }
    surface.Commit(canvas, r.Left + (r.Width() - side) / 2, r.Top + (r.Height() - side) / 2);
}

void FillModernRoundRect(TCanvas& canvas, const TRect& r, TColor back, TColor fill, TColor border, int radius) {
    const int w = r.Width(), h = r.Height();
    if (w <= 3 || h <= 3) return;
    const int rad = std::min({ModernRadius(radius), w / 2, h / 2});
    TMdSurface surface(w, h, back);
    surface.Fill(TRect(0, 0, w, h), rad, ButtonCorners, fill);
    if (border != clNone && border != fill) surface.Stroke(TRect(0, 0, w, h), rad, ButtonCorners, border, 1);
    surface.Commit(canvas, r.Left, r.Top);
}

void FillRoundedRect(TCanvas& canvas, const TRect& r, TColor fill, TColor back, int radius) {
    FillModernRoundRect(canvas, r, back, fill, clNone, radius);
}

}  // namespace qox::forms
