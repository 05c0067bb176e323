#include "platform/rtl/TextFormat.h"

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

namespace qox::rtl {

namespace {

bool IsInteger(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            return true;
        default:
            return false;
    }
}

bool IsFloat(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

bool IsText(const QVariant& value) {
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar ||
           value.typeId() == QMetaType::QByteArray;
}

[[noreturn]] void Invalid(const QString& pattern) {
    throw Error(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

QString Decimals(int count) {
    return count > 0 ? QStringLiteral(".") + QString(count, QLatin1Char('0')) : QString();
}

}  // namespace

QString Format(const QString& pattern, const QVariantList& arguments) {
    QString out;
    int next = 0;  // the argument the next directive takes
    int i = 0;
    auto readNumber = [&](int& value) {
        if (i < pattern.size() && pattern[i] == QLatin1Char('*')) {
            ++i;
            if (next >= arguments.size() || !IsInteger(arguments[next])) Invalid(pattern);
            value = arguments[next++].toInt();
            return true;
        }
        bool any = false;
        value = 0;
        while (i < pattern.size() && pattern[i].isDigit() && pattern[i].unicode() <= '9') {
            value = value * 10 + (pattern[i++].unicode() - '0');
            any = true;
        }
        return any;
    };
    while (i < pattern.size()) {
        const QChar c = pattern[i++];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i < pattern.size() && pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        int index = 0;
        int j = i;
        while (j < pattern.size() && pattern[j].isDigit() && pattern[j].unicode() <= '9')
            index = index * 10 + (pattern[j++].unicode() - '0');
        if (j > i && j < pattern.size() && pattern[j] == QLatin1Char(':')) {
            next = index;
            i = j + 1;
        }
        bool left = false;
        if (i < pattern.size() && pattern[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        readNumber(width);
        int precision = -1;
        if (i < pattern.size() && pattern[i] == QLatin1Char('.')) {
            ++i;
            if (!readNumber(precision)) precision = 0;
        }
        if (i >= pattern.size() || next >= arguments.size()) Invalid(pattern);
        const QChar type = pattern[i++].toLower();
        const QVariant& argument = arguments[next++];
        QString text;
        switch (type.unicode()) {
            case 'd':
            case 'u': {
                if (!IsInteger(argument)) Invalid(pattern);
                const qlonglong value = argument.toLongLong();
                if (type == QLatin1Char('u') && value < 0) Invalid(pattern);
                text = QString::number(value < 0 ? -static_cast<qulonglong>(value)
                                                 : static_cast<qulonglong>(value));
                if (precision > text.size())
                    text = text.rightJustified(precision, QLatin1Char('0'));
                if (value < 0) text.prepend(QLatin1Char('-'));
                break;
            }
            case 'x': {
                if (!IsInteger(argument)) Invalid(pattern);
                text = QString::number(argument.toULongLong(), 16).toUpper();
                if (precision > text.size())
                    text = text.rightJustified(precision, QLatin1Char('0'));
                break;
            }
            case 'f':
            case 'n': {
                if (!IsFloat(argument) && !IsInteger(argument)) Invalid(pattern);
                const int decimals = precision < 0 ? 2 : std::min(precision, 18);
                const QString whole =
                    type == QLatin1Char('n') ? QStringLiteral("#,##0") : QStringLiteral("0");
                text = FormatFloat(whole + Decimals(decimals), argument.toDouble());
                break;
            }
            case 'e': {
                if (!IsFloat(argument) && !IsInteger(argument)) Invalid(pattern);
                const int digits = precision < 0 ? 15 : std::clamp(precision, 1, 18);
                text = FormatFloat(
                    QStringLiteral("0") + Decimals(digits - 1) + QStringLiteral("E+000"),
                    argument.toDouble());
                break;
            }
            case 'g': {
                if (!IsFloat(argument) && !IsInteger(argument)) Invalid(pattern);
                text = FloatToStr(argument.toDouble());
                break;
            }
            case 's': {
                if (!IsText(argument)) Invalid(pattern);
                text = argument.toString();
                if (precision >= 0) text.truncate(precision);
                break;
            }
            default:
                Invalid(pattern);
        }
        if (text.size() < width)
            text = left ? text.leftJustified(width, QLatin1Char(' '))
                        : text.rightJustified(width, QLatin1Char(' '));
        out += text;
    }
    return out;
}

}  // namespace qox::rtl
