#include "framework/ui/ModernDraw.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/ui/Perf.h"
#include "platform/rtl/IniFile.h"

namespace qox::forms {

using namespace gui;

TColor BlendColor(TColor c1, TColor c2, int pct) {
    return MixColors(c1, c2, std::clamp(pct, 0, 100));
}

TColor MixColors(TColor c1, TColor c2, int pct) {
    const TColor a = ColorToRGB(c1);
    const TColor b = ColorToRGB(c2);
    auto mix = [pct](int x, int y) { return x + (y - x) * pct / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
               mix(GetBValue(a), GetBValue(b)));
}

TColor TintColor(TColor c, int pct) {
    return BlendColor(c, clWhite, pct);
}

TColor ShadeColor(TColor c, int pct) {
    return BlendColor(c, clBlack, pct);
}

int ColorBrightness(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return (GetRValue(rgb) * 299 + GetGValue(rgb) * 587 + GetBValue(rgb) * 114) / 1000;
}

TColor ContrastTextColor(TColor c) {
    return ColorBrightness(c) < 141 ? clWhite : RGB(34, 34, 34);
}

bool ColorsNear(TColor c1, TColor c2, int tol) {
    const TColor a = ColorToRGB(c1);
    const TColor b = ColorToRGB(c2);
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b)) <=
           tol;
}

TModernTokens& Tokens() {
    static TModernTokens tokens;
    return tokens;
}

bool IsShadedLook() {
    return Tokens().THEME == 1;
}

bool IsModernRaisedStyle() {
    return Tokens().THEME == 1;
}

int ResolveRadius(int r) {
    const TModernTokens& t = Tokens();
    switch (r) {
        case -1: r = t.RAD_FIELD; break;
        case -2: r = t.RAD_PANEL; break;
        case -3: r = t.RAD_BTN; break;
        case -4: r = t.RAD_BTN_SMALL; break;
        case -5: r = t.RAD_TAB; break;
        case -6: r = t.RAD_WINDOW; break;
        default: break;
    }
    return std::max(r, 0);
}

namespace {

struct TMdTokDef {
    const char* Key;
    int TModernTokens::*Member;
    int Lo;
    int Hi;
};

// The registry of the named tokens with their ranges.
const std::vector<TMdTokDef>& Registry() {
    using T = TModernTokens;
    static const std::vector<TMdTokDef> registry = {
        {"RAD_FIELD", &T::RAD_FIELD, 0, 24},
        {"RAD_PANEL", &T::RAD_PANEL, 0, 24},
        {"RAD_BTN", &T::RAD_BTN, 0, 24},
        {"RAD_BTN_SMALL", &T::RAD_BTN_SMALL, 0, 24},
        {"RAD_TAB", &T::RAD_TAB, 0, 24},
        {"RAD_WINDOW", &T::RAD_WINDOW, 0, 24},
        {"FRAME_NEUTRAL", &T::FRAME_NEUTRAL, 0, 100},
        {"FRAME_HOVER", &T::FRAME_HOVER, 0, 100},
        {"FRAME_FOCUS", &T::FRAME_FOCUS, 0, 100},
        {"FRAME_DISABLED", &T::FRAME_DISABLED, 0, 100},
        {"FRAME_PANEL", &T::FRAME_PANEL, 0, 100},
        {"FRAME_PANEL_LOWERED", &T::FRAME_PANEL_LOWERED, 0, 100},
        {"BTN_GHOST_NORMAL", &T::BTN_GHOST_NORMAL, 0, 100},
        {"BTN_GHOST_HOVER", &T::BTN_GHOST_HOVER, 0, 100},
        {"BTN_GHOST_DOWN", &T::BTN_GHOST_DOWN, 0, 100},
        {"BTN_GHOST_DISABLED", &T::BTN_GHOST_DISABLED, 0, 100},
        {"BTN_GHOST_EDGE", &T::BTN_GHOST_EDGE, 0, 100},
        {"BTN_HOVER_ON_DARK", &T::BTN_HOVER_ON_DARK, 0, 100},
        {"BTN_HOVER_ON_LIGHT", &T::BTN_HOVER_ON_LIGHT, 0, 100},
        {"BTN_DOWN", &T::BTN_DOWN, 0, 100},
        {"BTN_DISABLED", &T::BTN_DISABLED, 0, 100},
        {"BTN_EDGE", &T::BTN_EDGE, 0, 100},
        {"BTN_FOCUS", &T::BTN_FOCUS, 0, 100},
        {"TAB_INACTIVE", &T::TAB_INACTIVE, 0, 100},
        {"TAB_HOT", &T::TAB_HOT, 0, 100},
        {"TAB_DISABLED", &T::TAB_DISABLED, 0, 100},
        {"TAB_EDGE", &T::TAB_EDGE, 0, 100},
        {"TAB_ACTIVE_EDGE", &T::TAB_ACTIVE_EDGE, 0, 100},
        {"TAB_PAGE_EDGE", &T::TAB_PAGE_EDGE, 0, 100},
        {"BTN_STYLE", &T::BTN_STYLE, 0, 6},
        {"BTN_SUNKEN", &T::BTN_SUNKEN, 0, 180},
    };
    return registry;
}

int RoundHalfEven(double v) {
    return int(std::nearbyint(v));
}

QPolygon ToPolygon(const QVector<QPoint>& points) {
    return QPolygon(points);
}

}  // namespace

bool LoadDesignTokens(const QString& fileName) {
    if (fileName.isEmpty() || !QFile::exists(fileName)) return false;
    const rtl::IniFile ini(fileName);
    TModernTokens& t = Tokens();
    for (const TMdTokDef& def : Registry()) {
        const int value = ini.ReadInteger(QStringLiteral("TOKENS"), QString::fromLatin1(def.Key), t.*def.Member);
        t.*def.Member = std::clamp(value, def.Lo, def.Hi);
    }
    const int theme = ini.ReadInteger(QStringLiteral("TOKENS"), QStringLiteral("THEME"), t.THEME);
    if (theme == 0 || theme == 1) t.THEME = theme;
    return true;
}

void LoadModernTokens(const QString& fileName) {
    if (!QFile::exists(fileName)) return;
    Tokens() = TModernTokens();
    LoadDesignTokens(fileName);
}

TMdSurface::TMdSurface(int width, int height, TColor back)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), big_(4 * w_, 4 * h_, QImage::Format_RGB32) {
    const std::int64_t start = PerfBegin();
    big_.fill(ToQColor(ColorToRGB(back)));
    painter_.begin(&big_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    PerfEnd(QStringLiteral("md.Surface.Create"), start);
}

QVector<QPoint> TMdSurface::Path(const TRect& r, int rad, TMdCorners corners, int inset) const {
    int radius = std::max(4 * rad - inset, 0);
    const int l = 4 * r.Left + inset;
    const int t = 4 * r.Top + inset;
    const int rt = 4 * r.Right - inset;
    const int b = 4 * r.Bottom - inset;
    const int m = std::min((rt - l) / 2, (b - t) / 2);
    if (m < radius) radius = m;
    if (m < 0) radius = 0;
    const int n = radius / 8 + 6;
    QVector<QPoint> points;
    points.reserve((radius / 8) * 4 + 32);
    auto arc = [&](int cx, int cy, double from) {
        for (int k = 0; k <= n; ++k) {
            const double a = from + k * (std::numbers::pi / 2) / n;
            points.append(QPoint(cx + RoundHalfEven(radius * std::cos(a)), cy + RoundHalfEven(radius * std::sin(a))));
        }
    };
    const double pi = std::numbers::pi;
    if ((corners & mdTL) && radius > 0) arc(l + radius, t + radius, pi);
    else points.append(QPoint(l, t));
    if ((corners & mdTR) && radius > 0) arc(rt - radius, t + radius, 3 * pi / 2);
    else points.append(QPoint(rt, t));
    if ((corners & mdBR) && radius > 0) arc(rt - radius, b - radius, 0);
    else points.append(QPoint(rt, b));
    if ((corners & mdBL) && radius > 0) arc(l + radius, b - radius, pi / 2);
    else points.append(QPoint(l, b));
    return points;
}

void TMdSurface::Fill(const TRect& r, int rad, TMdCorners corners, TColor color, int inset) {
    const QVector<QPoint> path = Path(r, rad, corners, inset);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(ColorToRGB(color)));
    painter_.drawPolygon(path.constData(), int(path.size()), Qt::WindingFill);
}

void TMdSurface::Stroke(const TRect& r, int rad, TMdCorners corners, TColor color, double widthPx) {
    const QVector<QPoint> outer = Path(r, rad, corners, 0);
    const QVector<QPoint> inner = Path(r, rad, corners, int(4 * std::max(widthPx, 1.0)));
    if (outer.size() < 3 || inner.size() < 3) return;
    const QRegion ring = QRegion(ToPolygon(outer), Qt::WindingFill).subtracted(QRegion(ToPolygon(inner), Qt::WindingFill));
    painter_.save();
    painter_.setClipRegion(ring, Qt::IntersectClip);
    painter_.fillRect(ring.boundingRect(), ToQColor(ColorToRGB(color)));
    painter_.restore();
}

void TMdSurface::StrokeTab(const TRect& r, int rad, TColor color, double widthPx) {
    const QVector<QPoint> path = Path(r, rad, TabCorners, int(4 * widthPx) / 2);
    if (path.size() <= 3) return;
    QPen pen(ToQColor(ColorToRGB(color)));
    pen.setWidthF(4 * widthPx);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QVector<QPoint> open;
    open.append(path.last());
    for (int i = 0; i < path.size() - 1; ++i) open.append(path[i]);
    painter_.drawPolyline(open.constData(), int(open.size()));
}

void TMdSurface::Clip(const TRect& r, int rad, TMdCorners corners) {
    painter_.setClipRegion(QRegion(ToPolygon(Path(r, rad, corners, 0)), Qt::WindingFill));
}

void TMdSurface::Unclip() {
    painter_.setClipping(false);
}

void TMdSurface::Gradient(const TRect& r, int rad, TMdCorners corners, TColor top, TColor bottom, int gloss) {
    Clip(r, rad, corners);
    const int h = std::max(4 * r.Height(), 1);
    for (int y = 4 * r.Top; y < 4 * r.Bottom; ++y) {
        TColor c = BlendColor(top, bottom, (y - 4 * r.Top) * 100 / h);
        if (gloss > 0 && y < 4 * r.Top + h / 2) c = TintColor(c, gloss);
        painter_.fillRect(QRect(4 * r.Left, y, 4 * r.Width(), 1), ToQColor(c));
    }
    Unclip();
}

void TMdSurface::Line(const QVector<double>& xs, const QVector<double>& ys, TColor color, double widthPx) {
    if (xs.size() < 2 || ys.size() < xs.size()) return;
    QPen pen(ToQColor(ColorToRGB(color)));
    pen.setWidth(std::max(int(std::lround(4 * widthPx)), 1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QVector<QPoint> points;
    for (int i = 0; i < xs.size(); ++i) points.append(QPoint(int(std::lround(4 * xs[i])), int(std::lround(4 * ys[i]))));
    painter_.drawPolyline(points.constData(), int(points.size()));
}

void TMdSurface::Dot(double cx, double cy, double radius, TColor color) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ToQColor(ColorToRGB(color)));
    const QRect box(QPoint(int(std::lround(4 * (cx - radius))), int(std::lround(4 * (cy - radius)))),
                    QPoint(int(std::lround(4 * (cx + radius))) - 1, int(std::lround(4 * (cy + radius))) - 1));
    painter_.drawEllipse(box);
}

void TMdSurface::Grab(const TBitmap& source, int x, int y) {
    if (source.isNull()) return;
    const QImage part = source.copy(x, y, w_, h_).convertToFormat(QImage::Format_RGB32);
    painter_.save();
    painter_.setClipping(false);
    painter_.drawImage(QRect(0, 0, 4 * w_, 4 * h_), part.scaled(4 * w_, 4 * h_, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    painter_.restore();
}

void TMdSurface::Grab(TCanvas& source, int x, int y) {
    if (source.Image()) Grab(*source.Image(), x, y);
}

TBitmap TMdSurface::Result() {
    const std::int64_t start = PerfBegin();
    TBitmap reduced = gui::BoxReduce(big_, 4);
    PerfEnd(QStringLiteral("md.Surface.Commit"), start);
    return reduced;
}

void TMdSurface::Commit(TCanvas& dest, int x, int y) {
    dest.Draw(x, y, Result());
}

}  // namespace qox::forms
