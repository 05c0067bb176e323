#include "platform/rtl/DateTimeFormat.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace qox::rtl;

TEST(DateTimeFormat, SerialNumbersCountDaysFrom30December1899) {
    const std::pair<QDateTime, double> cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 45356},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 45356.5},
        {QDateTime(QDate(2024, 3, 5), QTime(18, 0)), 45356.75},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& [dateTime, serial] : cases) {
        EXPECT_DOUBLE_EQ(DateTimeToSerial(dateTime), serial);
        EXPECT_EQ(SerialToDateTime(serial), dateTime) << serial;
    }
    EXPECT_EQ(SerialToDate(45356.99999999999), QDate(2024, 3, 6));  // rounded to the millisecond
    EXPECT_EQ(SerialToTime(45356 + 1.0 / 86400), QTime(0, 0, 1));
    EXPECT_EQ(DateToSerial(QDate(2024, 3, 5)), 45356);
}

TEST(DateTimeFormat, FormatDateTimePatterns) {
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 45));
    const std::pair<const char*, const char*> cases[] = {
        {"dd.mm.yyyy", "05.03.2024"},
        {"dd/mm/yyyy", "05.03.2024"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:nn:ss:zzz", "14:07:09:045"},
        {"hh:mm", "14:07"},  // minutes right after the hour
        {"hh dd mm", "14 05 03"},
        {"d/m/yy", "5.3.24"},
        {"yyyymmdd", "20240305"},
        {"yyyy-mm-dd hh:nn:ss", "2024-03-05 14:07:09"},
        {"DD.MM.YYYY hh:nn", "05.03.2024 14:07"},
        {"dd.mm.yyyy ora hh:nn", "05.03.2024 ora 14:07"},
        {"h:n:s.z", "14:7:9.45"},
        {"hh:nn am/pm", "02:07 pm"},
        {"h AM/PM", "2 PM"},
        {"hh a/p", "02 p"},
        {"c", "05.03.2024 14:07:09"},
        {"'Data:' dd \"mm\"", "Data: 05 mm"},
        {"mmm mmmm ddd dddd", "mar. martie mar. marți"},
        {"hh nn:ss:zzz", "14 07:09:045"},
        {"[dd.mm.yyyy hh:nn:ss]", "[05.03.2024 14:07:09]"},
        {"ddddd t", "05.03.2024 14:07:09"},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(FormatDateTime(format, at), QString::fromUtf8(expected)) << format;
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn", 45356.75), "05.03.2024 18:00");
    EXPECT_EQ(FormatDateTime("c", QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", at, InvariantFormatSettings()), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(at), "05.03.2024 14:07:09");
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), "05.03.2024");
    EXPECT_EQ(TimeToStr(QTime(9, 5, 1)), "09:05:01");
}

TEST(DateTimeFormat, ParsingUnderTheSettings) {
    const int thisYear = QDate::currentDate().year();
    const std::pair<const char*, QDate> dates[] = {
        {"05.03.2024", QDate(2024, 3, 5)}, {"5.3.2024", QDate(2024, 3, 5)},
        {"05.03.24", QDate(2024, 3, 5)},   {"05.03.80", QDate(1980, 3, 5)},
        {"05.03", QDate(thisYear, 3, 5)},  {" 29.02.2024 ", QDate(2024, 2, 29)},
    };
    for (const auto& [text, expected] : dates) EXPECT_EQ(StrToDate(text), expected) << text;
    const char* const badDates[] = {"31.02.2024",       "05/03/2024", "2024-03-05", "",
                                    "05.03.2024 10:00", "5.3.2024x",  "5",          "00.01.2024"};
    for (const char* text : badDates) {
        QDate date;
        EXPECT_FALSE(TryStrToDate(text, date)) << text;
        EXPECT_THROW(StrToDate(text), qox::Error) << text;
    }

    const std::pair<const char*, QDateTime> dateTimes[] = {
        {"05.03.2024 14:07:09", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {"05.03.2024 14:07", QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
        {"05.03.2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"14:07", QDateTime(QDate(1899, 12, 30), QTime(14, 7))},
        {"05.03.2024 2:07 PM", QDateTime(QDate(2024, 3, 5), QTime(14, 7))},
        {"05.03.2024 14:07:09.045", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 45))},
    };
    for (const auto& [text, expected] : dateTimes) EXPECT_EQ(StrToDateTime(text), expected) << text;
    const char* const badDateTimes[] = {"05.03.2024 25:00", "05.03.2024 14", "x",
                                        "05.03.2024 14:07 z"};
    for (const char* text : badDateTimes) EXPECT_THROW(StrToDateTime(text), qox::Error) << text;

    const std::pair<const char*, QTime> times[] = {
        {"14:07:09", QTime(14, 7, 9)},
        {"7:05", QTime(7, 5)},
        {"12:00 AM", QTime(0, 0)},
        {"12:30 pm", QTime(12, 30)},
    };
    for (const auto& [text, expected] : times) EXPECT_EQ(StrToTime(text), expected) << text;
    for (const char* text : {"24:00", "10:60", "13:00 PM", ""})
        EXPECT_THROW(StrToTime(text), qox::Error) << text;

    QDate invariant;
    EXPECT_TRUE(TryStrToDate("03/05/2024", invariant, InvariantFormatSettings()));
    EXPECT_EQ(invariant, QDate(2024, 3, 5));
}
