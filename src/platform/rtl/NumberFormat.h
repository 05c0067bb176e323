// Numbers to text and back under the format settings. FormatFloat patterns: "0" a digit,
// "#" a digit when significant, "." the decimal separator, "," anywhere turns on thousands
// grouping, "E+0"/"E-0" scientific, quoted texts and other characters literal, up to three
// sections "positive;negative;zero". Values are taken as their 15 significant decimal digits
// and rounded half away from zero on them, so FormatFloat("0.00", 1.005) is "1,01"; a value of
// more than 18 integer digits, or an empty pattern, gives the general format of FloatToStr.
#pragma once

#include <QString>

#include "platform/rtl/FormatSettings.h"

namespace qox::rtl {

QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const FormatSettings& settings);

// The shortest text of up to 15 significant digits; scientific ("1,5E-7", "1E15") for
// exponents beyond that range, as the run-time's general format.
QString FloatToStr(double value);
QString FloatToStr(double value, const FormatSettings& settings);

// Optional sign, digits with at most one decimal separator, optional exponent; blanks around
// are allowed, thousands separators are not. StrToFloat throws qox::Error.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings);
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const FormatSettings& settings);
double StrToFloatDef(const QString& text, double defaultValue);

// Optional sign and decimal digits, or "$"/"0x" and hexadecimal digits; blanks around allowed.
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, qint64& value);
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
qint64 StrToInt64(const QString& text);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);

}  // namespace qox::rtl
