// Rounding of amounts, quantities, prices and rates, and the two text routines of the in-grid
// calculator. Every rounding first moves the value by 1e-10 away from zero, so that a binary
// representation error (2.675 held as 2.67499...) never decides the result; only the fraction
// is scaled, so large amounts keep their integer part exactly. Pure functions, any thread.
#pragma once

#include <QString>
#include <QtGlobal>

namespace qox::session {

// The tolerance of every routine here.
inline constexpr double RotunjireEpsilon = 1e-10;

// Rounded to `decimals` (negative: the integer part is kept, truncated toward zero), half away
// from zero after the nudge; exactly +0 for a magnitude under the tolerance.
double Rotunjire(double value, int decimals);
// Rounded up to `decimals`; a value already on that many decimals stays as it is.
double RotunjireSus(double value, int decimals);
// Rounded to a whole number, half away from zero after the nudge.
double RotunjireInt(double value);
// The integer part after the nudge (2.9999999999999 gives 3).
qint64 TruncSigur(double value);

// The value as the calculator shows it: "0.##########" when it has a fraction, else "0", with
// the process format settings (decimal comma, no thousands separators).
QString FloatToCalcStr(double value);

// The value of an arithmetic expression typed into a numeric cell: the four operations with
// parentheses; blanks and thousands separators are ignored. `error` is set (and 0 answered)
// for unbalanced parentheses, a misplaced operator, a bad number or a division by zero;
// `product` is set when the text holds "*" or "/".
double EvalCalcExpr(const QString& text, bool& error, bool& product);

}  // namespace qox::session
