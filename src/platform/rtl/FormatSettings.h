// Process-wide format settings read by every formatting and parsing of numbers and dates
// (log lines, SQL literals, exports). They start as the server's values (decimal ",",
// thousands ".", date "dd/mm/yyyy" with "." as date separator, time "hh:nn:ss"); start-up sets
// them once more. Readers take a copy, so a change never tears a value in use.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

namespace qox::rtl {

struct FormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('.');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dd mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn:ss");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames;  // 12 names, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames;  // 7 names, Sunday first
    QStringList LongDayNames;
    // Two-digit years fall within this many years before the current year and the rest after.
    int TwoDigitYearCenturyWindow = 50;

    FormatSettings();
};

// The values the server fixes at start-up (Romanian month and day names).
FormatSettings ServerFormatSettings();
// Decimal ".", thousands ",", date "mm/dd/yyyy" with "/", time "hh:nn:ss", English names.
FormatSettings InvariantFormatSettings();

// A copy of the process-wide settings.
FormatSettings CurrentFormatSettings();
void SetFormatSettings(const FormatSettings& settings);

}  // namespace qox::rtl
