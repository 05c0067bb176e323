// Reading a request body: the UTF-8 JSON is parsed once (at most kMaxJsonDepth deep); members
// are found by name without regard to case, a missing member reads as null. A member is a view
// into the one parsed document, never a copy of it. The Var* helpers give the text forms the
// server methods check ("blank" is missing, null or the empty text; numbers give their decimal
// text with the process decimal separator).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>

namespace qox::server {

using Json = nlohmann::json;

class RequestDoc {
public:
    // A body that is no JSON object or array, or is nested too deep, leaves the document blank.
    static RequestDoc Parse(const QByteArray& body);
    RequestDoc() = default;

    bool IsBlank() const;
    const Json& Value() const;  // null when blank
    // The member of that name (first match, case ignored); null when missing or not an object.
    RequestDoc operator[](const QString& name) const;
    // The elements of an array, in order; none for anything else.
    std::vector<RequestDoc> Items() const;

private:
    RequestDoc(std::shared_ptr<const Json> root, const Json* value)
        : root_(std::move(root)), value_(value) {}
    std::shared_ptr<const Json> root_;  // the whole parsed body, shared by its members
    const Json* value_ = nullptr;       // inside root_; none when blank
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
