// Field types, field kinds and field definitions: the structure of a data set's rows.
// A definition says what a column holds; the Field objects of a data set read and write it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace qox::data {

enum class FieldType {
    Unknown,
    String,      // sized text
    WideString,  // sized text (kept apart for callers that test the type)
    FixedChar,   // blank-padded text of fixed size
    SmallInt,
    Integer,
    Word,
    LargeInt,
    AutoInc,
    Boolean,
    Float,
    Currency,
    Bcd,     // exact decimal
    FMTBcd,  // exact decimal with precision and scale
    Date,
    Time,
    DateTime,
    TimeStamp,
    Memo,      // unbounded text
    WideMemo,  // unbounded text
    Blob,      // bytes
};

enum class FieldKind { Data, Calculated, InternalCalc };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;       // characters of a string, decimals of a decimal
    int precision = 0;  // digits of a decimal
    bool required = false;
    FieldKind kind = FieldKind::Data;
};

using FieldDefs = std::vector<FieldDef>;

QString FieldTypeName(FieldType type);
FieldType FieldTypeFromName(const QString& name);  // Unknown when not a type name
bool IsStringType(FieldType type);                 // String, WideString, FixedChar, Memo, WideMemo
bool IsIntegerType(FieldType type);
bool IsDecimalType(FieldType type);   // Bcd, FMTBcd
bool IsDateTimeType(FieldType type);  // Date, Time, DateTime, TimeStamp
bool IsNumericType(FieldType type);   // integers, Float, Currency, decimals

// The platform's ordinal numbers of field types (1 String, 8 BCD, 11 DateTime, 36 TimeStamp...),
// as callers pass them; Unknown for numbers without a type here.
int FieldTypeOrdinal(FieldType type);
FieldType FieldTypeFromOrdinal(int ordinal);

// Splits a field list "A;B,C" into its names, trimmed.
QStringList SplitFieldNames(const QString& names);

}  // namespace qox::data
