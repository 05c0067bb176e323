// The period captions of lists, with the cases the catalogue's definitions rely on.
#include "lists/catalogue/PeriodText.h"

#include <gtest/gtest.h>

namespace qox::lists::catalogue {
namespace {

class PeriodTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        session::AnLucru = 2024;
        session::LunaLucru = 3;
        session::LuniSesiune().LunaInitiala = {2023, 4};
    }
    void TearDown() override {
        session::AnLucru = 0;
        session::LunaLucru = 0;
        session::LuniSesiune().Reset();
    }
};

TEST_F(PeriodTextTest, DateTextsGiveDaysMonthsAndYears) {
    struct Case {
        const char* first;
        const char* last;
        const char* caption;
    };
    const Case cases[] = {
        {"01.03.2024", "", "1 Mar 2024"},  // an empty last date takes the first
        {"01.01.2024", "31.01.2024", "1 ... 31 Ian 2024"},
        {"01.01.2024", "29.02.2024", " 1 Ian ... 29 Feb 2024"},
        {"15.12.2023", "15.01.2024", "15 Dec 2023 ... 15 Ian 2024"},
        {"", "31.01.2024", "?"},
        {"31.02.2024", "", "?"},
        {"01.01.2024", "xx", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatPeriodTextFromStr(c.first, c.last), c.caption) << c.first << " " << c.last;
}

TEST_F(PeriodTextTest, YearMonthRecordsGiveMonthsWithoutDays) {
    EXPECT_EQ(FormatPeriodTextFromDates({2024, 1}, {2024, 3}), "Ian ... Mar 2024");
    EXPECT_EQ(FormatPeriodTextFromDates({2024, 5}, {2024, 5}), "Mai 2024");
    EXPECT_EQ(FormatPeriodTextFromDates({2023, 11}, {2024, 2}), "Nov 2023 ... Feb 2024");
}

TEST_F(PeriodTextTest, ComboPositionsCountFromTheFirstMonthOfTheWorkYear) {
    // The work year is not the initial year: the combo starts with January.
    EXPECT_EQ(FormatPeriodTextFromMonths(0, 0), "Ian 2024");
    EXPECT_EQ(FormatPeriodTextFromMonths(1, 3), "Feb ... Apr 2024");
    // In the initial year it starts with the initial month.
    session::LuniSesiune().LunaInitiala = {2024, 4};
    EXPECT_EQ(FormatPeriodTextFromMonths(0, 0), "Apr 2024");
    EXPECT_EQ(FormatPeriodTextFromMonths(0, 2), "Apr ... Iun 2024");
}

TEST_F(PeriodTextTest, MissingPiecesFallBackAndUnnamedMonthsAreLeftOut) {
    // Year and month 0 take the defaults; the last year takes the first.
    EXPECT_EQ(FormatPeriodText(2024, 3, 0, 0, 0, 0, 0, 0), "Mar 2024");
    EXPECT_EQ(FormatPeriodText(2024, 3, 5, 0, 0, 5, 0, 0), "5 Mar 2024");
    EXPECT_EQ(FormatPeriodText(2024, 3, 0, 0, 0, 31, 0, 0), " ... 31 Mar 2024");
    // A month of 13 writes neither a name nor its blank.
    EXPECT_EQ(FormatPeriodText(2024, 3, 0, 11, 2023, 0, 13, 2024), "Nov 2023 ... 2024");
    EXPECT_EQ(FormatPeriodText(2024, 3, 1, 13, 2024, 2, 13, 2024), "1 ... 2 2024");
    EXPECT_EQ(MonthAbbreviation(0), "??");
    EXPECT_EQ(MonthAbbreviation(12), "Dec");
}

}  // namespace
}  // namespace qox::lists::catalogue
