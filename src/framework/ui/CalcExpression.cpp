#include "framework/ui/CalcExpression.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::forms {

namespace {

constexpr qsizetype KeptAfter = 255;

bool IsOperator(QChar c) {
    return c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('/');
}

bool IsSign(QChar c) {
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

class TCalcEngine {
public:
    TCalcEngine(bool& error, bool& mulDiv, const TCalcOptions& options)
        : error_(error), mulDiv_(mulDiv), options_(options),
          decimal_(rtl::CurrentFormatSettings().DecimalSeparator) {}

    double Evaluate(QString text) {
        mulDiv_ = false;
        if (error_) return 0;
        text.remove(QLatin1Char(' '));
        if (options_.removeThousands) text.remove(rtl::CurrentFormatSettings().ThousandSeparator);
        if (text.isEmpty()) return 0;
        ResolveParentheses(text);
        const double value = error_ ? 0 : EvalProducts(text);
        return error_ ? 0 : value;
    }

private:
    bool IsNumberChar(QChar c) const { return c.isDigit() || c == decimal_; }

    void Fail(TCalcFailure failure) {
        if (!error_ && options_.onFailure) options_.onFailure(failure);
        error_ = true;
    }

    QString Written(double value) const {
        return options_.format ? options_.format(value) : FormatCalcNumber(value);
    }

    void ResolveParentheses(QString& text) {
        while (!error_) {
            const qsizetype close = text.indexOf(QLatin1Char(')'));
            if (close < 0) {
                if (text.contains(QLatin1Char('('))) Fail(TCalcFailure::UnclosedParenthesis);
                return;
            }
            const qsizetype open = text.lastIndexOf(QLatin1Char('('), close);
            if (open < 0) {
                Fail(TCalcFailure::TooManyClosing);
                return;
            }
            const double value = EvalProducts(text.mid(open + 1, close - open - 1));
            if (error_) return;
            text = text.left(open) + Written(value) + text.mid(close + 1, KeptAfter);
        }
    }

    double EvalProducts(const QString& text) {
        if (error_) return 0;
        const qsizetype star = text.indexOf(QLatin1Char('*'));
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (star < 0 && slash < 0) return EvalSum(text);
        mulDiv_ = true;
        const qsizetype at = star < 0 ? slash : slash < 0 ? star : std::min(star, slash);
        QString left, right, before, after;
        SplitOperands(at, text, left, right, before, after);
        if (error_) return 0;
        const double l = EvalProducts(left);
        const double r = EvalProducts(right);
        const double value = ApplyOperator(l, r, text[at]);
        if (error_) return 0;
        return EvalProducts(before + Written(value) + after);
    }

    void SplitOperands(qsizetype at, const QString& text, QString& left, QString& right, QString& before,
                       QString& after) {
        if (at == text.size() - 1) {
            Fail(TCalcFailure::OperatorAtEnd);
            return;
        }
        if (at == 0) return;
        if (IsOperator(text[at - 1])) {
            Fail(TCalcFailure::CheckOperators);
            return;
        }
        qsizetype start = at;
        while (start > 0 && IsNumberChar(text[start - 1])) --start;
        left = text.mid(start, at - start);
        before = text.left(start);
        const QChar next = text[at + 1];
        if (next == QLatin1Char('*') || next == QLatin1Char('/')) {
            Fail(TCalcFailure::CheckOperators);
            return;
        }
        qsizetype end = at + 1;
        if (IsSign(next)) ++end;
        while (end < text.size() && IsNumberChar(text[end])) ++end;
        right = text.mid(at + 1, end - at - 1);
        after = text.mid(end, KeptAfter);
    }

    double EvalSum(QString text) {
        if (error_ || text.isEmpty()) return 0;
        if (IsOperator(text.back())) {
            text.chop(1);
            if (text.isEmpty()) {
                Fail(TCalcFailure::NotANumber);
                return 0;
            }
        }
        qsizetype pos = 0;
        QString sign;
        if (text.startsWith(QLatin1String("--")) || text.startsWith(QLatin1String("++"))) {
            text.remove(0, 2);
            if (text.isEmpty() || !text[0].isDigit()) {
                Fail(TCalcFailure::NotANumber);
                return 0;
            }
        } else if (text.startsWith(QLatin1String("-+")) || text.startsWith(QLatin1String("+-"))) {
            sign = QStringLiteral("-");
            pos = 2;
        } else if (IsSign(text[0])) {
            sign = text[0];
            pos = 1;
        }
        qsizetype end = pos;
        while (end < text.size() && IsNumberChar(text[end])) ++end;
        const double value = ReadNumber(sign + text.mid(pos, end - pos));
        if (error_ || end >= text.size()) return value;
        return value + EvalSum(text.mid(end));
    }

    double ReadNumber(const QString& text) {
        double value = 0;
        const bool digits = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        if (text.isEmpty() || !digits || !rtl::TryStrToFloat(text, value)) {
            Fail(TCalcFailure::NotANumber);
            return 0;
        }
        return value;
    }

    double ApplyOperator(double l, double r, QChar op) {
        if (error_) return 0;
        switch (op.unicode()) {
            case '*':
                return l * r;
            case '+':
                return l + r;
            case '-':
                return l - r;
            default:
                if (r == 0) {
                    Fail(TCalcFailure::DivisionByZero);
                    return 0;
                }
                return l / r;
        }
    }

    bool& error_;
    bool& mulDiv_;
    const TCalcOptions& options_;
    QChar decimal_;
};

}  // namespace

double CalcExpression(const QString& text, bool& error, bool& mulDiv) {
    return CalcExpression(text, error, mulDiv, TCalcOptions{});
}

double CalcExpression(const QString& text, bool& error, bool& mulDiv, const TCalcOptions& options) {
    return TCalcEngine(error, mulDiv, options).Evaluate(text);
}

QString FormatCalcNumber(double value) {
    return rtl::FormatFloat(value != std::trunc(value) ? QStringLiteral("0.##########") : QStringLiteral("0"),
                            value);
}

double RoundHalfAway(double value) {
    const double s = value < 0 ? -1.0 : 1.0;
    const double y = value * s;
    const double whole = std::trunc(y);
    return (whole + (y - whole >= 0.5 ? 1.0 : 0.0)) * s;
}

}  // namespace qox::forms
