#include "platform/data/Bcd.h"

#include "platform/rtl/Exceptions.h"

#include <QVariant>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qox::data {
namespace {

constexpr int MaxScale = 38;

__int128 Pow10(int n) {
    __int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

__int128 Abs(__int128 v) {
    return v < 0 ? -v : v;
}

// Number of decimal digits of |v|.
int Digits(__int128 v) {
    v = Abs(v);
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Scales up by 10^n, throwing on overflow.
__int128 ScaleUp(__int128 v, int n) {
    for (int i = 0; i < n; ++i) {
        if (Abs(v) > (Pow10(MaxScale) - 1) / 10 * 10) throw qox::Error("Decimal overflow");
        v *= 10;
    }
    return v;
}

__int128 DivRoundHalfAway(__int128 v, __int128 d) {
    __int128 q = v / d, r = v % d;
    if (Abs(r) * 2 >= Abs(d)) q += ((v < 0) != (d < 0)) ? -1 : 1;
    return q;
}

struct Registrar {
    Registrar() {
        QMetaType::registerConverter<Bcd, double>(&Bcd::ToDouble);
        QMetaType::registerConverter<Bcd, QString>([](const Bcd& b) { return b.ToPlainString(); });
        QMetaType::registerConverter<Bcd, qlonglong>([](const Bcd& b) { return b.ToInt64(); });
        QMetaType::registerConverter<Bcd, int>([](const Bcd& b) { return int(b.ToInt64()); });
    }
};
const Registrar registrar;

}  // namespace

Bcd Bcd::FromMantissa(__int128 mantissa, int scale) {
    Bcd b;
    while (scale < 0) {
        mantissa = ScaleUp(mantissa, 1);
        ++scale;
    }
    while (scale > MaxScale) {
        mantissa = DivRoundHalfAway(mantissa, 10);
        --scale;
    }
    b.mantissa_ = mantissa;
    b.scale_ = scale;
    return b;
}

std::optional<Bcd> Bcd::Parse(const char* s, size_t n) {
    size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    if (i >= n) return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    __int128 m = 0;
    uint64_t small = 0;  // the first 18 digits, in plain 64-bit arithmetic
    int scale = 0, digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (digits > 0 || c != '0') ++digits;
            if (digits > MaxDigits) {
                // Beyond the precision: digits after the point are dropped, before it overflow.
                if (!point) return std::nullopt;
                continue;
            }
            if (digits <= 18) {
                small = small * 10 + uint64_t(c - '0');
                m = small;
            } else {
                m = m * 10 + (c - '0');
            }
            if (point) ++scale;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
        } else if (c == 'e' || c == 'E') {
            char* end = nullptr;
            std::string exp(s + i + 1, n - i - 1);
            long e = std::strtol(exp.c_str(), &end, 10);
            if (exp.empty() || *end) return std::nullopt;
            scale -= int(e);
            i = n;
            break;
        } else {
            return std::nullopt;
        }
    }
    try {
        return FromMantissa(negative ? -m : m, scale);
    } catch (const qox::Error&) {
        return std::nullopt;
    }
}

std::optional<Bcd> Bcd::Parse(QStringView text) {
    QByteArray latin = text.toString().toLatin1();
    return Parse(latin.constData(), size_t(latin.size()));
}

Bcd Bcd::FromString(const QString& text) {
    auto b = Parse(QStringView(text));
    if (!b) throw qox::Error(QString("'%1' is not a valid BCD value").arg(text));
    return *b;
}

Bcd Bcd::FromDouble(double value, int maxScale) {
    if (!std::isfinite(value)) throw qox::Error("Invalid floating point value for a decimal");
    char buf[64];
    // Keep 15 significant digits, like the text form of a double.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    auto b = Parse(buf, std::char_traits<char>::length(buf));
    if (!b) throw qox::Error("Invalid floating point value for a decimal");
    return b->Scale() > maxScale ? b->Rounded(maxScale) : *b;
}

double Bcd::ToDouble() const {
    // A mantissa and a power of ten that are both exact doubles give the correctly rounded value
    // in one division, as reading the text would; other values go through the text.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr __int128 kExact = __int128(1) << 53;
    if (scale_ <= 22 && mantissa_ > -kExact && mantissa_ < kExact)
        return double(mantissa_) / kPow10[scale_];
    return std::strtod(ToString().toLatin1().constData(), nullptr);
}

long long Bcd::ToInt64() const {
    return (long long)(mantissa_ / Pow10(scale_));
}

QString Bcd::ToString(QChar sep) const {
    __int128 a = Abs(mantissa_);
    char buf[64];
    int n = 0;
    do {
        buf[n++] = char('0' + int(a % 10));
        a /= 10;
    } while (a > 0);
    while (n <= scale_) buf[n++] = '0';
    QString out;
    out.reserve(n + 2);
    if (mantissa_ < 0) out += QChar('-');
    for (int i = n - 1; i >= 0; --i) {
        out += QChar(buf[i]);
        if (i == scale_ && i > 0) out += sep;
    }
    return out;
}

QString Bcd::ToPlainString(QChar sep) const {
    return Normalized().ToString(sep);
}

Bcd Bcd::Normalized() const {
    __int128 m = mantissa_;
    int s = scale_;
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return FromMantissa(m, s);
}

Bcd Bcd::Rescaled(int scale) const {
    if (scale >= scale_) return FromMantissa(ScaleUp(mantissa_, scale - scale_), scale);
    return FromMantissa(DivRoundHalfAway(mantissa_, Pow10(scale_ - scale)), scale);
}

Bcd Bcd::Rounded(int scale) const {
    return scale >= scale_ ? *this : Rescaled(scale);
}

int Bcd::Compare(const Bcd& a, const Bcd& b) {
    if (a.scale_ == b.scale_) return a.mantissa_ < b.mantissa_ ? -1 : a.mantissa_ > b.mantissa_;
    // Bring both to the larger scale; if that overflows, compare the integer parts first.
    int s = std::max(a.scale_, b.scale_);
    if (Digits(a.mantissa_) + (s - a.scale_) <= MaxDigits &&
        Digits(b.mantissa_) + (s - b.scale_) <= MaxDigits) {
        __int128 x = a.mantissa_ * Pow10(s - a.scale_), y = b.mantissa_ * Pow10(s - b.scale_);
        return x < y ? -1 : x > y;
    }
    double x = a.ToDouble(), y = b.ToDouble();
    return x < y ? -1 : x > y;
}

Bcd operator+(const Bcd& a, const Bcd& b) {
    int s = std::max(a.scale_, b.scale_);
    return Bcd::FromMantissa(
        ScaleUp(a.mantissa_, s - a.scale_) + ScaleUp(b.mantissa_, s - b.scale_), s);
}

Bcd operator-(const Bcd& a, const Bcd& b) {
    return a + (-b);
}

Bcd operator*(const Bcd& a, const Bcd& b) {
    Bcd x = a.Normalized(), y = b.Normalized();
    if (Digits(x.mantissa_) + Digits(y.mantissa_) > Bcd::MaxDigits + 1)
        throw qox::Error("Decimal overflow");
    return Bcd::FromMantissa(x.mantissa_ * y.mantissa_, x.scale_ + y.scale_);
}

Bcd Bcd::Divide(const Bcd& a, const Bcd& b, int scale) {
    if (b.IsZero()) throw qox::Error("Division by zero");
    // a/b = (ma * 10^k) / mb at scale (sa + k - sb); choose k so the result has `scale` decimals
    // plus one guard digit, limited by the 38 digits.
    Bcd x = a.Normalized(), y = b.Normalized();
    int k = scale + 1 + y.scale_ - x.scale_;
    int room = MaxDigits - Digits(x.mantissa_);
    if (k > room) k = room;
    __int128 num = k >= 0 ? x.mantissa_ * Pow10(k) : x.mantissa_ / Pow10(-k);
    __int128 q = num / y.mantissa_;
    int resultScale = x.scale_ + k - y.scale_;
    Bcd r = FromMantissa(q, resultScale);
    return r.Scale() > scale ? r.Rescaled(scale) : r;
}

}  // namespace qox::data
