#include "platform/data/Conversions.h"

#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberFormat.h"

#include <QByteArray>
#include <QCollator>
#include <cmath>

namespace qox::data {
namespace {

const QDate ZeroDate(1899, 12, 30);

QString Quoted(const QVariant& v) {
    return "'" + v.toString() + "'";
}

}  // namespace

int CompareTexts(const QString& a, const QString& b, bool caseInsensitive) {
    // One collator per thread and case rule (a collator is not shared between threads).
    thread_local QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Romanian, QLocale::Romania));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    int c = (caseInsensitive ? insensitive : sensitive).compare(a, b);
    if (c == 0 && !caseInsensitive && a != b) c = a < b ? -1 : 1;  // distinct texts never tie
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QChar DecimalSeparator() {
    return rtl::CurrentFormatSettings().DecimalSeparator;
}

double DateTimeToSerial(const QDateTime& value) {
    if (!value.isValid()) return 0;
    return rtl::DateTimeToSerial(value);
}

QDateTime SerialToDateTime(double serial) {
    return rtl::SerialToDateTime(serial);
}

bool IsZeroDateTime(const QDateTime& value) {
    return value.isValid() && value.date() == ZeroDate && value.time().msecsSinceStartOfDay() == 0;
}

std::optional<qint64> TextToInt(const QString& text) {
    bool ok = false;
    qint64 v = text.trimmed().toLongLong(&ok);
    if (ok) return v;
    return std::nullopt;
}

std::optional<double> TextToDouble(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    double v = 0;
    if (rtl::TryStrToFloat(t, v)) return v;
    bool ok = false;
    v = t.toDouble(&ok);  // the invariant form
    if (ok) return v;
    return std::nullopt;
}

std::optional<bool> TextToBool(const QString& text) {
    QString t = text.trimmed().toLower();
    if (t == "true" || t == "t" || t == "1" || t == "yes" || t == "y") return true;
    if (t == "false" || t == "f" || t == "0" || t == "no" || t == "n") return false;
    return std::nullopt;
}

std::optional<QDateTime> TextToDateTime(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // ISO first (what servers and requests send), then the format settings.
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (dt.isValid()) return QDateTime(dt.date(), dt.time());
    for (const char* f :
         {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        dt = QDateTime::fromString(t, f);
        if (dt.isValid()) return dt;
    }
    if (rtl::TryStrToDateTime(t, dt)) return dt;
    QTime time;
    if (rtl::TryStrToTime(t, time)) return QDateTime(ZeroDate, time);
    return std::nullopt;
}

std::optional<QDate> TextToDate(const QString& text) {
    auto dt = TextToDateTime(text);
    if (dt) return dt->date();
    return std::nullopt;
}

std::optional<QTime> TextToTime(const QString& text) {
    QString t = text.trimmed();
    QTime time;
    if (rtl::TryStrToTime(t, time)) return time;
    for (const char* f : {"HH:mm:ss.zzz", "HH:mm:ss", "HH:mm"}) {
        time = QTime::fromString(t, f);
        if (time.isValid()) return time;
    }
    auto dt = TextToDateTime(text);
    if (dt) return dt->time();
    return std::nullopt;
}

QString DoubleToText(double value) {
    return rtl::FloatToStr(value);
}

QString ValueToText(const QVariant& value) {
    if (IsNullValue(value)) return QString();
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return DoubleToText(value.toDouble());
        case QMetaType::Bool:
            return value.toBool() ? "True" : "False";
        case QMetaType::QDate:
            return rtl::DateToStr(value.toDate());
        case QMetaType::QTime:
            return rtl::TimeToStr(value.toTime());
        case QMetaType::QDateTime: {
            QDateTime dt = value.toDateTime();
            if (IsZeroDateTime(dt)) return QString();
            return rtl::DateTimeToStr(dt);  // the time is left out at midnight
        }
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            break;
    }
    if (value.metaType() == QMetaType::fromType<Bcd>())
        return value.value<Bcd>().ToPlainString(DecimalSeparator());
    return value.toString();
}

qint64 VariantToInt(const QVariant& v) {
    if (IsNullValue(v)) return 0;
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            return v.toLongLong();
        case QMetaType::ULongLong:
            return qint64(v.toULongLong());
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        case QMetaType::Double:
        case QMetaType::Float:
            return std::llround(v.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            auto i = TextToInt(v.toString());
            if (i) return *i;
            auto d = TextToDouble(v.toString());
            if (d && std::trunc(*d) == *d) return qint64(*d);
            throw qox::Error(Quoted(v) + " is not a valid integer value");
        }
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) {
        Bcd b = v.value<Bcd>().Rounded(0);
        return b.ToInt64();
    }
    throw qox::Error("Could not convert variant to an integer");
}

double VariantToDouble(const QVariant& v) {
    if (IsNullValue(v)) return 0;
    switch (v.typeId()) {
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            auto d = TextToDouble(v.toString());
            if (!d) throw qox::Error(Quoted(v) + " is not a valid floating point value");
            return *d;
        }
        case QMetaType::QDateTime:
            return DateTimeToSerial(v.toDateTime());
        case QMetaType::QDate:
            return DateTimeToSerial(QDateTime(v.toDate(), QTime(0, 0)));
        case QMetaType::QTime:
            return v.toTime().msecsSinceStartOfDay() / 86400000.0;
        default:
            break;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) return v.value<Bcd>().ToDouble();
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok) throw qox::Error("Could not convert variant to a floating point value");
    return d;
}

Bcd VariantToBcd(const QVariant& v) {
    if (IsNullValue(v)) return Bcd();
    if (v.metaType() == QMetaType::fromType<Bcd>()) return v.value<Bcd>();
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::Bool:
            return Bcd(v.toLongLong());
        case QMetaType::Double:
        case QMetaType::Float:
            return Bcd::FromDouble(v.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            QString t = v.toString().trimmed();
            const QChar sep = DecimalSeparator();
            if (sep != QChar('.') && !t.contains('.')) t.replace(sep, '.');
            auto b = Bcd::Parse(QStringView(t));
            if (!b) throw qox::Error(Quoted(v) + " is not a valid BCD value");
            return *b;
        }
        default:
            break;
    }
    throw qox::Error("Could not convert variant to a BCD value");
}

bool VariantToBool(const QVariant& v) {
    if (IsNullValue(v)) return false;
    if (v.typeId() == QMetaType::QString) {
        auto b = TextToBool(v.toString());
        if (!b) throw qox::Error(Quoted(v) + " is not a valid boolean value");
        return *b;
    }
    if (v.metaType() == QMetaType::fromType<Bcd>()) return !v.value<Bcd>().IsZero();
    return v.toBool();
}

QDateTime VariantToDateTime(const QVariant& v) {
    if (IsNullValue(v)) return QDateTime();
    QDateTime dt;
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            dt = v.toDateTime();
            break;
        case QMetaType::QDate:
            dt = QDateTime(v.toDate(), QTime(0, 0));
            break;
        case QMetaType::QTime:
            dt = QDateTime(ZeroDate, v.toTime());
            break;
        case QMetaType::QString: {
            if (v.toString().trimmed().isEmpty()) return QDateTime();
            auto p = TextToDateTime(v.toString());
            if (!p) throw qox::Error(Quoted(v) + " is not a valid date and time");
            dt = *p;
            break;
        }
        default:
            dt = SerialToDateTime(VariantToDouble(v));
            break;
    }
    if (!dt.isValid() || IsZeroDateTime(dt)) return QDateTime();
    return dt;
}

}  // namespace qox::data

namespace qox::data {

bool IsNumberType(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Bool:
            return true;
        default:
            return v.metaType() == QMetaType::fromType<Bcd>();
    }
}

namespace {

bool IsDateKind(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime ||
           v.typeId() == QMetaType::QTime;
}

template <typename T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareVariants(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool an = IsNumberType(a), bn = IsNumberType(b);
    if (an || bn) {
        if (a.metaType() == QMetaType::fromType<Bcd>() ||
            b.metaType() == QMetaType::fromType<Bcd>()) {
            try {
                return Bcd::Compare(VariantToBcd(a), VariantToBcd(b));
            } catch (const qox::Error&) {
            }
        }
        const bool aInt = an && a.typeId() != QMetaType::Double && a.typeId() != QMetaType::Float &&
                          a.metaType() != QMetaType::fromType<Bcd>();
        const bool bInt = bn && b.typeId() != QMetaType::Double && b.typeId() != QMetaType::Float &&
                          b.metaType() != QMetaType::fromType<Bcd>();
        if (aInt && bInt) return Cmp(a.toLongLong(), b.toLongLong());
        try {
            return Cmp(VariantToDouble(a), VariantToDouble(b));
        } catch (const qox::Error&) {
            return CompareTexts(ValueToText(a), ValueToText(b), caseInsensitive);
        }
    }
    if (IsDateKind(a) || IsDateKind(b)) {
        if (a.typeId() == QMetaType::QTime && b.typeId() == QMetaType::QTime)
            return Cmp(a.toTime(), b.toTime());
        try {
            QDateTime x = VariantToDateTime(a), y = VariantToDateTime(b);
            return Cmp(x, y);
        } catch (const qox::Error&) {
        }
    }
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return Cmp(a.toByteArray(), b.toByteArray());
    return CompareTexts(ValueToText(a), ValueToText(b), caseInsensitive);
}

}  // namespace qox::data
