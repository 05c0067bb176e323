#include "platform/data/Field.h"

#include "platform/data/Conversions.h"
#include "platform/data/DataSet.h"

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
    if (def_.type == FieldType::Date && v.typeId() == QMetaType::QDate)
        return v.toDate().toString(CurrentDataFormat().dateFormat);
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
    if (IsNumericType(def_.type)) return FormatNumber(displayFormat_, VariantToDouble(v));
    if (IsDateTimeType(def_.type)) {
        QDateTime dt = VariantToDateTime(v);
        if (def_.type == FieldType::Time) return AsTime().toString(displayFormat_);
        return dt.toString(displayFormat_);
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

QString FormatNumber(const QString& format, double value) {
    // Sections "pos;neg;zero" as the run-time has them.
    QStringList sections = format.split(';');
    QString f = sections.value(0);
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        f = sections[1];
        value = -value;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        f = sections[2];
    }
    int point = f.indexOf('.');
    int decimalsMin = 0, decimalsMax = 0;
    if (point >= 0) {
        for (int i = point + 1; i < f.size(); ++i) {
            if (f[i] == '0')
                ++decimalsMin, ++decimalsMax;
            else if (f[i] == '#')
                ++decimalsMax;
            else
                break;
        }
    }
    const bool thousands = f.contains(',');
    int intMin = 0;
    for (int i = 0; i < (point >= 0 ? point : f.size()); ++i)
        if (f[i] == '0') ++intMin;
    QString digits = QString::number(std::fabs(value), 'f', decimalsMax);
    QString intPart = digits.section('.', 0, 0);
    QString frac = digits.section('.', 1, 1);
    while (frac.size() > decimalsMin && frac.endsWith('0')) frac.chop(1);
    if (intPart == "0" && intMin == 0 && !frac.isEmpty()) intPart.clear();
    while (intPart.size() < intMin) intPart.prepend('0');
    const DataFormat& fs = CurrentDataFormat();
    if (thousands) {
        QChar sep = fs.decimalSeparator == QChar(',') ? QChar('.') : QChar(',');
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, sep);
    }
    // Literal text before and after the number pattern stays.
    int first = 0;
    while (first < f.size() && !QString("0#,.").contains(f[first])) ++first;
    int last = f.size() - 1;
    while (last >= 0 && !QString("0#,.").contains(f[last])) --last;
    QString prefix = f.left(first).remove('"').remove('\'');
    QString suffix = last + 1 < f.size() ? f.mid(last + 1).remove('"').remove('\'') : QString();
    QString out = intPart;
    if (!frac.isEmpty()) out += fs.decimalSeparator + frac;
    bool negative = value < 0 && !(sections.size() > 1 && !sections[1].isEmpty());
    if (negative && std::fabs(value) >= 0.5 * std::pow(10.0, -decimalsMax)) out.prepend('-');
    return prefix + out + suffix;
}

}  // namespace qox::data
