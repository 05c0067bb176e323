// The compact JSON text the server sends and logs: no spaces, and bytes that are no valid UTF-8
// in strings replaced rather than refused. For plain and member-ordered documents alike.
#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace qox::server {

template <typename AnyJson>
QByteArray JsonText(const AnyJson& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, AnyJson::error_handler_t::replace));
}

}  // namespace qox::server
