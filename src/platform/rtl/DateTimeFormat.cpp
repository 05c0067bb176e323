#include "platform/rtl/DateTimeFormat.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"

namespace qox::rtl {

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate SerialBase() {
    return QDate(1899, 12, 30);
}

// Whole days and milliseconds of the day of a serial, rounded to the millisecond.
void DecodeSerial(double serial, qint64& days, qint64& milliseconds) {
    const qint64 total = std::llround(serial * MSecsPerDay);
    days = total / MSecsPerDay;
    milliseconds = std::abs(total % MSecsPerDay);
}

QString Padded(int value, int width) {
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

bool StartsWithAt(const QString& text, int at, const char* what) {
    return text.mid(at, static_cast<int>(qstrlen(what)))
               .compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// Whether an am/pm marker follows in the format, outside quotes: the hours are then 12-hour.
bool TwelveHourAhead(const QString& format, int from) {
    QChar quote;
    for (int i = from; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (StartsWithAt(format, i, "am/pm") || StartsWithAt(format, i, "a/p") ||
                   StartsWithAt(format, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// The case of a marker's first letter decides the case of what is written for it.
QString MarkerCase(const QString& text, QChar first) {
    return first.isUpper() ? text.toUpper() : text.toLower();
}

void Append(QString& out, const QString& format, QDate date, QTime time,
            const FormatSettings& settings, int depth);

void AppendToken(QString& out, const QString& format, int& i, QChar& lastToken, QDate date,
                 QTime time, const FormatSettings& settings, int depth) {
    const QChar starter = format[i];
    QChar token = starter.toUpper();
    int count = 1;
    while (i + count < format.size() && format[i + count] == starter) ++count;
    if (token.isLetter() && token.unicode() < 128) {
        if (token == QLatin1Char('M') && lastToken == QLatin1Char('H')) token = QLatin1Char('N');
        lastToken = token;
    }
    switch (token.unicode()) {
        case 'Y':
            out += count <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
            break;
        case 'M':
            if (count == 1) out += QString::number(date.month());
            if (count == 2) out += Padded(date.month(), 2);
            if (count == 3) out += settings.ShortMonthNames.value(date.month() - 1);
            if (count >= 4) out += settings.LongMonthNames.value(date.month() - 1);
            break;
        case 'D':
            if (count == 1) out += QString::number(date.day());
            if (count == 2) out += Padded(date.day(), 2);
            if (count == 3) out += settings.ShortDayNames.value(date.dayOfWeek() % 7);
            if (count == 4) out += settings.LongDayNames.value(date.dayOfWeek() % 7);
            if (count == 5) Append(out, settings.ShortDateFormat, date, time, settings, depth + 1);
            if (count >= 6) Append(out, settings.LongDateFormat, date, time, settings, depth + 1);
            break;
        case 'H': {
            int hour = time.hour();
            if (TwelveHourAhead(format, i + count)) {
                hour %= 12;
                if (hour == 0) hour = 12;
            }
            out += count == 1 ? QString::number(hour) : Padded(hour, 2);
            break;
        }
        case 'N':
            out += count == 1 ? QString::number(time.minute()) : Padded(time.minute(), 2);
            break;
        case 'S':
            out += count == 1 ? QString::number(time.second()) : Padded(time.second(), 2);
            break;
        case 'Z':
            out += count < 3 ? QString::number(time.msec()) : Padded(time.msec(), 3);
            break;
        case 'T':
            Append(out, count == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat, date, time,
                   settings, depth + 1);
            break;
        case 'C':
            count = 1;
            Append(out, settings.ShortDateFormat, date, time, settings, depth + 1);
            if (time.msecsSinceStartOfDay() != 0) {
                out += QLatin1Char(' ');
                Append(out, settings.LongTimeFormat, date, time, settings, depth + 1);
            }
            break;
        case 'A': {
            const bool pm = time.hour() >= 12;
            count = 1;
            if (StartsWithAt(format, i, "am/pm")) {
                out += MarkerCase(pm ? QStringLiteral("pm") : QStringLiteral("am"), starter);
                count = 5;
            } else if (StartsWithAt(format, i, "a/p")) {
                out += MarkerCase(pm ? QStringLiteral("p") : QStringLiteral("a"), starter);
                count = 3;
            } else if (StartsWithAt(format, i, "ampm")) {
                out += pm ? settings.TimePMString : settings.TimeAMString;
                count = 4;
            } else {
                out += starter;
            }
            break;
        }
        case '/':
            count = 1;
            out += settings.DateSeparator;
            break;
        case ':':
            count = 1;
            out += settings.TimeSeparator;
            break;
        case '"':
        case '\'': {
            const int close = format.indexOf(starter, i + 1);
            const int end = close < 0 ? format.size() : close;
            out += format.mid(i + 1, end - i - 1);
            count = (close < 0 ? format.size() : close + 1) - i;
            break;
        }
        default:
            count = 1;
            out += starter;
    }
    i += count;
}

void Append(QString& out, const QString& format, QDate date, QTime time,
            const FormatSettings& settings, int depth) {
    if (depth > 2) return;  // a setting that names itself ("ddddd" in the short date)
    QChar lastToken;
    for (int i = 0; i < format.size();)
        AppendToken(out, format, i, lastToken, date, time, settings, depth);
}

// A small scanner over a text, for the date and time parsers.
struct Scanner {
    const QString& text;
    int position = 0;

    void SkipBlanks() {
        while (position < text.size() && text[position] == QLatin1Char(' ')) ++position;
    }
    bool Number(int& value, int& digits) {
        SkipBlanks();
        value = 0;
        digits = 0;
        while (position < text.size() && text[position] >= QLatin1Char('0') &&
               text[position] <= QLatin1Char('9') && digits < 9) {
            value = value * 10 + (text[position].unicode() - '0');
            ++position;
            ++digits;
        }
        return digits > 0;
    }
    bool Char(QChar c) {
        SkipBlanks();
        if (position < text.size() && text[position] == c) {
            ++position;
            return true;
        }
        return false;
    }
    bool Word(const QString& word) {
        SkipBlanks();
        if (!word.isEmpty() &&
            text.mid(position, word.size()).compare(word, Qt::CaseInsensitive) == 0) {
            position += word.size();
            return true;
        }
        return false;
    }
    bool AtEnd() {
        SkipBlanks();
        return position >= text.size();
    }
};

int ExpandYear(int year, int digits, const FormatSettings& settings) {
    if (digits > 2) return year;
    const int window = settings.TwoDigitYearCenturyWindow;
    const int currentYear = QDate::currentDate().year();
    int result = year + currentYear / 100 * 100;
    if (window > 0) {
        const int centuryBase = currentYear - window;
        result = year + centuryBase / 100 * 100;
        if (result < centuryBase) result += 100;
    }
    return result;
}

bool ScanDate(Scanner& s, QDate& date, const FormatSettings& settings) {
    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    if (!s.Number(values[0], digits[0]) || !s.Char(settings.DateSeparator) ||
        !s.Number(values[1], digits[1]))
        return false;
    int count = 2;
    const int mark = s.position;
    if (s.Char(settings.DateSeparator)) {
        if (s.Number(values[2], digits[2])) {
            count = 3;
        } else {
            s.position = mark;
        }
    }
    QChar order;
    for (QChar c : settings.ShortDateFormat) {
        const QChar u = c.toUpper();
        if (u == QLatin1Char('D') || u == QLatin1Char('M') || u == QLatin1Char('Y')) {
            order = u;
            break;
        }
    }
    int day = 0, month = 0, year = QDate::currentDate().year(), yearDigits = 4;
    if (order == QLatin1Char('Y')) {
        if (count == 3) {
            year = values[0], yearDigits = digits[0], month = values[1], day = values[2];
        } else {
            month = values[0], day = values[1];
        }
    } else if (order == QLatin1Char('M')) {
        month = values[0], day = values[1];
        if (count == 3) year = values[2], yearDigits = digits[2];
    } else {
        day = values[0], month = values[1];
        if (count == 3) year = values[2], yearDigits = digits[2];
    }
    year = ExpandYear(year, yearDigits, settings);
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)) return false;
    date = QDate(year, month, day);
    return true;
}

bool ScanTime(Scanner& s, QTime& time, const FormatSettings& settings) {
    int hour = 0, minute = 0, second = 0, millisecond = 0, digits = 0;
    if (!s.Number(hour, digits)) return false;
    bool hasMinutes = false;
    if (s.Char(settings.TimeSeparator)) {
        if (!s.Number(minute, digits)) return false;
        hasMinutes = true;
        if (s.Char(settings.TimeSeparator)) {
            if (!s.Number(second, digits)) return false;
            if (s.Char(QLatin1Char('.')) || s.Char(settings.DecimalSeparator)) {
                if (!s.Number(millisecond, digits) || digits > 3) return false;
                while (digits++ < 3) millisecond *= 10;
            }
        }
    }
    int meridian = 0;  // 1 before noon, 2 after
    if (s.Word(settings.TimeAMString) || s.Word(QStringLiteral("AM"))) {
        meridian = 1;
    } else if (s.Word(settings.TimePMString) || s.Word(QStringLiteral("PM"))) {
        meridian = 2;
    }
    if (!hasMinutes && meridian == 0) return false;
    if (meridian != 0) {
        if (hour > 12) return false;
        if (hour == 12) hour = 0;
        if (meridian == 2) hour += 12;
    }
    if (!QTime::isValid(hour, minute, second, millisecond)) return false;
    time = QTime(hour, minute, second, millisecond);
    return true;
}

Error ConvertError(const char* what, const QString& text) {
    return Error(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

}  // namespace

double DateToSerial(QDate date) {
    return static_cast<double>(SerialBase().daysTo(date));
}

double TimeToSerial(QTime time) {
    return static_cast<double>(time.msecsSinceStartOfDay()) / MSecsPerDay;
}

double DateTimeToSerial(const QDateTime& dateTime) {
    const double days = DateToSerial(dateTime.date());
    const double fraction = TimeToSerial(dateTime.time());
    return days < 0 ? days - fraction : days + fraction;
}

QDate SerialToDate(double serial) {
    qint64 days = 0, milliseconds = 0;
    DecodeSerial(serial, days, milliseconds);
    return SerialBase().addDays(days);
}

QTime SerialToTime(double serial) {
    qint64 days = 0, milliseconds = 0;
    DecodeSerial(serial, days, milliseconds);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds));
}

QDateTime SerialToDateTime(double serial) {
    return QDateTime(SerialToDate(serial), SerialToTime(serial));
}

QString FormatDateTime(const QString& format, double serial) {
    return FormatDateTime(format, serial, CurrentFormatSettings());
}

QString FormatDateTime(const QString& format, double serial, const FormatSettings& settings) {
    QString out;
    Append(out, format.isEmpty() ? QStringLiteral("c") : format, SerialToDate(serial),
           SerialToTime(serial), settings, 0);
    return out;
}

QString FormatDateTime(const QString& format, const QDateTime& dateTime) {
    return FormatDateTime(format, dateTime, CurrentFormatSettings());
}

QString FormatDateTime(const QString& format, const QDateTime& dateTime,
                       const FormatSettings& settings) {
    if (!dateTime.isValid()) return FormatDateTime(format, 0.0, settings);
    QString out;
    Append(out, format.isEmpty() ? QStringLiteral("c") : format, dateTime.date(), dateTime.time(),
           settings, 0);
    return out;
}

// A date as a UTC date-time: only its fields are formatted, and a local one would read the
// time-zone file for every value.
QString FormatDateTime(const QString& format, QDate date) {
    return FormatDateTime(format, QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString DateToStr(QDate date) {
    return FormatDateTime(QStringLiteral("ddddd"), QDateTime(date, QTime(0, 0), Qt::UTC));
}

QString DateTimeToStr(const QDateTime& dateTime) {
    return FormatDateTime(QStringLiteral("c"), dateTime);
}

QString TimeToStr(QTime time) {
    return FormatDateTime(QStringLiteral("tt"), QDateTime(SerialBase(), time));
}

bool TryStrToDate(const QString& text, QDate& date) {
    return TryStrToDate(text, date, CurrentFormatSettings());
}

bool TryStrToDate(const QString& text, QDate& date, const FormatSettings& settings) {
    Scanner s{text};
    QDate parsed;
    if (!ScanDate(s, parsed, settings) || !s.AtEnd()) return false;
    date = parsed;
    return true;
}

bool TryStrToTime(const QString& text, QTime& time) {
    return TryStrToTime(text, time, CurrentFormatSettings());
}

bool TryStrToTime(const QString& text, QTime& time, const FormatSettings& settings) {
    Scanner s{text};
    QTime parsed;
    if (!ScanTime(s, parsed, settings) || !s.AtEnd()) return false;
    time = parsed;
    return true;
}

bool TryStrToDateTime(const QString& text, QDateTime& dateTime) {
    return TryStrToDateTime(text, dateTime, CurrentFormatSettings());
}

bool TryStrToDateTime(const QString& text, QDateTime& dateTime, const FormatSettings& settings) {
    Scanner s{text};
    QDate date;
    QTime time(0, 0);
    if (ScanDate(s, date, settings)) {
        if (!s.AtEnd() && !ScanTime(s, time, settings)) return false;
    } else {
        s.position = 0;
        date = SerialBase();
        if (!ScanTime(s, time, settings)) return false;
    }
    if (!s.AtEnd()) return false;
    dateTime = QDateTime(date, time);
    return true;
}

QDate StrToDate(const QString& text) {
    QDate date;
    if (!TryStrToDate(text, date)) throw ConvertError("date", text);
    return date;
}

QTime StrToTime(const QString& text) {
    QTime time;
    if (!TryStrToTime(text, time)) throw ConvertError("time", text);
    return time;
}

QDateTime StrToDateTime(const QString& text) {
    QDateTime dateTime;
    if (!TryStrToDateTime(text, dateTime)) throw ConvertError("date and time", text);
    return dateTime;
}

QDate StrToDateDef(const QString& text, QDate defaultValue) {
    QDate date;
    return TryStrToDate(text, date) ? date : defaultValue;
}

}  // namespace qox::rtl
