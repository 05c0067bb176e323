#include "platform/data/FieldDef.h"

#include <array>
#include <utility>

namespace qox::data {
namespace {

constexpr std::array<std::pair<FieldType, const char*>, 20> Names{{
    {FieldType::Unknown, "Unknown"},
    {FieldType::String, "String"},
    {FieldType::WideString, "WideString"},
    {FieldType::FixedChar, "FixedChar"},
    {FieldType::SmallInt, "SmallInt"},
    {FieldType::Integer, "Integer"},
    {FieldType::Word, "Word"},
    {FieldType::LargeInt, "LargeInt"},
    {FieldType::AutoInc, "AutoInc"},
    {FieldType::Boolean, "Boolean"},
    {FieldType::Float, "Float"},
    {FieldType::Currency, "Currency"},
    {FieldType::Bcd, "BCD"},
    {FieldType::FMTBcd, "FMTBcd"},
    {FieldType::Date, "Date"},
    {FieldType::Time, "Time"},
    {FieldType::DateTime, "DateTime"},
    {FieldType::TimeStamp, "TimeStamp"},
    {FieldType::Memo, "Memo"},
    {FieldType::WideMemo, "WideMemo"},
}};

}  // namespace

QString FieldTypeName(FieldType type) {
    if (type == FieldType::Blob) return "Blob";
    for (auto& [t, n] : Names)
        if (t == type) return n;
    return "Unknown";
}

FieldType FieldTypeFromName(const QString& name) {
    if (name.compare("Blob", Qt::CaseInsensitive) == 0) return FieldType::Blob;
    for (auto& [t, n] : Names)
        if (name.compare(n, Qt::CaseInsensitive) == 0) return t;
    return FieldType::Unknown;
}

namespace {

constexpr std::array<std::pair<FieldType, int>, 19> Ordinals{{
    {FieldType::String, 1},      {FieldType::SmallInt, 2},  {FieldType::Integer, 3},
    {FieldType::Word, 4},        {FieldType::Boolean, 5},   {FieldType::Float, 6},
    {FieldType::Currency, 7},    {FieldType::Bcd, 8},       {FieldType::Date, 9},
    {FieldType::Time, 10},       {FieldType::DateTime, 11}, {FieldType::AutoInc, 14},
    {FieldType::Blob, 15},       {FieldType::Memo, 16},     {FieldType::FixedChar, 23},
    {FieldType::WideString, 24}, {FieldType::LargeInt, 25}, {FieldType::TimeStamp, 36},
    {FieldType::FMTBcd, 37},
}};

}  // namespace

int FieldTypeOrdinal(FieldType type) {
    if (type == FieldType::WideMemo) return 39;
    for (auto& [t, n] : Ordinals)
        if (t == type) return n;
    return 0;
}

FieldType FieldTypeFromOrdinal(int ordinal) {
    if (ordinal == 39) return FieldType::WideMemo;
    for (auto& [t, n] : Ordinals)
        if (n == ordinal) return t;
    return FieldType::Unknown;
}

bool IsStringType(FieldType t) {
    return t == FieldType::String || t == FieldType::WideString || t == FieldType::FixedChar ||
           t == FieldType::Memo || t == FieldType::WideMemo;
}

bool IsIntegerType(FieldType t) {
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Word ||
           t == FieldType::LargeInt || t == FieldType::AutoInc;
}

bool IsDecimalType(FieldType t) {
    return t == FieldType::Bcd || t == FieldType::FMTBcd;
}

bool IsDateTimeType(FieldType t) {
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime ||
           t == FieldType::TimeStamp;
}

bool IsNumericType(FieldType t) {
    return IsIntegerType(t) || IsDecimalType(t) || t == FieldType::Float ||
           t == FieldType::Currency;
}

QStringList SplitFieldNames(const QString& names) {
    // Called for every row by the master link of detail tables: no regular expression here.
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= names.size(); ++i) {
        if (i < names.size() && names[i] != QLatin1Char(';') && names[i] != QLatin1Char(','))
            continue;
        const QString t = names.mid(start, i - start).trimmed();
        if (!t.isEmpty()) out << t;
        start = i + 1;
    }
    return out;
}

}  // namespace qox::data
