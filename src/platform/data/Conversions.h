// Conversions between the value kinds of the data layer (text, numbers, exact decimals, dates)
// under the process format settings (platform/rtl): what Field's As... accessors and
// parameters use. Text in the invariant forms (ISO dates, '.' decimals) is accepted too.
// Date-time values also travel as serial numbers (days since 1899-12-30, the zero date-time);
// the zero date-time stands for "no date" and converts to null.
#pragma once

#include "platform/data/Bcd.h"
#include "platform/data/FieldDef.h"

#include <QDateTime>
#include <QVariant>
#include <optional>

namespace qox::data {

// The decimal separator of the process format settings.
QChar DecimalSeparator();

double DateTimeToSerial(const QDateTime& value);
QDateTime SerialToDateTime(double serial);
bool IsZeroDateTime(const QDateTime& value);

// Text to value; empty optional when the text is not of that kind.
std::optional<qint64> TextToInt(const QString& text);
std::optional<double> TextToDouble(const QString& text);
std::optional<bool> TextToBool(const QString& text);
std::optional<QDateTime> TextToDateTime(const QString& text);
std::optional<QDate> TextToDate(const QString& text);
std::optional<QTime> TextToTime(const QString& text);

// Value to its text under the format settings (floats with up to 15 significant digits).
QString ValueToText(const QVariant& value);
QString DoubleToText(double value);

// Checked conversions of any value; throw qox::Error with the platform's text on failure.
qint64 VariantToInt(const QVariant& value);
double VariantToDouble(const QVariant& value);
Bcd VariantToBcd(const QVariant& value);
bool VariantToBool(const QVariant& value);
QDateTime VariantToDateTime(const QVariant& value);  // invalid (null) for the zero date-time

// Orders texts as the users' language does (Romanian collation: "a" < "A" < "ă" < "b"),
// optionally without case; the order of indexes, ranges and filters.
int CompareTexts(const QString& a, const QString& b, bool caseInsensitive);

// Orders two non-null values: numbers by value, texts (optionally without case), dates.
int CompareVariants(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

// True for numbers (Bcd included) and Booleans.
bool IsNumberType(const QVariant& value);

// True for an invalid QVariant or a null of any type.
inline bool IsNullValue(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

}  // namespace qox::data
