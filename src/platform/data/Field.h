// One column of a data set as the code sees it: reads and writes the value of the data set's
// current row (or of its edit buffer while editing) with As... conversions. Fields belong to
// their data set; a clone cursor has its own fields over the same rows.
#pragma once

#include "platform/data/Bcd.h"
#include "platform/data/FieldDef.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace qox::data {

class DataSet;

class Field {
public:
    Field(DataSet& dataSet, const FieldDef& def, int index);

    DataSet& GetDataSet() const { return dataSet_; }
    const QString& FieldName() const { return def_.name; }
    FieldType DataType() const { return def_.type; }
    FieldKind Kind() const { return def_.kind; }
    int Size() const { return def_.size; }
    int Precision() const { return def_.precision; }
    int Index() const { return index_; }  // 0-based position among the fields
    int FieldNo() const { return index_ + 1; }
    const FieldDef& Def() const { return def_; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    bool Required() const { return def_.required; }
    void SetRequired(bool value) { def_.required = value; }
    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    bool IsCalculated() const { return def_.kind != FieldKind::Data; }
    QString DisplayLabel() const { return displayLabel_.isEmpty() ? def_.name : displayLabel_; }
    void SetDisplayLabel(const QString& value) { displayLabel_ = value; }
    // Format of DisplayText: "0.00", "#,##0.00" for numbers, "dd.mm.yyyy hh:nn" for dates.
    const QString& DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& value) { displayFormat_ = value; }
    int DisplayWidth() const { return displayWidth_ > 0 ? displayWidth_ : def_.size; }
    void SetDisplayWidth(int value) { displayWidth_ = value; }
    const QString& Origin() const { return origin_; }  // table.column the value comes from
    void SetOrigin(const QString& value) { origin_ = value; }

    // Value of the current row (edit buffer while editing).
    bool IsNull() const;
    QVariant Value() const;
    QVariant AsVariant() const { return Value(); }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    double AsCurrency() const { return AsFloat(); }
    Bcd AsBcd() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;  // invalid for null
    QDate AsDate() const;
    QTime AsTime() const;
    QByteArray AsBytes() const;
    QString DisplayText() const;
    // The row's value before its cached change (the current value when unchanged).
    QVariant OldValue() const;
    QVariant NewValue() const { return Value(); }

    // Writing needs the data set in edit or insert state.
    void SetValue(const QVariant& value);
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value) { SetValue(QVariant(qlonglong(value))); }
    void SetAsLargeInt(qint64 value) { SetValue(QVariant(qlonglong(value))); }
    void SetAsFloat(double value) { SetValue(QVariant(value)); }
    void SetAsCurrency(double value) { SetValue(QVariant(value)); }
    void SetAsBcd(const Bcd& value) { SetValue(QVariant::fromValue(value)); }
    void SetAsBoolean(bool value) { SetValue(QVariant(value)); }
    // The zero date-time (or an invalid one) clears the field, entering edit state if needed.
    void SetAsDateTime(const QDateTime& value);
    void SetAsDate(const QDate& value) { SetValue(value.isValid() ? QVariant(value) : QVariant()); }
    void SetAsTime(const QTime& value) { SetValue(QVariant(value)); }
    void SetAsBytes(const QByteArray& value) { SetValue(QVariant(value)); }
    void Clear() { SetValue(QVariant()); }

    // Called after a value was written to the edit buffer; and before, to check or change it.
    std::function<void(Field&)> OnChange;
    std::function<void(Field&)> OnValidate;

private:
    friend class DataSet;
    DataSet& dataSet_;
    FieldDef def_;
    int index_;
    bool readOnly_ = false;
    bool persistent_ = false;
    bool visible_ = true;
    int displayWidth_ = 0;
    QString displayLabel_;
    QString displayFormat_;
    QString origin_;
};

}  // namespace qox::data
