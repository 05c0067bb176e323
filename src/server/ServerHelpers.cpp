#include "server/ServerHelpers.h"

#include "platform/rtl/FormatSettings.h"

#include <QCoreApplication>

namespace qox::server {

QString TrimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start].unicode() <= 32) ++start;
    while (end > start && text[end - 1].unicode() <= 32) --end;
    return text.mid(start, end - start);
}

QString UpperFirst(const QString& text) {
    if (text.isEmpty()) return text;
    const QChar first = text[0];
    if (first >= QLatin1Char('a') && first <= QLatin1Char('z'))
        return QChar(first.unicode() - 32) + text.mid(1);
    return text;
}

namespace {
QString asciiUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    return out;
}
}  // namespace

bool IsDataColumn(const QString& columnName, const QString& hiddenList) {
    const QString name = asciiUpper(columnName);
    if (hiddenList.contains(QLatin1Char(',') + name + QLatin1Char(','))) return false;
    static const QStringList technical{"MAILTO", "SMSTO", "TASKTO", "MESSTO", "REZULTAT"};
    return !technical.contains(name);
}

int DarkenColor(int color, int divisor) {
    auto darken = [divisor](int c) { return std::max(0, int(c - double(c) / divisor)); };
    const int r = darken(color & 0xFF), g = darken((color >> 8) & 0xFF),
              b = darken((color >> 16) & 0xFF);
    return r | (g << 8) | (b << 16);
}

QString ColorToRGBText(int color, int row, bool striped, bool parity) {
    if (striped && row != -1 && ((row % 2 != 0) != parity)) color = DarkenColor(color, 20);
    return QStringLiteral("rgb(%1,%2,%3)")
        .arg(color & 0xFF)
        .arg((color >> 8) & 0xFF)
        .arg((color >> 16) & 0xFF);
}

QString StripGuidChars(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char('-')).remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return out;
}

void SetServerFormats() {
    rtl::FormatSettings settings = rtl::CurrentFormatSettings();
    settings.DateSeparator = QLatin1Char('.');
    settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    settings.ThousandSeparator = QLatin1Char('.');
    settings.ShortTimeFormat = QStringLiteral("hh:nn:ss");
    settings.DecimalSeparator = QLatin1Char(',');
    rtl::SetFormatSettings(settings);
}

QString ServerExeFileName() {
    return QCoreApplication::applicationFilePath().left(259);
}

}  // namespace qox::server
