// Monthly depreciation by method, as a table of cases (method 4 reads the database: its cases
// are among the db tests).
#include "framework/tools/Depreciation.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace qox::tools {
namespace {

struct Case {
    const char* what;
    int an, luna;
    double cumulat, luniRamase, valoare, cota;
    int metoda, durataAni;
    const char* tip;
    double expected;
};

TEST(Depreciation, MethodsOneToThreeAsATable) {
    // Start month 01.2024 throughout.
    const Case cases[] = {
        {"straight line", 2024, 1, 0, 12, 12000, 1, 1, 1, "MF", 1000},
        {"0.4 months count as one", 2024, 3, 20, 0.4, 120, 1, 1, 1, "MF", 100},
        {"no months left", 2024, 3, 20, 0, 120, 1, 1, 1, "MF", 0},
        {"2.5 months round to 2", 2024, 3, 0, 2.5, 100, 1, 1, 1, "MF", 50},
        {"3.5 months round to 4", 2024, 3, 0, 3.5, 100, 1, 1, 1, "MF", 25},
        {"share applied", 2024, 3, 0, 12, 1200, 0.25, 1, 1, "OB", 25},
        {"accelerated, twelfth month", 2024, 12, 0, 12, 2400, 0.5, 2, 5, "MF", 100},
        {"accelerated, thirteenth month", 2025, 1, 1200, 12, 2400, 0.5, 2, 5, "MF", 50},
        {"accelerated other kind, start", 2024, 1, 100, 12, 2400, 1, 2, 5, "OB", 2300},
        {"accelerated other kind, later", 2024, 2, 100, 12, 2400, 1, 2, 5, "OB", 0},
        {"half at the start", 2024, 1, 0, 12, 1000, 1, 3, 2, "OB", 500},
        {"nothing between", 2025, 1, 500, 12, 1000, 1, 3, 2, "OB", 0},
        {"the rest at the end", 2026, 1, 500, 12, 1000, 1, 3, 2, "OB", 500},
        {"degressive 5 years: K 1.5", 2024, 1, 0, 60, 10000, 1, 3, 5, "MF", 250},
        {"degressive 6 years: K 2", 2024, 1, 0, 72, 10000, 1, 3, 6, "MF", 277.778},
        {"degressive 10 years: K 2", 2024, 1, 0, 120, 10000, 1, 3, 10, "MF", 166.667},
        {"degressive 11 years: K 2.5", 2024, 1, 0, 132, 10000, 1, 3, 11, "MF", 189.394},
        {"degressive, straight line later", 2026, 1, 4000, 36, 10000, 1, 3, 5, "MF", 166.667},
        {"months up to whole years", 2026, 1, 4000, 30, 10000, 1, 3, 5, "MF", 200},
        {"last year: straight line", 2028, 1, 9000, 10, 10000, 1, 3, 5, "MF", 100},
        {"no duration, method 3", 2024, 1, 0, 12, 1000, 1, 3, 0, "MF", 0},
        {"unknown method", 2024, 1, 0, 12, 1000, 1, 7, 5, "MF", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(CalculAmortizareLuna(c.an, c.luna, c.cumulat, c.luniRamase, c.valoare, 1,
                                              c.cota, 2024, 1, c.metoda, c.durataAni, c.tip),
                         c.expected)
            << c.what;
}

TEST(Depreciation, AMonthBeforeTheStartGivesNothingForEveryMethod) {
    for (int metoda = 1; metoda <= 4; ++metoda)
        EXPECT_EQ(CalculAmortizareLuna(2023, 12, 0, 12, 1000, 1, 1, 2024, 1, metoda, 5, "MF"), 0)
            << metoda;
}

TEST(Depreciation, MultiplierScalesTheValue) {
    EXPECT_DOUBLE_EQ(CalculAmortizareLuna(2024, 1, 0, 12, 6000, 2, 1, 2024, 1, 1, 1, "MF"), 1000);
}

TEST(Depreciation, MonthsOutOfRangeFail) {
    EXPECT_THROW(CalculAmortizareLuna(2024, 1, 0, 1e12, 6000, 1, 1, 2024, 1, 1, 1, "MF"), Error);
}

}  // namespace
}  // namespace qox::tools

#include "framework/tools/DocumentPrices.h"

namespace qox::tools {
namespace {

TEST(Markup, FromAMargin) {
    EXPECT_DOUBLE_EQ(CalculAdaosDinMarja(100, 20), 25);
    EXPECT_DOUBLE_EQ(CalculAdaosDinMarja(100, 0), 0);
    EXPECT_DOUBLE_EQ(CalculAdaosDinMarja(10, 33), 4.93);
    EXPECT_DOUBLE_EQ(CalculAdaosDinMarja(100, 100), 0);  // no markup gives a margin of 100
}

}  // namespace
}  // namespace qox::tools
