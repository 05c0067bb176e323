// Parameters of SQL commands and stored procedures, and the scanner that finds the named
// parameters (":NAME") of a SQL text and turns them into the server's positional markers.
// The scanner skips quoted strings and names, comments, "::" casts, ":=" assignments and
// dollar-quoted bodies ($$ ... $$, $tag$ ... $tag$), so only real parameters are bound.
#pragma once

#include "platform/data/Bcd.h"
#include "platform/data/FieldDef.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace qox::data {

enum class ParamType { Unknown, Input, Output, InputOutput, Result };

class Param {
public:
    explicit Param(const QString& name, ParamType type = ParamType::Input);

    const QString& Name() const { return name_; }
    FieldType DataType() const { return dataType_; }
    void SetDataType(FieldType type) { dataType_ = type; }
    ParamType GetParamType() const { return paramType_; }
    void SetParamType(ParamType type) { paramType_ = type; }
    int Size() const { return size_; }
    void SetSize(int size) { size_ = size; }
    // The server's type name (stored procedure parameters read from the server).
    const QString& ServerType() const { return serverType_; }
    void SetServerType(const QString& type) { serverType_ = type; }

    QVariant Value() const { return Element(0); }
    void SetValue(const QVariant& value) { SetElement(0, value); }
    bool IsNull() const;
    void Clear() { SetValue(QVariant()); }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Bcd AsBcd() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    void SetAsString(const QString& value) { SetTyped(FieldType::String, value); }
    void SetAsInteger(qint64 value) {
        SetTyped(
            value >= INT32_MIN && value <= INT32_MAX ? FieldType::Integer : FieldType::LargeInt,
            qlonglong(value));
    }
    void SetAsLargeInt(qint64 value) { SetTyped(FieldType::LargeInt, qlonglong(value)); }
    void SetAsFloat(double value) { SetTyped(FieldType::Float, value); }
    void SetAsBcd(const Bcd& value) { SetTyped(FieldType::FMTBcd, QVariant::fromValue(value)); }
    void SetAsBoolean(bool value) { SetTyped(FieldType::Boolean, value); }
    // The zero date-time (or an invalid one) binds null.
    void SetAsDateTime(const QDateTime& value);
    void SetAsDate(const QDate& value);
    void SetAsBytes(const QByteArray& value) { SetTyped(FieldType::Blob, value); }

    // Array executions: element i of the value list (element 0 is Value).
    QVariant Element(int index) const;
    void SetElement(int index, const QVariant& value);
    int ElementCount() const { return int(values_.size()); }
    void ResizeElements(int count);

private:
    void SetTyped(FieldType type, const QVariant& value);

    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    ParamType paramType_;
    int size_ = 0;
    QString serverType_;
    std::vector<QVariant> values_;
};

class Params {
public:
    int Count() const { return int(items_.size()); }
    Param& operator[](int index) const;
    Param& Items(int index) const { return (*this)[index]; }
    Param& ParamByName(const QString& name) const;  // throws "Parameter 'X' not found"
    Param* FindParam(const QString& name) const;
    Param& Add(const QString& name, ParamType type = ParamType::Input);
    void Clear() { items_.clear(); }
    // Elements per parameter in an array execution (1 otherwise).
    int ArraySize() const { return arraySize_; }
    void SetArraySize(int size);
    // Copies the values of parameters of the same name (kept when a SQL text changes).
    void AssignValues(const Params& from);

private:
    std::vector<std::unique_ptr<Param>> items_;
    int arraySize_ = 1;
};

struct ParsedSql {
    QString text;       // the SQL with $1, $2 ... in place of the named parameters
    QStringList names;  // parameter names in order of first use; $n is names[n-1]
    // Per name: the text tests it with IS [NOT] NULL, where the server cannot guess its type.
    std::vector<bool> nullTested;
};

// Finds the named parameters of a SQL text; the same name used twice binds one parameter.
ParsedSql ParseSqlParams(const QString& sql);

}  // namespace qox::data
