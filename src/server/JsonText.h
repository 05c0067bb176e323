// JSON in and out of the server. Out: the compact text the server sends and logs (no spaces,
// bytes that are no valid UTF-8 replaced rather than refused). In: every JSON text from outside
// (request bodies, answers of outside services) is parsed through ParseJson, which refuses
// documents nested deeper than kMaxJsonDepth, so no later walk or copy can exhaust the stack,
// and documents of more than kMaxJsonValues values, whose parsed form (some 50 times the text
// for "[[],[],...]") would take the memory of the whole server.
#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace qox::server {

template <typename AnyJson>
QByteArray JsonText(const AnyJson& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, AnyJson::error_handler_t::replace));
}

inline constexpr int kMaxJsonDepth = 256;
inline constexpr qsizetype kMaxJsonValues = 200000;

// Whether the arrays and objects of the text are nested at most `limit` deep and it holds at
// most `values` values (counted by their brackets and separators; strings and their escapes
// skipped; the text need not be valid JSON).
bool JsonDepthWithin(const QByteArray& text, int limit = kMaxJsonDepth,
                     qsizetype values = kMaxJsonValues);

// The parsed text; a discarded value when it is not JSON or nested too deep.
nlohmann::json ParseJson(const QByteArray& text);

}  // namespace qox::server
