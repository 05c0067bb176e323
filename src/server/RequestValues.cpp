#include "server/RequestValues.h"

#include "platform/rtl/FormatSettings.h"
#include "server/JsonText.h"

namespace qox::server {

RequestDoc RequestDoc::Parse(const QByteArray& body) {
    auto value = std::make_shared<const Json>(ParseJson(body));
    if (value->is_discarded() || !(value->is_object() || value->is_array())) return {};
    const Json* root = value.get();
    return RequestDoc(std::move(value), root);
}

bool RequestDoc::IsBlank() const {
    return !value_ || VarIsBlank(*value_);
}

const Json& RequestDoc::Value() const {
    static const Json null;
    return value_ ? *value_ : null;
}

RequestDoc RequestDoc::operator[](const QString& name) const {
    if (!value_ || !value_->is_object()) return {};
    const QByteArray wanted = name.toUtf8();
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        const std::string& key = it.key();
        if (QByteArray::fromRawData(key.data(), qsizetype(key.size()))
                .compare(wanted, Qt::CaseInsensitive) == 0)
            return RequestDoc(root_, &*it);
    }
    return {};
}

std::vector<RequestDoc> RequestDoc::Items() const {
    std::vector<RequestDoc> items;
    if (value_ && value_->is_array())
        for (const Json& item : *value_) items.push_back(RequestDoc(root_, &item));
    return items;
}

bool VarIsBlank(const Json& value) {
    return value.is_null() || value.is_discarded() ||
           (value.is_string() && value.get_ref<const std::string&>().empty());
}

bool VarIsBlank(const RequestDoc& value) {
    return value.IsBlank();
}

QString VarToStrBlank(const Json& value) {
    if (VarIsBlank(value)) return {};
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer() || value.is_number_unsigned())
        return QString::fromStdString(value.dump());
    if (value.is_number_float()) {
        QString text = QString::number(value.get<double>(), 'g', 15);
        return text.replace(QLatin1Char('.'), rtl::CurrentFormatSettings().DecimalSeparator);
    }
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    return QString::fromUtf8(JsonText(value));
}

QString VarToStrBlank(const RequestDoc& value) {
    return VarToStrBlank(value.Value());
}

QByteArray VarToUTF8Blank(const RequestDoc& value) {
    return VarToStrBlank(value).toUtf8();
}

bool TryStrToInt(const QString& text, int& value) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok, 10);
    if (ok) value = number;
    return ok;
}

int StrToIntDef0(const QString& text) {
    int value = 0;
    return TryStrToInt(text, value) ? value : 0;
}

}  // namespace qox::server
