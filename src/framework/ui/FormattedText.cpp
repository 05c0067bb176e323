#include "framework/ui/FormattedText.h"

#include <QFontMetrics>
#include <optional>

#include "framework/ui/ColorNames.h"

namespace qox::forms {

namespace {

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads the decimal digits at pos; none gives 0 (and `any` false).
int ReadNumber(const QString& text, qsizetype& pos, bool& any) {
    int value = 0;
    any = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        value = std::min(value * 10 + (text[pos].unicode() - '0'), 1000000);
        ++pos;
        any = true;
    }
    return value;
}

void SetStyle(gui::TFont& font, bool bold, bool italic, bool underline, bool strike) {
    font.Bold = bold;
    font.Italic = italic;
    font.Underline = underline;
    font.StrikeOut = strike;
}

const gui::TColor FmtColors[37] = {
    gui::clBlack, gui::clMaroon, gui::clGreen,  gui::clOlive, gui::clNavy,    gui::clPurple,
    gui::clTeal,  gui::clGray,   gui::clSilver, gui::clRed,   gui::clLime,    gui::clYellow,
    gui::clBlue,  gui::clFuchsia, gui::clAqua,  gui::clWhite,
    gui::SystemColor(0),  gui::SystemColor(1),  gui::SystemColor(2),  gui::SystemColor(3),
    gui::SystemColor(4),  gui::SystemColor(5),  gui::SystemColor(6),  gui::SystemColor(7),
    gui::SystemColor(8),  gui::SystemColor(9),  gui::SystemColor(10), gui::SystemColor(11),
    gui::SystemColor(12), gui::SystemColor(13), gui::SystemColor(14), gui::SystemColor(15),
    gui::SystemColor(16), gui::SystemColor(17), gui::SystemColor(18), gui::SystemColor(19),
    gui::SystemColor(20),
};

}  // namespace

std::optional<gui::TColor> FmtLabelColor(int n) {
    if (n < 0 || n > 36) return std::nullopt;
    return FmtColors[n];
}

TFmtText ParseActiveLabelText(const QString& caption, const gui::TFont& baseFont) {
    TFmtText layout;
    gui::TFont font = baseFont;
    bool shadow = false;
    bool blinking = false;
    int row = 0;
    int word = 0;
    QString current;
    auto addWord = [&](const QString& text, const gui::TFont& f, bool s, bool b) {
        if (layout.Rows.empty()) layout.Rows.emplace_back();
        layout.Rows.back().Runs.push_back({text, f, s, b});
    };
    const auto isTag = [](QChar c) {
        return c == QChar(13) || c == QLatin1Char('$') || c == QLatin1Char('%') || c == QLatin1Char('&') ||
               c == QLatin1Char('@') || c == QLatin1Char('^') || c == QLatin1Char('~');
    };
    qsizetype p = 0;
    const qsizetype last = caption.size() - 1;
    while (p < caption.size()) {
        const QChar ch = caption[p];
        if (isTag(ch) && p < last) {
            if (ch == QChar(13) && current.isEmpty()) current = QStringLiteral(" ");
            if (!current.isEmpty()) {
                addWord(current, font, shadow, blinking);
                current.clear();
                ++word;
            }
            switch (ch.unicode()) {
                case 13:
                    layout.Rows.emplace_back();
                    addWord(QStringLiteral(" "), font, false, false);
                    word = 0;
                    ++row;
                    ++p;
                    break;
                case '$': {
                    const QChar next = caption[p + 1];
                    if (next == QLatin1Char('1'))
                        font.Bold = true;
                    else if (next == QLatin1Char('2'))
                        font.Italic = true;
                    else if (next == QLatin1Char('3'))
                        font.Underline = true;
                    else if (next == QLatin1Char('4'))
                        font.StrikeOut = true;
                    else
                        SetStyle(font, false, false, false, false);
                    p += 2;
                    break;
                }
                case '%':
                    shadow = !shadow;
                    ++p;
                    break;
                case '&':
                    layout.ShortcutRow = row;
                    layout.ShortcutWord = word;
                    ++p;
                    break;
                case '@': {
                    ++p;
                    bool any = false;
                    const int n = ReadNumber(caption, p, any);
                    if (n <= 204) font.Color = NamedColor(n).Value;
                    break;
                }
                case '^': {
                    ++p;
                    if (p < caption.size() && IsDigit(caption[p])) {
                        bool any = false;
                        font.SetSize(ReadNumber(caption, p, any));
                    }
                    break;
                }
                default:  // '~'
                    blinking = !blinking;
                    ++p;
                    break;
            }
            continue;
        }
        if (ch == QLatin1Char('\\')) {
            ++p;
            if (p < caption.size()) current.append(caption[p]);
        } else {
            current.append(ch);
        }
        ++p;
    }
    if (!current.isEmpty()) addWord(current, font, shadow, blinking);
    return layout;
}

TFmtText ParseFmtLabelText(const QString& caption, const gui::TFont& baseFont) {
    TFmtText layout;
    gui::TFont font = baseFont;
    bool shadow = false;
    layout.Rows.emplace_back();
    layout.Rows.back().Runs.push_back({QString(), font, false, false});
    const auto segment = [&]() -> TFmtRun& { return layout.Rows.back().Runs.back(); };
    const auto startSegment = [&] { layout.Rows.back().Runs.push_back({QString(), font, shadow, false}); };
    qsizetype p = 0;
    while (p < caption.size()) {
        const QChar ch = caption[p];
        if (ch == QChar(13)) {
            layout.Rows.emplace_back();
            layout.Rows.back().Runs.push_back({QString(), font, shadow, false});
            ++p;
            continue;
        }
        if (ch == QLatin1Char('\\')) {
            const bool escapes = p + 1 < caption.size() &&
                                 QStringLiteral("$%&@").contains(caption[p + 1]);
            segment().Text.append(escapes ? caption[p + 1] : ch);
            p += escapes ? 2 : 1;
            continue;
        }
        if (ch == QLatin1Char('$') || ch == QLatin1Char('&') || ch == QLatin1Char('@')) {
            qsizetype q = p + 1;
            bool any = false;
            const int n = ReadNumber(caption, q, any);
            if (!any) {  // without a number the tag does nothing
                ++p;
                continue;
            }
            p = q;
            if (ch == QLatin1Char('$')) {
                if (n >= 0 && n <= 3) {
                    font.Italic = n == 1 || n == 3;
                    font.Bold = n == 2 || n == 3;
                }
            } else if (ch == QLatin1Char('&')) {
                font.SetSize(n);
            } else if (const auto color = FmtLabelColor(n)) {
                font.Color = *color;
            }
            if (!segment().Text.isEmpty())
                startSegment();
            else
                segment().Font = font;
            continue;
        }
        if (ch == QLatin1Char('%')) {
            shadow = !shadow;
            if (!segment().Text.isEmpty())
                startSegment();
            else
                segment().Shadow = shadow;
            ++p;
            continue;
        }
        segment().Text.append(ch);
        ++p;
    }
    return layout;
}

void MeasureFmtText(TFmtText& text) {
    text.Height = 0;
    text.Width = 0;
    for (TFmtRow& row : text.Rows) {
        row.MaxAscent = 0;
        row.Height = 0;
        row.Width = 0;
        int overhang = 0;
        for (TFmtRun& run : row.Runs) {
            const QFontMetrics metrics(run.Font.ToQFont());
            run.Width = metrics.horizontalAdvance(run.Text);
            run.Ascent = metrics.ascent();
            run.Height = metrics.height();
            run.PozX = row.Width;
            row.MaxAscent = std::max(row.MaxAscent, run.Ascent);
            row.Height = std::max(row.Height, run.Height);
            row.Width += run.Width;
            overhang = 0;  // Qt fonts report no overhang
        }
        text.Height += row.Height;
        text.Width = std::max(text.Width, row.Width + overhang);
    }
}

}  // namespace qox::forms
