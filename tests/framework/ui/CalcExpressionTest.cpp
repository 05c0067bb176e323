#include "framework/ui/CalcExpression.h"

#include <gtest/gtest.h>

using namespace qox::forms;

namespace {

struct CalcCase {
    const char* text;
    double value;
    bool error;
    bool mulDiv;
};

}  // namespace

TEST(CalcExpression, RewritesTheTextStepByStep) {
    // Decimal comma, thousands full stop: the process's format settings.
    const CalcCase cases[] = {
        {"12*3,5+(4-1)/2", 43.5, false, true},
        {"2+3*4", 14, false, true},
        {"(2+3)*4", 20, false, true},
        {"8/2/2", 2, false, true},
        {"2*3/4", 1.5, false, true},
        {"-2*-3", 6, false, true},
        {"5-2*-3", 11, false, true},
        {"3--2", 5, false, false},
        {"3-+2", 1, false, false},
        {"--6", 6, false, false},
        {"3---2", 0, true, false},
        {"5+", 5, false, false},
        {"5*", 0, true, true},
        {"5**2", 0, true, true},
        {"5+*2", 0, true, true},
        {"5*+", 0, true, true},
        {"2(3)", 23, false, false},
        {"1.000,5", 1000.5, false, false},
        {"1.5", 15, false, false},
        {"1/3*3", 0.9999999999, false, true},
        {"4/0", 0, true, true},
        {"(1+2", 0, true, false},
        {"1+2)", 0, true, false},
        {"", 0, false, false},
        {"()", 0, false, false},
        {"12 * 3,5", 42, false, true},
        {"1,2,3", 0, true, false},
        {"abc", 0, true, false},
        {"*5", 0, false, true},
        {"/5", 0, true, true},
    };
    for (const CalcCase& c : cases) {
        bool error = false;
        bool mulDiv = false;
        const double value = CalcExpression(QString::fromUtf8(c.text), error, mulDiv);
        EXPECT_NEAR(value, c.value, 1e-12) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(mulDiv, c.mulDiv) << c.text;
    }
}

TEST(CalcExpression, ASetErrorFlagStopsEverything) {
    bool error = true;
    bool mulDiv = true;
    EXPECT_EQ(CalcExpression("2+2", error, mulDiv), 0);
    EXPECT_TRUE(error);
    EXPECT_FALSE(mulDiv);
}

TEST(CalcExpression, NumbersAsTheCalculatorWritesThem) {
    EXPECT_EQ(FormatCalcNumber(2), "2");
    EXPECT_EQ(FormatCalcNumber(2.5), "2,5");
    EXPECT_EQ(FormatCalcNumber(1.0 / 3), "0,3333333333");
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.4999), 2);
}

TEST(CalcExpression, FailuresAreNamedToThoseWhoShowThem) {
    const std::pair<const char*, TCalcFailure> cases[] = {
        {"4/0", TCalcFailure::DivisionByZero},  {"2+a", TCalcFailure::NotANumber},
        {"5*", TCalcFailure::OperatorAtEnd},    {"5+*2", TCalcFailure::CheckOperators},
        {"(1+2", TCalcFailure::UnclosedParenthesis}, {"1+2)", TCalcFailure::TooManyClosing},
    };
    for (const auto& [text, expected] : cases) {
        TCalcFailure seen = TCalcFailure::None;
        TCalcOptions options;
        options.onFailure = [&](TCalcFailure f) { seen = f; };
        bool error = false;
        bool mulDiv = false;
        CalcExpression(text, error, mulDiv, options);
        EXPECT_EQ(seen, expected) << text;
    }
}
