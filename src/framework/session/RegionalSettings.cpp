#include "framework/session/RegionalSettings.h"

#include <QLocale>

namespace qox::session {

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
int TRegionalSettings::SysLanguageId() const { return int(QLocale::system().language()); }
int TRegionalSettings::SysCountryCode() const { return int(QLocale::system().territory()); }

}  // namespace qox::session
