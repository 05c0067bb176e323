// Format: the run-time's printf-like composition of message texts ("Lista noua ID=%s") under
// the format settings. Directives: "%" [index ":"] ["-"] [width] ["." precision] type, with
// width or precision "*" taken from the arguments; types d, u, x (integers; precision = least
// digits), f, n (fixed, n with thousands; precision = decimals, 2 by default), e, g (floats),
// s (text; precision = most characters) and "%%". A directive that does not fit its argument
// throws qox::Error.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

namespace qox::rtl {

QString Format(const QString& pattern, const QVariantList& arguments);

namespace detail {
inline QVariant FormatArgument(const QString& value) {
    return value;
}
inline QVariant FormatArgument(const char* value) {
    return QString::fromUtf8(value);
}
inline QVariant FormatArgument(QChar value) {
    return QString(value);
}
inline QVariant FormatArgument(const QVariant& value) {
    return value;
}
template <class T>
QVariant FormatArgument(T value) requires std::is_arithmetic_v<T> {
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(static_cast<qlonglong>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(static_cast<double>(value));
    else if constexpr (std::is_signed_v<T>)
        return QVariant(static_cast<qlonglong>(value));
    else
        return QVariant(static_cast<qulonglong>(value));
}
}  // namespace detail

template <class... Arguments>
QString Format(const QString& pattern, const Arguments&... arguments) {
    return Format(pattern, QVariantList{detail::FormatArgument(arguments)...});
}

}  // namespace qox::rtl
