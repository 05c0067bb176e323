// Reading a request body: the UTF-8 JSON is parsed once; members are found by name without
// regard to case, a missing member reads as null. The Var* helpers give the text forms the
// server methods check ("blank" is missing, null or the empty text; numbers give their decimal
// text with the process decimal separator).
#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace qox::server {

using Json = nlohmann::json;

class RequestDoc {
public:
    // A body that is no JSON object or array leaves the document blank.
    static RequestDoc Parse(const QByteArray& body);
    RequestDoc() = default;
    explicit RequestDoc(Json value) : value_(std::move(value)) {}

    bool IsBlank() const;
    const Json& Value() const { return value_; }
    // The member of that name (first match, case ignored); null when missing or not an object.
    RequestDoc operator[](const QString& name) const;

private:
    Json value_;  // null when blank
};

bool VarIsBlank(const Json& value);
bool VarIsBlank(const RequestDoc& value);
QString VarToStrBlank(const Json& value);
QString VarToStrBlank(const RequestDoc& value);
QByteArray VarToUTF8Blank(const RequestDoc& value);

// A whole number in the text (blanks around allowed), as the run-time's integer parsing takes it.
bool TryStrToInt(const QString& text, int& value);
// The integer of the text, 0 when it is not one.
int StrToIntDef0(const QString& text);

}  // namespace qox::server
