#include "server/JsonText.h"

namespace qox::server {

bool JsonDepthWithin(const QByteArray& text, int limit, qsizetype values) {
    int depth = 0;
    qsizetype separators = 0;
    const char* s = text.constData();
    const char* end = s + text.size();
    while (s < end) {
        const char c = *s++;
        if (c == '"') {
            while (s < end && *s != '"') s += *s == '\\' ? 2 : 1;
            ++s;
        } else if (c == '[' || c == '{') {
            if (++depth > limit || ++separators > values) return false;
        } else if (c == ',') {
            if (++separators > values) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

nlohmann::json ParseJson(const QByteArray& text) {
    if (!JsonDepthWithin(text)) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
}

}  // namespace qox::server
