// The arithmetic that users type wherever a number is expected ("12*3,5+(4-1)/2" gives 43,5):
// not a parser with a tree but the suite's rewriting evaluator, which replaces the innermost
// parenthesis by its value written as text, then the first product or quotient, and adds the
// signed numbers left; every intermediate value passes through its text form, so it carries
// at most ten decimals. Failures set the caller's error flag and answer 0, never raise.
#pragma once

#include <QString>
#include <functional>

namespace qox::forms {

// Why a step failed, for callers that show it (the action centre).
enum class TCalcFailure { None, DivisionByZero, NotANumber, OperatorAtEnd, CheckOperators,
                          UnclosedParenthesis, TooManyClosing };

struct TCalcOptions {
    // The process's thousands separator is removed before evaluating.
    bool removeThousands = true;
    // How an intermediate value is written back into the text.
    std::function<QString(double)> format;
    // Told of the first failure.
    std::function<void(TCalcFailure)> onFailure;
};

// The value of the text; 0 when it is empty or an error was found. Sets mulDiv when the text
// holds "*" or "/"; does not clear `error`, and does nothing more once it is set.
double CalcExpression(const QString& text, bool& error, bool& mulDiv);
double CalcExpression(const QString& text, bool& error, bool& mulDiv, const TCalcOptions& options);
// "0" for a whole value, else at most ten decimals without trailing zeros.
QString FormatCalcNumber(double value);
// Half away from zero to a whole number: 2,5 gives 3, -2,5 gives -3.
double RoundHalfAway(double value);

}  // namespace qox::forms
