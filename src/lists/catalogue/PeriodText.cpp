#include "lists/catalogue/PeriodText.h"

#include "platform/rtl/DateTimeFormat.h"

#include <QDate>

namespace qox::lists::catalogue {
namespace {

bool Named(int month) {
    return month >= 1 && month <= 12;
}

QString Day(int day, bool blank) {
    if (day < 1) return {};
    return (blank ? QStringLiteral(" ") : QString()) + QString::number(day);
}

QString Month(int month, bool blank) {
    if (!Named(month)) return {};
    return (blank ? QStringLiteral(" ") : QString()) + MonthAbbreviation(month);
}

}  // namespace

QString MonthAbbreviation(int month) {
    static const char* names[] = {"??",  "Ian", "Feb", "Mar", "Apr", "Mai", "Iun",
                                  "Iul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 0 && month <= 12 ? QString::fromLatin1(names[month]) : QString();
}

QString FormatPeriodText(int defaultYear, int defaultMonth, int d1, int m1, int y1, int d2,
                         int m2, int y2) {
    if (y1 == 0) y1 = defaultYear;
    if (m1 == 0) m1 = defaultMonth;
    if (y2 == 0) y2 = y1;
    const QString year1 = ' ' + QString::number(y1);
    const QString year2 = ' ' + QString::number(y2);
    if (y1 == y2) {
        if (m2 == 0) m2 = m1;
        if (m1 == m2) {
            const QString first = Day(d1, false);
            if (d1 == d2) return first + Month(m1, !first.isEmpty()) + year1;
            const QString last = Day(d2, true);
            return first + " ..." + last + Month(m1, true) + year1;
        }
        return Day(d1, true) + Month(m1, d1 >= 1) + " ..." + Day(d2, true) + Month(m2, true) +
               year1;
    }
    return Day(d1, false) + Month(m1, d1 >= 1) + year1 + " ..." + Day(d2, true) +
           Month(m2, true) + year2;
}

QString FormatPeriodTextFromStr(const QString& first, const QString& lastText) {
    if (first.isEmpty()) return QStringLiteral("?");
    const QString last = lastText.isEmpty() ? first : lastText;
    QDate a, b;
    if (!rtl::TryStrToDate(first, a) || !rtl::TryStrToDate(last, b)) return QStringLiteral("?");
    return FormatPeriodText(session::AnLucru, session::LunaLucru, a.day(), a.month(), a.year(),
                            b.day(), b.month(), b.year());
}

QString FormatPeriodTextFromDates(const TAnLuna& first, const TAnLuna& last) {
    return FormatPeriodText(session::AnLucru, session::LunaLucru, 0, first.Luna, first.An, 0,
                            last.Luna, last.An);
}

QString FormatPeriodTextFromMonths(int firstPosition, int lastPosition) {
    const TAnLuna initial = session::LuniSesiune().LunaInitiala;
    const int base = session::AnLucru == initial.An ? initial.Luna : 1;
    const int firstMonth = firstPosition + base;
    const int lastMonth = lastPosition == 0 ? firstMonth : lastPosition + base;
    return FormatPeriodText(session::AnLucru, session::LunaLucru, 0, firstMonth, 0, 0, lastMonth,
                            0);
}

}  // namespace qox::lists::catalogue
