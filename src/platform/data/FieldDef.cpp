#include "platform/data/FieldDef.h"

#include <QRegularExpression>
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
    QStringList out;
    for (const QString& part : names.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts)) {
        QString t = part.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

}  // namespace qox::data
