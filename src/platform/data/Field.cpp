#include "platform/data/Field.h"

#include "platform/data/Conversions.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/NumberFormat.h"

#include <cmath>

namespace qox::data {

Field::Field(DataSet& dataSet, const FieldDef& def, int index)
    : dataSet_(dataSet), def_(def), index_(index) {}

QVariant Field::Value() const {
    if (!dataSet_.Active()) return QVariant();
    QVariant v = dataSet_.CurrentValue(index_);
    if (v.typeId() == QMetaType::QDateTime && IsZeroDateTime(v.toDateTime())) return QVariant();
    return v;
}

bool Field::IsNull() const {
    return IsNullValue(Value());
}

QVariant Field::OldValue() const {
    if (!dataSet_.Active()) return QVariant();
    return dataSet_.CurrentOldValue(index_);
}

QString Field::AsString() const {
    QVariant v = Value();
    if (IsNullValue(v)) return QString();
    return ValueToText(v);
}

int Field::AsInteger() const {
    return int(VariantToInt(Value()));
}

qint64 Field::AsLargeInt() const {
    return VariantToInt(Value());
}

double Field::AsFloat() const {
    return VariantToDouble(Value());
}

Bcd Field::AsBcd() const {
    return VariantToBcd(Value());
}

bool Field::AsBoolean() const {
    return VariantToBool(Value());
}

QDateTime Field::AsDateTime() const {
    return VariantToDateTime(Value());
}

QDate Field::AsDate() const {
    QDateTime dt = AsDateTime();
    return dt.isValid() ? dt.date() : QDate();
}

QTime Field::AsTime() const {
    QVariant v = Value();
    if (v.typeId() == QMetaType::QTime) return v.toTime();
    QDateTime dt = VariantToDateTime(v);
    return dt.isValid() ? dt.time() : QTime();
}

QByteArray Field::AsBytes() const {
    QVariant v = Value();
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return AsString().toUtf8();
}

QString Field::DisplayText() const {
    QVariant v = Value();
    if (IsNullValue(v)) return QString();
    if (displayFormat_.isEmpty()) return AsString();
    if (IsNumericType(def_.type)) return rtl::FormatFloat(displayFormat_, VariantToDouble(v));
    if (IsDateTimeType(def_.type)) {
        if (def_.type == FieldType::Time)
            return rtl::FormatDateTime(displayFormat_, QDateTime(QDate(1899, 12, 30), AsTime()));
        return rtl::FormatDateTime(displayFormat_, VariantToDateTime(v));
    }
    return AsString();
}

void Field::SetValue(const QVariant& value) {
    dataSet_.SetCurrentValue(*this, value);
}

void Field::SetAsString(const QString& value) {
    // An empty text clears every field that is not a text.
    if (value.isEmpty() && !IsStringType(def_.type)) return SetValue(QVariant());
    SetValue(QVariant(value));
}

void Field::SetAsDateTime(const QDateTime& value) {
    if (!value.isValid() || IsZeroDateTime(value)) {
        if (dataSet_.Active() && dataSet_.State() == DataSetState::Browse) dataSet_.Edit();
        return SetValue(QVariant());
    }
    SetValue(QVariant(value));
}

}  // namespace qox::data
