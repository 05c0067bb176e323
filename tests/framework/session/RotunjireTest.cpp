// Rounding and the calculator texts, as tables of cases; the expected values are those of the
// rounding rules (a naive round(v * 10^d) / 10^d fails several of them).
#include "framework/session/Rotunjire.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace qox::session;

namespace {

struct RoundCase {
    double value;
    int decimals;
    double expected;
};

TEST(Rotunjire, HalfAwayFromZeroAfterTheNudge) {
    const RoundCase cases[] = {
        {2.675, 2, 2.68},  {-2.675, 2, -2.68}, {1.005, 2, 1.01},   {0.125, 2, 0.13},
        {1.45, 1, 1.5},    {0.5, 0, 1},        {-0.5, 0, -1},      {2.5, 0, 3},
        {1234.5, -1, 1234}, {1.999999, 2, 2},  {0.999, 2, 1},      {-1.005, 2, -1.01},
        {123456789.125, 2, 123456789.13},      {7, 3, 7},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(Rotunjire(c.value, c.decimals), c.expected)
            << c.value << " at " << c.decimals;
}

TEST(Rotunjire, ValuesUnderTheToleranceArePositiveZero) {
    for (double v : {5e-11, -5e-11, 0.0, -0.0}) {
        for (int d : {0, 2, -1}) {
            const double r = Rotunjire(v, d);
            EXPECT_EQ(r, 0.0);
            EXPECT_FALSE(std::signbit(r)) << v;
        }
        EXPECT_EQ(RotunjireSus(v, 2), 0.0);
        EXPECT_FALSE(std::signbit(RotunjireSus(v, 2)));
    }
}

TEST(RotunjireSus, RoundsUpUnlessAlreadyOnTheDecimals) {
    const RoundCase cases[] = {
        {1.231, 2, 1.24}, {1.23, 2, 1.23}, {2.0001, 0, 3}, {5, 0, 5},
        // Left open for negative values: the rule moves them toward zero past the next multiple.
        {-1.234, 2, -1.22},
    };
    for (const RoundCase& c : cases)
        EXPECT_DOUBLE_EQ(RotunjireSus(c.value, c.decimals), c.expected) << c.value;
}

TEST(RotunjireInt, WholeNumbersHalfAwayWithoutAZeroBand) {
    const std::pair<double, double> cases[] = {
        {2.5, 3}, {-2.5, -3}, {0.49999999995, 1}, {0.4, 0}, {-0.4, 0}, {1e20, 1e20}};
    for (auto [value, expected] : cases) EXPECT_EQ(RotunjireInt(value), expected) << value;
}

TEST(TruncSigur, IntegerPartAfterTheNudge) {
    const std::pair<double, qint64> cases[] = {
        {0, 0}, {-1.5, -1}, {2.9999999999999, 3}, {-2.9999999999999, -3}, {2.7, 2}};
    for (auto [value, expected] : cases) EXPECT_EQ(TruncSigur(value), expected) << value;
}

TEST(FloatToCalcStr, DecimalCommaNoGroupingNoTrailingZeros) {
    qox::rtl::SetFormatSettings(qox::rtl::ServerFormatSettings());
    EXPECT_EQ(FloatToCalcStr(12), "12");
    EXPECT_EQ(FloatToCalcStr(12.5), "12,5");
    EXPECT_EQ(FloatToCalcStr(1.0 / 3), "0,3333333333");
    EXPECT_EQ(FloatToCalcStr(1234567.25), "1234567,25");
}

TEST(EvalCalcExpr, ExpressionsAndTheirFlags) {
    qox::rtl::SetFormatSettings(qox::rtl::ServerFormatSettings());
    struct Case {
        const char* text;
        double value;
        bool error;
        bool product;
    };
    const Case cases[] = {
        {"2 + 3", 5, false, false},     {"10/4", 2.5, false, true},
        {"(2+3", 0, true, false},       {"2*(3+4)-1", 13, false, true},
        {"1.000,5 + 1", 1001.5, false, false},  // thousands separators are ignored
        {"-3+1", -2, false, false},     {"4/0", 0, true, true},
        {"2++", 0, true, false},        {"2,5,1", 0, true, false},
        {"", 0, true, false},
    };
    for (const Case& c : cases) {
        bool error = true, product = true;
        EXPECT_DOUBLE_EQ(EvalCalcExpr(QString::fromUtf8(c.text), error, product), c.value)
            << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(product, c.product) << c.text;
    }
}

}  // namespace
