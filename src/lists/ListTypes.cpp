#include "lists/ListTypes.h"

#include <QColor>
#include <cmath>

namespace qox::lists {

int LineWidth(TLineStyle style) {
    switch (style) {
        case TLineStyle::lsSimple:
            return 1;
        case TLineStyle::lsDouble:
            return 3;
        default:
            return 0;
    }
}

TLineStyle LineStyleFromInt(int value) {
    if (value == 1) return TLineStyle::lsSimple;
    if (value == 2) return TLineStyle::lsDouble;
    return TLineStyle::lsNone;
}

TAlignment AlignmentFromInt(int value) {
    if (value == 1) return TAlignment::taRightJustify;
    if (value == 2) return TAlignment::taCenter;
    return TAlignment::taLeftJustify;
}

TColor DarkenColor(TColor color, int divisor) {
    auto channel = [divisor](int c) { return qMax(0, int(c - double(c) / divisor)); };
    return MakeColor(channel(RedOf(color)), channel(GreenOf(color)), channel(BlueOf(color)));
}

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

// The run-time's own colour names (also accepted without their "cl" prefix).
constexpr NamedColor kRuntimeColors[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080}, {"clGreen", 0x008000},
    {"clOlive", 0x008080},  {"clNavy", 0x800000},   {"clPurple", 0x800080},
    {"clTeal", 0x808000},   {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},  {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},  {"clMedGray", 0xA4A0A0},
};

}  // namespace

TColor ColorFromName(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith('$')) {
        bool ok = false;
        uint v = t.mid(1).toUInt(&ok, 16);
        return ok ? TColor(v) : clWhite;
    }
    for (const auto& c : kRuntimeColors) {
        QString name = QString::fromLatin1(c.name);
        if (t.compare(name, Qt::CaseInsensitive) == 0 ||
            t.compare(name.mid(2), Qt::CaseInsensitive) == 0)
            return c.color;
    }
    // Beyond those, the named colours of the SVG standard (words only).
    if (!t.isEmpty() && t.front().isLetter() && QColor::isValidColorName(t)) {
        QColor q = QColor::fromString(t);
        return MakeColor(q.red(), q.green(), q.blue());
    }
    return clWhite;
}

int GroupRowLevel(qint64 nrcrt, int groupCount) {
    qint64 a = IsHeaderRow(nrcrt) ? HeaderBound - nrcrt : nrcrt - FooterBound;
    if (a < 0) return 0;
    int n = int(std::lround(std::log2(float(a) + 1.0f)));
    return groupCount - n - 1;
}

}  // namespace qox::lists
