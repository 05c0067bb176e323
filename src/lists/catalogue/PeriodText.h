// The period caption of a list ("Ian ... Mar 2024", "1 ... 31 Ian 2024"), which definitions
// store in CeAmSelectat, and its three forms of input: two date texts of a dialog's edits, two
// year-month records, or two positions in a combo of the months of the work year. Captions
// never fail towards the caller: "?" for an empty or invalid first date.
#pragma once

#include "framework/session/ConstGlobals.h"

#include <QString>

namespace qox::lists::catalogue {

using session::TAnLuna;

// "??", "Ian" ... "Dec" by month number; empty outside 0 to 12.
QString MonthAbbreviation(int month);

// A year or month of 0 is not given: the first year and month fall back on the defaults, the
// last year on the first. Days below 1 and months outside 1 to 12 are not written.
QString FormatPeriodText(int defaultYear, int defaultMonth, int firstDay, int firstMonth,
                         int firstYear, int lastDay, int lastMonth, int lastYear);
// Two dates as the program writes them ("dd.mm.yyyy"); an empty last date takes the first.
QString FormatPeriodTextFromStr(const QString& first, const QString& last);
QString FormatPeriodTextFromDates(const TAnLuna& first, const TAnLuna& last);
// Positions in the month combo of the work year, which starts with the company's initial month
// in its initial year and with January otherwise; a last position of 0 takes the first.
QString FormatPeriodTextFromMonths(int firstPosition, int lastPosition);

}  // namespace qox::lists::catalogue
