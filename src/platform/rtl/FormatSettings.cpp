#include "platform/rtl/FormatSettings.h"

#include <mutex>

namespace qox::rtl {

namespace {

QStringList Names(const char* joined) {
    return QString::fromUtf8(joined).split(QLatin1Char('|'));
}

std::mutex settingsMutex;

FormatSettings& Current() {
    static FormatSettings settings = ServerFormatSettings();
    return settings;
}

}  // namespace

FormatSettings::FormatSettings()
    : ShortMonthNames(Names("ian.|feb.|mar.|apr.|mai|iun.|iul.|aug.|sept.|oct.|nov.|dec.")),
      LongMonthNames(Names("ianuarie|februarie|martie|aprilie|mai|iunie|iulie|august|septembrie|"
                           "octombrie|noiembrie|decembrie")),
      ShortDayNames(Names("dum.|lun.|mar.|mie.|joi|vin.|sâm.")),
      LongDayNames(Names("duminică|luni|marți|miercuri|joi|vineri|sâmbătă")) {}

FormatSettings ServerFormatSettings() {
    return FormatSettings();
}

FormatSettings InvariantFormatSettings() {
    FormatSettings settings;
    settings.DecimalSeparator = QLatin1Char('.');
    settings.ThousandSeparator = QLatin1Char(',');
    settings.DateSeparator = QLatin1Char('/');
    settings.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    settings.LongDateFormat = QStringLiteral("dddd, dd mmmm yyyy");
    settings.ShortMonthNames = Names("Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec");
    settings.LongMonthNames = Names(
        "January|February|March|April|May|June|July|August|September|October|November|December");
    settings.ShortDayNames = Names("Sun|Mon|Tue|Wed|Thu|Fri|Sat");
    settings.LongDayNames = Names("Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday");
    return settings;
}

FormatSettings CurrentFormatSettings() {
    std::lock_guard lock(settingsMutex);
    return Current();
}

void SetFormatSettings(const FormatSettings& settings) {
    std::lock_guard lock(settingsMutex);
    Current() = settings;
}

}  // namespace qox::rtl
