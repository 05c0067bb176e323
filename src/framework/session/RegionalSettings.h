// The workstation's regional settings as the operating system's locale gives them (the system
// locale of the process): separators, formats, currency and the names of days and months.
// The text properties are read again at every call; the names once, at construction.
#pragma once

#include <QString>
#include <QStringList>

namespace qox::session {

class TRegionalSettings {
public:
    TRegionalSettings();

    QString SysLocalLanguageName() const;
    QString SysCountryName() const;
    QString SysDateSeparator() const;
    QString SysTimeSeparator() const;
    QString SysTimeFormat() const;
    QString SysShortDateFormat() const;
    QString SysLongDateFormat() const;
    QString SysDecimalSeparator() const;
    QString SysThousandSeparator() const;
    QString SysDecimalDigits() const;
    QString SysCurrencySymbol() const;
    int SysLanguageId() const;   // the language's number in the locale database
    int SysCountryCode() const;  // the territory's number in the locale database
    const QStringList& SysDayNames() const { return days_; }      // Monday first
    const QStringList& SysMonthNames() const { return months_; }  // January first

private:
    QStringList days_;
    QStringList months_;
};

}  // namespace qox::session
