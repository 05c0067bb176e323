#include "framework/session/Rotunjire.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <optional>

namespace qox::session {

namespace {

// Half away from zero: ties go to the neighbour further from zero, never to the even one.
double HalfAway(double y) {
    const double s = y < 0 ? -1.0 : 1.0;
    const double a = y * s;
    if (!(a < 9.0e18)) return y;  // beyond 64 bits every double is whole (or not a number)
    const qint64 t = qint64(a);
    return (a - double(t) >= 0.5 ? double(t + 1) : double(t)) * s;
}

double Nudged(double value) {
    return value < 0 ? value - RotunjireEpsilon : value + RotunjireEpsilon;
}

double PowerOfTen(int decimals) { return std::pow(10.0, decimals); }

}  // namespace

double Rotunjire(double value, int decimals) {
    if (std::fabs(value) < RotunjireEpsilon) return 0.0;
    const double v = Nudged(value);
    const double integral = std::trunc(v);
    const double scale = PowerOfTen(decimals);
    return integral + HalfAway((v - integral) * scale) / scale;
}

qint64 TruncSigur(double value) {
    if (!(std::fabs(value) < 9.0e18)) throw Error(QStringLiteral("Range check error"));
    return qint64(value > 0 ? value + RotunjireEpsilon : value - RotunjireEpsilon);
}

double RotunjireSus(double value, int decimals) {
    if (std::fabs(value) < RotunjireEpsilon) return 0.0;
    const double scale = PowerOfTen(decimals);
    const double scaled = value * scale;
    if (double(TruncSigur(scaled)) == scaled) return value;
    return double(TruncSigur(scaled + 1)) / scale;
}

double RotunjireInt(double value) { return HalfAway(Nudged(value)); }

QString FloatToCalcStr(double value) {
    return rtl::FormatFloat(value != std::trunc(value) ? QStringLiteral("0.##########")
                                                       : QStringLiteral("0"),
                            value);
}

namespace {

// Recursive descent over: expr = term {(+|-) term}; term = factor {(*|/) factor};
// factor = [+|-] factor | number | "(" expr ")".
class Calculator {
public:
    Calculator(const QString& text, QChar decimal) : text_(text), decimal_(decimal) {}

    std::optional<double> Evaluate() {
        auto value = Expression();
        if (!value || pos_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    std::optional<double> Expression() {
        auto left = Term();
        while (left && pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            const QChar op = text_[pos_++];
            auto right = Term();
            if (!right) return std::nullopt;
            left = op == '+' ? *left + *right : *left - *right;
        }
        return left;
    }

    std::optional<double> Term() {
        auto left = Factor();
        while (left && pos_ < text_.size() && (text_[pos_] == '*' || text_[pos_] == '/')) {
            const QChar op = text_[pos_++];
            auto right = Factor();
            if (!right) return std::nullopt;
            if (op == '/' && *right == 0) return std::nullopt;
            left = op == '*' ? *left * *right : *left / *right;
        }
        return left;
    }

    std::optional<double> Factor() {
        if (pos_ >= text_.size()) return std::nullopt;
        const QChar c = text_[pos_];
        if (c == '+' || c == '-') {
            ++pos_;
            auto inner = Factor();
            if (!inner) return std::nullopt;
            return c == '-' ? -*inner : *inner;
        }
        if (c == '(') {
            ++pos_;
            auto inner = Expression();
            if (!inner || pos_ >= text_.size() || text_[pos_] != ')') return std::nullopt;
            ++pos_;
            return inner;
        }
        const int start = pos_;
        while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == decimal_)) ++pos_;
        if (pos_ == start) return std::nullopt;
        QString number = text_.mid(start, pos_ - start);
        if (number.count(decimal_) > 1 || number == QString(decimal_)) return std::nullopt;
        number.replace(decimal_, QLatin1Char('.'));
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok) return std::nullopt;
        return value;
    }

    QString text_;
    QChar decimal_;
    int pos_ = 0;
};

}  // namespace

double EvalCalcExpr(const QString& text, bool& error, bool& product) {
    error = false;
    product = text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('/'));
    const rtl::FormatSettings settings = rtl::CurrentFormatSettings();
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace() && c != settings.ThousandSeparator) cleaned.append(c);
    const auto value = Calculator(cleaned, settings.DecimalSeparator).Evaluate();
    if (!value || !std::isfinite(*value)) {
        error = true;
        return 0;
    }
    return *value;
}

}  // namespace qox::session
