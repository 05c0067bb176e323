#include "platform/rtl/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace qox::rtl {

namespace {

// A value as 0.d1d2d3... times 10^exponent; no digits means zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.exponent = 0;
}

Decimal ToDecimal(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    TrimTrailingZeros(d);
    return d;
}

// Keeps `count` leading digits, rounding half away from zero.
void RoundToDigits(Decimal& d, int count) {
    if (d.IsZero() || count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        TrimTrailingZeros(d);
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    TrimTrailingZeros(d);
}

void RoundToDecimals(Decimal& d, int decimals) {
    RoundToDigits(d, d.exponent + decimals);
}

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QStringList SplitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// What a section asks for, found by one scan.
struct Section {
    QString text;
    int integerPlaceholders = 0;
    int minIntegerDigits = 0;
    int decimalPlaceholders = 0;
    int minDecimals = 0;
    bool thousands = false;
    bool scientific = false;

    explicit Section(const QString& format) : text(format) {
        bool afterPoint = false;
        int firstZero = -1;
        QChar quote;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (IsExponent(i)) {
                scientific = true;
                break;
            } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
                if (afterPoint) {
                    ++decimalPlaceholders;
                    if (c == QLatin1Char('0')) minDecimals = decimalPlaceholders;
                } else {
                    if (c == QLatin1Char('0') && firstZero < 0) firstZero = integerPlaceholders;
                    ++integerPlaceholders;
                }
            } else if (c == QLatin1Char('.')) {
                afterPoint = true;
            } else if (c == QLatin1Char(',')) {
                thousands = true;
            }
        }
        if (firstZero >= 0) minIntegerDigits = integerPlaceholders - firstZero;
    }

    bool IsExponent(int i) const {
        const QChar c = text[i].toUpper();
        return c == QLatin1Char('E') && i + 1 < text.size() &&
               (text[i + 1] == QLatin1Char('+') || text[i + 1] == QLatin1Char('-'));
    }
};

QString FormatSection(const Section& section, Decimal d, bool withMinus,
                      const FormatSettings& settings) {
    // Integer and decimal digits to place, and the exponent text of a scientific format.
    std::string integerDigits;
    std::string decimalDigits;
    int exponentValue = 0;
    if (section.scientific) {
        const int integerCount = std::max(section.integerPlaceholders, 1);
        RoundToDigits(d, integerCount + section.decimalPlaceholders);
        std::string all = d.digits;
        all.resize(std::max<std::size_t>(all.size(), integerCount + section.decimalPlaceholders),
                   '0');
        integerDigits = all.substr(0, integerCount);
        decimalDigits = all.substr(integerCount, section.decimalPlaceholders);
        exponentValue = d.IsZero() ? 0 : d.exponent - integerCount;
        if (d.IsZero()) integerDigits = "0";
    } else {
        RoundToDecimals(d, section.decimalPlaceholders);
        if (d.exponent > 0) {
            integerDigits = d.digits.substr(0, std::min<std::size_t>(d.exponent, d.digits.size()));
            integerDigits.resize(d.exponent, '0');
            if (static_cast<int>(d.digits.size()) > d.exponent)
                decimalDigits = d.digits.substr(d.exponent);
        } else if (!d.IsZero()) {
            decimalDigits = std::string(-d.exponent, '0') + d.digits;
        }
        while (static_cast<int>(integerDigits.size()) < section.minIntegerDigits)
            integerDigits.insert(integerDigits.begin(), '0');
    }
    while (static_cast<int>(decimalDigits.size()) < section.minDecimals) decimalDigits += '0';
    while (static_cast<int>(decimalDigits.size()) > section.minDecimals &&
           decimalDigits.back() == '0')
        decimalDigits.pop_back();

    QString result;
    if (withMinus) result += QLatin1Char('-');
    const int integerLength = static_cast<int>(integerDigits.size());
    int integerPlaceholder = 0;  // placeholders of the integer part seen so far
    int decimalPlaceholder = 0;
    bool afterPoint = false;
    auto emitIntegerDigit = [&](int index) {
        result += QLatin1Char(integerDigits[index]);
        const int remaining = integerLength - index - 1;
        if (section.thousands && !section.scientific && remaining > 0 && remaining % 3 == 0)
            result += settings.ThousandSeparator;
    };
    const QString& text = section.text;
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) {
                quote = QChar();
            } else {
                result += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (section.IsExponent(i)) {
            const bool alwaysSign = text[i + 1] == QLatin1Char('+');
            int minimum = 0;
            int j = i + 2;
            while (j < text.size() && text[j] == QLatin1Char('0') && minimum < 4) ++minimum, ++j;
            result += text[i];
            if (exponentValue < 0) {
                result += QLatin1Char('-');
            } else if (alwaysSign) {
                result += QLatin1Char('+');
            }
            result +=
                QString::number(std::abs(exponentValue)).rightJustified(minimum, QLatin1Char('0'));
            i = j - 1;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!afterPoint) {
                const int placesLeft = section.integerPlaceholders - integerPlaceholder;
                const int first = integerLength - placesLeft;
                if (integerPlaceholder == 0) {
                    for (int k = 0; k <= first && k < integerLength; ++k) emitIntegerDigit(k);
                } else if (first >= 0) {
                    emitIntegerDigit(first);
                }
                ++integerPlaceholder;
            } else {
                if (decimalPlaceholder < static_cast<int>(decimalDigits.size()))
                    result += QLatin1Char(decimalDigits[decimalPlaceholder]);
                ++decimalPlaceholder;
            }
        } else if (c == QLatin1Char('.')) {
            if (!afterPoint) {
                // A format without integer placeholders still shows the integer digits.
                if (section.integerPlaceholders == 0)
                    for (int k = 0; k < integerLength; ++k) emitIntegerDigit(k);
                if (!decimalDigits.empty()) result += settings.DecimalSeparator;
            }
            afterPoint = true;
        } else if (c == QLatin1Char(',')) {
            // grouping only, never printed
        } else {
            result += c;
        }
    }
    return result;
}

bool ParseDecimalText(const QString& text, QChar decimalSeparator, double& value) {
    const QString s = text.trimmed();
    std::string plain;
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        plain += s[i++].toLatin1();
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            plain += c.toLatin1();
            ++digits;
        } else if (c == decimalSeparator && !point) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            plain += s[i++].toLatin1();
        int exponentDigits = 0;
        for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) {
            plain += s[i].toLatin1();
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    if (i != s.size()) return false;
    char* end = nullptr;
    const double parsed = std::strtod(plain.c_str(), &end);
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace

QString FormatFloat(const QString& format, double value) {
    return FormatFloat(format, value, CurrentFormatSettings());
}

QString FormatFloat(const QString& format, double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (format.isEmpty()) return FloatToStr(value, settings);
    const QStringList sections = SplitSections(format);
    auto present = [&](int index) { return index < sections.size() && !sections[index].isEmpty(); };
    const Decimal d = ToDecimal(value);
    int chosen = 0;
    if (d.IsZero() && present(2)) {
        chosen = 2;
    } else if (!d.IsZero() && d.negative && present(1)) {
        chosen = 1;
    }
    Section section(sections[chosen]);
    // Beyond 18 integer digits the pattern gives way to the general format.
    if (!section.scientific && d.exponent > 18) return FloatToStr(value, settings);
    // A value that rounds to zero is shown as zero, without a sign.
    Decimal rounded = d;
    if (section.scientific) {
        RoundToDigits(rounded,
                      std::max(section.integerPlaceholders, 1) + section.decimalPlaceholders);
    } else {
        RoundToDecimals(rounded, section.decimalPlaceholders);
    }
    if (rounded.IsZero() && chosen != 2) {
        chosen = present(2) ? 2 : 0;
        section = Section(sections[chosen]);
        return FormatSection(section, Decimal{}, false, settings);
    }
    return FormatSection(section, d, chosen == 0 && d.negative, settings);
}

QString FloatToStr(double value) {
    return FloatToStr(value, CurrentFormatSettings());
}

QString FloatToStr(double value, const FormatSettings& settings) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal d = ToDecimal(value);
    if (d.IsZero()) return QStringLiteral("0");
    QString result = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits.c_str());
    if (d.exponent > 15 || d.exponent < -3) {
        result += digits.left(1);
        if (digits.size() > 1) result += settings.DecimalSeparator + digits.mid(1);
        return result + QLatin1Char('E') + QString::number(d.exponent - 1);
    }
    if (d.exponent <= 0) {
        return result + QLatin1Char('0') + settings.DecimalSeparator +
               QString(-d.exponent, QLatin1Char('0')) + digits;
    }
    result += digits.left(d.exponent).leftJustified(d.exponent, QLatin1Char('0'));
    if (digits.size() > d.exponent) result += settings.DecimalSeparator + digits.mid(d.exponent);
    return result;
}

bool TryStrToFloat(const QString& text, double& value) {
    return TryStrToFloat(text, value, CurrentFormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const FormatSettings& settings) {
    return ParseDecimalText(text, settings.DecimalSeparator, value);
}

double StrToFloat(const QString& text) {
    return StrToFloat(text, CurrentFormatSettings());
}

double StrToFloat(const QString& text, const FormatSettings& settings) {
    double value = 0;
    if (!TryStrToFloat(text, value, settings))
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

double StrToFloatDef(const QString& text, double defaultValue) {
    double value = 0;
    return TryStrToFloat(text, value) ? value : defaultValue;
}

bool TryStrToInt64(const QString& text, qint64& value) {
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s[0] == QLatin1Char('-');
        s.remove(0, 1);
    }
    int base = 10;
    if (s.startsWith(QLatin1Char('$'))) {
        base = 16;
        s.remove(0, 1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s.remove(0, 2);
    }
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (base == 10 ? !c.isDigit() || c.unicode() > '9'
                       : !isxdigit(c.unicode() < 128 ? c.toLatin1() : 'g'))
            return false;
    }
    bool ok = false;
    const qulonglong magnitude = s.toULongLong(&ok, base);
    if (!ok) return false;
    if (negative) {
        if (magnitude > static_cast<qulonglong>(std::numeric_limits<qint64>::max()) + 1)
            return false;
        value = static_cast<qint64>(0 - magnitude);
    } else {
        if (magnitude > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) return false;
        value = static_cast<qint64>(magnitude);
    }
    return true;
}

bool TryStrToInt(const QString& text, int& value) {
    qint64 wide = 0;
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

int StrToInt(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value))
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

int StrToIntDef(const QString& text, int defaultValue) {
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

qint64 StrToInt64(const QString& text) {
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue) {
    qint64 value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

}  // namespace qox::rtl
