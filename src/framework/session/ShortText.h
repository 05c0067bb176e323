// Length-limited texts as the constants unit stores them inside fixed-size records: one length
// byte, then at most N characters (one byte each), unused bytes zero. Records whose key holds
// such a text compare byte for byte, so the zero padding is part of the key. The symbol of a
// constant or of an account (stSimbol) is at most 30 characters.
#pragma once

#include <QString>
#include <cstdint>
#include <cstring>

namespace qox::session {

inline constexpr int SimbolLength = 30;

#pragma pack(push, 1)
template <int N>
struct ShortText {
    uint8_t length = 0;
    char chars[N] = {};

    ShortText() = default;
    ShortText(const QString& text) { Set(text); }  // NOLINT: assigned from texts like a string

    // Keeps the first N characters; characters outside Latin-1 become "?".
    void Set(const QString& text) {
        std::memset(chars, 0, N);
        const QByteArray bytes = text.left(N).toLatin1();
        length = uint8_t(bytes.size());
        std::memcpy(chars, bytes.constData(), size_t(bytes.size()));
    }
    QString Text() const { return QString::fromLatin1(chars, length > N ? N : length); }
};
#pragma pack(pop)

using stSimbol = ShortText<30>;
using st10 = ShortText<10>;
using st30 = ShortText<30>;
using st50 = ShortText<50>;
using st100 = ShortText<100>;

static_assert(sizeof(stSimbol) == 31 && sizeof(st100) == 101);

// A symbol as every entry point takes it: at most 30 characters.
inline QString CutSimbol(const QString& simbol) { return simbol.left(SimbolLength); }

}  // namespace qox::session
