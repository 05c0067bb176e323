#include "platform/gui/Color.h"

#include <array>

namespace qox::gui {

namespace {

// The display elements' colours of the desktop the suite was drawn for, by element index.
constexpr std::array<TColor, 31> systemColors = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240),
};

}  // namespace

TColor ColorToRGB(TColor c) {
    if (!IsSystemColor(c)) return c;
    const unsigned index = unsigned(c) & 0xFFu;
    return index < systemColors.size() ? systemColors[index] : clBlack;
}

QColor ToQColor(TColor c) {
    if (c == clNone) return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(c == clDefault ? clBtnFace : c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

std::optional<TColor> ParseColorText(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1Char('#'))) {
        if (t.size() != 7) return std::nullopt;
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return RGB(int(v >> 16), int(v >> 8), int(v));
    }
    if (t.startsWith(QLatin1Char('$'))) {
        const uint v = t.mid(1).toUInt(&ok, 16);
        return ok && t.size() > 1 ? std::optional<TColor>(TColor(v)) : std::nullopt;
    }
    const int v = t.toInt(&ok);
    return ok ? std::optional<TColor>(v) : std::nullopt;
}

QString ColorToHtml(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return QStringLiteral("#%1%2%3")
        .arg(GetRValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetGValue(rgb), 2, 16, QLatin1Char('0'))
        .arg(GetBValue(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace qox::gui
