#include "framework/session/RegionalSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <QLocale>
#include <climits>

namespace qox::session {
namespace {

// One answer of the C library's locale of the environment, asked afresh.
QByteArray EnvironmentLocale(nl_item item) {
    const locale_t l = newlocale(LC_ALL_MASK, "", locale_t(nullptr));
    if (l == locale_t(nullptr)) return nl_langinfo(item);  // the C locale's answer
    QByteArray answer(nl_langinfo_l(item, l));
    freelocale(l);
    return answer;
}

QString Grouping(const QByteArray& sizes) {
    QStringList parts;
    for (char size : sizes) {
        if (size <= 0 || size == CHAR_MAX)
            return parts.isEmpty() ? QStringLiteral("0") : parts.join(';');
        parts << QString::number(int(size));
    }
    if (parts.isEmpty()) return QStringLiteral("0");
    return parts.join(';') + QStringLiteral(";0");
}

}  // namespace

TRegionalSettings::TRegionalSettings() {
    const QLocale l = QLocale::system();
    for (int d = 1; d <= 7; ++d) days_.append(l.dayName(d));
    for (int m = 1; m <= 12; ++m) months_.append(l.monthName(m));
}

QString TRegionalSettings::SysLocalLanguageName() const {
    return QLocale::languageToString(QLocale::system().language());
}
QString TRegionalSettings::SysCountryName() const {
    return QLocale::territoryToString(QLocale::system().territory());
}
QString TRegionalSettings::SysAnsiCodePage() const {
    return QString::fromLatin1(EnvironmentLocale(CODESET));
}
QString TRegionalSettings::SysOemCodePage() const { return SysAnsiCodePage(); }
QString TRegionalSettings::SysDateSeparator() const {
    const QString f = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (QChar c : f)
        if (!c.isLetter()) return QString(c);
    return {};
}
QString TRegionalSettings::SysTimeSeparator() const {
    const QString f = QLocale::system().timeFormat(QLocale::ShortFormat);
    for (QChar c : f)
        if (!c.isLetter()) return QString(c);
    return {};
}
QString TRegionalSettings::SysTimeFormat() const {
    return QLocale::system().timeFormat(QLocale::LongFormat);
}
QString TRegionalSettings::SysShortDateFormat() const {
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}
QString TRegionalSettings::SysLongDateFormat() const {
    return QLocale::system().dateFormat(QLocale::LongFormat);
}
QString TRegionalSettings::SysDecimalSeparator() const {
    return QLocale::system().decimalPoint();
}
QString TRegionalSettings::SysThousandSeparator() const {
    return QLocale::system().groupSeparator();
}
QString TRegionalSettings::SysDecimalDigits() const { return QStringLiteral("2"); }
QString TRegionalSettings::SysCurrencySymbol() const {
    return QLocale::system().currencySymbol();
}
QString TRegionalSettings::SysDigitGrouping() const {
    return Grouping(EnvironmentLocale(GROUPING));
}
QString TRegionalSettings::SysCurrencyDecimalSeparator() const {
    return QString::fromUtf8(EnvironmentLocale(MON_DECIMAL_POINT));
}
QString TRegionalSettings::SysCurrencyThousandSeparator() const {
    return QString::fromUtf8(EnvironmentLocale(MON_THOUSANDS_SEP));
}
QString TRegionalSettings::SysCurrencyDecimalDigits() const {
    const QByteArray digits = EnvironmentLocale(FRAC_DIGITS);
    // The C locale has none (CHAR_MAX or -1): the usual two.
    if (digits.isEmpty() || digits[0] < 0 || digits[0] == CHAR_MAX) return QStringLiteral("2");
    return QString::number(int(digits[0]));
}
int TRegionalSettings::SysLanguageId() const { return int(QLocale::system().language()); }
int TRegionalSettings::SysCountryCode() const { return int(QLocale::system().territory()); }

}  // namespace qox::session
