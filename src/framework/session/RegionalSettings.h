// The workstation's regional settings as the operating system's locale gives them (the system
// locale of the process): separators, formats, currency and the names of days and months.
// The text properties are read again at every call; the names once, at construction. The
// code pages and the currency's separators, digits and grouping come from the C library's
// locale of the environment (LC_ALL, LC_MONETARY, LANG): the code pages are its character
// set's name, the grouping the group sizes as "3;0" (a final 0: the last size repeats).
#pragma once

#include <QString>
#include <QStringList>

namespace qox::session {

class TRegionalSettings {
public:
    TRegionalSettings();

    QString SysLocalLanguageName() const;
    QString SysCountryName() const;
    QString SysAnsiCodePage() const;
    QString SysOemCodePage() const;
    QString SysDateSeparator() const;
    QString SysTimeSeparator() const;
    QString SysTimeFormat() const;
    QString SysShortDateFormat() const;
    QString SysLongDateFormat() const;
    QString SysDecimalSeparator() const;
    QString SysThousandSeparator() const;
    QString SysDecimalDigits() const;
    QString SysDigitGrouping() const;
    QString SysCurrencySymbol() const;
    QString SysCurrencyDecimalSeparator() const;
    QString SysCurrencyThousandSeparator() const;
    QString SysCurrencyDecimalDigits() const;
    int SysLanguageId() const;   // the language's number in the locale database
    int SysCountryCode() const;  // the territory's number in the locale database
    const QStringList& SysDayNames() const { return days_; }      // Monday first
    const QStringList& SysMonthNames() const { return months_; }  // January first

private:
    QStringList days_;
    QStringList months_;
};

}  // namespace qox::session
