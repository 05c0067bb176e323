#include "platform/rtl/NumberFormat.h"

#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

using namespace qox::rtl;

TEST(NumberFormat, FormatFloatPatterns) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"0.##", 1.5, "1,5"},
        {"0.##", 1.0, "1"},
        {"0.##", 1.005, "1,01"},  // the decimal value 1.005 rounds up
        {"0.##", 0, "0"},
        {"0.##", -0.001, "0"},  // rounds to zero: no sign
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 0.005, "0,01"},
        {"#,##0.00", 2.675, "2,68"},
        {"#,##0.00", -2.675, "-2,68"},  // half away from zero
        {"#,##0.00", 999.995, "1.000,00"},
        {"#,##0.00", -0.004, "0,00"},
        {"#,##0.00", 123456789012.345, "123.456.789.012,35"},
        {"0.00#####", 1.5, "1,50"},
        {"0.00#####", 1.123456789, "1,1234568"},
        {"0.00#####", 1.1234, "1,1234"},
        {"#,##0.00#", 1234.5678, "1.234,568"},
        {"#,##0.00#", 1234.5, "1.234,50"},
        {"#,##0", 1234567, "1.234.567"},
        {"#,##0", 999, "999"},
        {"#,##0", 999.5, "1.000"},
        {"#,##0.####", 0.00004, "0"},
        {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
        {"#,##0.00;(#,##0.00)", 1234, "1.234,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"#,##0.00;;Zero", 0.001, "Zero"},
        {"#,##0.00;;Zero", 0.5, "0,50"},
        {"0.000E+00", 1234, "1,234E+03"},
        {"0.000E+00", -1234, "-1,234E+03"},
        {"0.000E+00", 0.5, "5,000E-01"},
        {"0.000E+00", 0, "0,000E+00"},
        {"#.###E-0", 1234, "1,234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"0", 0.5, "1"},
        {"0", -0.5, "-1"},
        {"0", 2.5, "3"},
        {"00", 5, "05"},
        {"Realizat: 0.00", 12.345, "Realizat: 12,35"},
        {"0.00 'lei'", 3, "3,00 lei"},
        {"\"#\"0", 7, "#7"},
        {"", 1234.5, "1234,5"},
        {".00", 12.5, "12,50"},
        {"#,##0.00", 1e20, "1E20"},
        {"00.0E+0", 2222.22, "22,2E+2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.format, c.value), QString::fromUtf8(c.expected))
            << c.format << " " << c.value;
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, InvariantFormatSettings()), "1,234.50");
}

TEST(NumberFormat, FloatToStrIsTheShortestOfFifteenDigits) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {0.1 + 0.2, "0,3"},
        {1e15, "1E15"},
        {1e14, "100000000000000"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1,5E-7"},
        {123456.789, "123456,789"},
        {1.0 / 3, "0,333333333333333"},
        {100, "100"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToStr(value), expected) << value;
}

TEST(NumberFormat, StrToFloatUnderTheSettings) {
    const std::pair<const char*, double> good[] = {
        {"1,5", 1.5}, {" -2,25 ", -2.25}, {"1e3", 1000}, {"1,5E-2", 0.015},
        {"+7", 7},    {"5,", 5},          {",5", 0.5},   {"0", 0},
    };
    for (const auto& [text, expected] : good) EXPECT_DOUBLE_EQ(StrToFloat(text), expected) << text;
    const char* const bad[] = {"1.5", "1.234,5", "", " ", "abc", "1,5x", "1e", ",", "1,2,3", "--1"};
    for (const char* text : bad) {
        double value = 42;
        EXPECT_FALSE(TryStrToFloat(text, value)) << text;
        EXPECT_EQ(value, 42);
        EXPECT_THROW(StrToFloat(text), qox::Error) << text;
    }
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", InvariantFormatSettings()), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", -1), -1);
}

TEST(NumberFormat, StrToIntForms) {
    const std::pair<const char*, qint64> good[] = {
        {"42", 42},
        {" -7 ", -7},
        {"$FF", 255},
        {"0x10", 16},
        {"+3", 3},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
    };
    for (const auto& [text, expected] : good) EXPECT_EQ(StrToInt(text), expected) << text;
    const char* const bad[] = {"2147483648", "1.0", "", "x", "$", "1 2", "٣"};
    for (const char* text : bad) EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
    EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_THROW(StrToInt("abc"), qox::Error);
}
