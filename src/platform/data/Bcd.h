// Exact decimal number for numeric columns and money amounts: a signed 128-bit integer mantissa
// and a decimal scale (digits after the point), up to 38 significant digits. Arithmetic and
// comparisons are exact; conversion to double happens only when asked for.
#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <optional>

namespace qox::data {

class Bcd {
public:
    static constexpr int MaxDigits = 38;

    Bcd() = default;
    Bcd(long long value) : mantissa_(value) {}
    static Bcd FromMantissa(__int128 mantissa, int scale);
    // Parses "-123.4500", "1e3" and the like; '.' or ',' as decimal point. Empty optional on bad
    // text.
    static std::optional<Bcd> Parse(QStringView text);
    static std::optional<Bcd> Parse(const char* text, size_t length);
    // Throws when the text is not a number.
    static Bcd FromString(const QString& text);
    static Bcd FromDouble(double value, int maxScale = 15);

    __int128 Mantissa() const { return mantissa_; }
    int Scale() const { return scale_; }
    bool IsZero() const { return mantissa_ == 0; }
    bool IsNegative() const { return mantissa_ < 0; }

    double ToDouble() const;
    long long ToInt64() const;  // truncates toward zero
    // Plain text with '.' (or the given separator) and exactly the stored scale.
    QString ToString(QChar decimalSeparator = QChar('.')) const;
    // Text without trailing zeros after the point.
    QString ToPlainString(QChar decimalSeparator = QChar('.')) const;

    // Rounds half away from zero to the given number of decimals.
    Bcd Rounded(int scale) const;
    Bcd Normalized() const;         // trailing zeros dropped
    Bcd Rescaled(int scale) const;  // exact when scale grows; rounds when it shrinks

    Bcd operator-() const { return FromMantissa(-mantissa_, scale_); }
    friend Bcd operator+(const Bcd& a, const Bcd& b);
    friend Bcd operator-(const Bcd& a, const Bcd& b);
    friend Bcd operator*(const Bcd& a, const Bcd& b);
    // Division keeps up to `scale` decimals (rounded).
    static Bcd Divide(const Bcd& a, const Bcd& b, int scale = 18);

    friend bool operator==(const Bcd& a, const Bcd& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Bcd& a, const Bcd& b) {
        return Compare(a, b) <=> 0;
    }
    static int Compare(const Bcd& a, const Bcd& b);

private:
    __int128 mantissa_ = 0;
    int scale_ = 0;
};

}  // namespace qox::data

Q_DECLARE_METATYPE(qox::data::Bcd)
