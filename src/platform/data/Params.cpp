#include "platform/data/Params.h"

#include "platform/data/Conversions.h"
#include "platform/data/DataSet.h"

#include <QRegularExpression>

namespace qox::data {

Param::Param(const QString& name, ParamType type) : name_(name), paramType_(type), values_(1) {}

bool Param::IsNull() const {
    return IsNullValue(Value());
}
QString Param::AsString() const {
    return ValueToText(Value());
}
int Param::AsInteger() const {
    return int(VariantToInt(Value()));
}
qint64 Param::AsLargeInt() const {
    return VariantToInt(Value());
}
double Param::AsFloat() const {
    return VariantToDouble(Value());
}
Bcd Param::AsBcd() const {
    return VariantToBcd(Value());
}
bool Param::AsBoolean() const {
    return VariantToBool(Value());
}
QDateTime Param::AsDateTime() const {
    return VariantToDateTime(Value());
}

void Param::SetTyped(FieldType type, const QVariant& value) {
    dataType_ = type;
    SetValue(value);
}

void Param::SetAsDateTime(const QDateTime& value) {
    dataType_ = FieldType::DateTime;
    SetValue(!value.isValid() || IsZeroDateTime(value) ? QVariant() : QVariant(value));
}

void Param::SetAsDate(const QDate& value) {
    dataType_ = FieldType::Date;
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

QVariant Param::Element(int index) const {
    return index >= 0 && index < int(values_.size()) ? values_[size_t(index)] : QVariant();
}

void Param::SetElement(int index, const QVariant& value) {
    if (index < 0) throw DataError("Parameter element index out of bounds");
    if (index >= int(values_.size())) values_.resize(size_t(index) + 1);
    values_[size_t(index)] = value;
}

void Param::ResizeElements(int count) {
    values_.resize(size_t(std::max(1, count)));
}

Param& Params::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw DataError(QString("Parameter index %1 out of bounds").arg(index));
    return *items_[size_t(index)];
}

Param* Params::FindParam(const QString& name) const {
    for (const auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

Param& Params::ParamByName(const QString& name) const {
    Param* p = FindParam(name);
    if (!p) throw DataError(QString("Parameter '%1' not found").arg(name));
    return *p;
}

Param& Params::Add(const QString& name, ParamType type) {
    items_.push_back(std::make_unique<Param>(name, type));
    items_.back()->ResizeElements(arraySize_);
    return *items_.back();
}

void Params::SetArraySize(int size) {
    arraySize_ = std::max(1, size);
    for (auto& p : items_) p->ResizeElements(arraySize_);
}

void Params::AssignValues(const Params& from) {
    for (auto& p : items_) {
        if (Param* old = from.FindParam(p->Name())) {
            p->SetDataType(old->DataType());
            p->SetValue(old->Value());
        }
    }
}

namespace {

bool IsNameStart(QChar c) {
    return c.isLetter() || c == '_';
}
bool IsNamePart(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '$' || c == '#';
}

}  // namespace

ParsedSql ParseSqlParams(const QString& sql) {
    ParsedSql out;
    const QString& s = sql;
    const int n = int(s.size());
    out.text.reserve(n);
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        // Quoted string; E'...' takes backslash escapes.
        if (c == '\'') {
            const bool escapes =
                i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') && (i < 2 || !IsNamePart(s[i - 2]));
            int j = i + 1;
            while (j < n) {
                if (escapes && s[j] == '\\') {
                    j += 2;
                    continue;
                }
                if (s[j] == '\'') {
                    if (j + 1 < n && s[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            j = std::min(j + 1, n);
            out.text += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == '"') {
            int j = s.indexOf('"', i + 1);
            j = j < 0 ? n : j + 1;
            out.text += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            int j = s.indexOf('\n', i);
            j = j < 0 ? n : j;
            out.text += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            // Block comments nest on PostgreSQL.
            int depth = 1, j = i + 2;
            while (j < n && depth > 0) {
                if (s[j] == '/' && j + 1 < n && s[j + 1] == '*') {
                    ++depth;
                    j += 2;
                } else if (s[j] == '*' && j + 1 < n && s[j + 1] == '/') {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            out.text += s.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == '$' && (i == 0 || !IsNamePart(s[i - 1]))) {
            // $tag$ ... $tag$ (tag empty or a name); $1 stays as it is.
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_') &&
                   !(j == i + 1 && s[j].isDigit()))
                ++j;
            if (j < n && s[j] == '$') {
                const QString tag = s.mid(i, j - i + 1);
                int end = s.indexOf(tag, j + 1);
                end = end < 0 ? n : end + int(tag.size());
                out.text += s.mid(i, end - i);
                i = end;
                continue;
            }
        }
        if (c == ':') {
            if (i + 1 < n && (s[i + 1] == ':' || s[i + 1] == '=')) {
                out.text += s.mid(i, 2);
                i += 2;
                continue;
            }
            if (i + 1 < n && IsNameStart(s[i + 1])) {
                int j = i + 1;
                while (j < n && IsNamePart(s[j])) ++j;
                const QString name = s.mid(i + 1, j - i - 1);
                int index = -1;
                for (int k = 0; k < out.names.size(); ++k)
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) index = k;
                if (index < 0) {
                    out.names << name;
                    out.nullTested.push_back(false);
                    index = int(out.names.size()) - 1;
                }
                out.text += '$' + QString::number(index + 1);
                static const QRegularExpression isNull("^\\s+IS\\s+(NOT\\s+)?NULL\\b",
                                                       QRegularExpression::CaseInsensitiveOption);
                if (isNull.match(QStringView(s).mid(j)).hasMatch())
                    out.nullTested[size_t(index)] = true;
                i = j;
                continue;
            }
        }
        out.text += c;
        ++i;
    }
    return out;
}

}  // namespace qox::data
