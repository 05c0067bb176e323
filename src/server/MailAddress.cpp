#include "server/MailAddress.h"

#include "server/ServerHelpers.h"

namespace qox::server {

namespace {

bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 32 || c.unicode() == 127 || c.category() == QChar::Other_Control ||
               c == QChar(0x2028) || c == QChar(0x2029);
    });
}

bool isAddress(const QString& text) {
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == text.size() - 1) return false;
    static const QString forbidden = QStringLiteral(" \t<>()[],;:\"\\");
    for (QChar c : text)
        if (forbidden.contains(c)) return false;
    const QString domain = text.mid(at + 1);
    return !domain.contains(QLatin1Char('@')) && !domain.startsWith(QLatin1Char('.')) &&
           !domain.endsWith(QLatin1Char('.')) && !domain.contains(QStringLiteral(".."));
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 128; });
}

}  // namespace

QByteArray EncodedHeaderText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (isAscii(utf8) && !utf8.contains('\r') && !utf8.contains('\n')) return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray MailAddress::HeaderText() const {
    const QByteArray address = this->address.toUtf8();
    if (name.isEmpty()) return address;
    QByteArray display = EncodedHeaderText(name);
    static const QByteArray specials = "()<>[]:;@\\,.\"";
    if (!display.startsWith("=?") &&
        std::any_of(display.begin(), display.end(), [](char c) { return specials.contains(c); }))
        display = '"' + display.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    return display + " <" + address + '>';
}

std::optional<MailAddress> ParseMailAddress(const QString& text) {
    const QString t = TrimBlanks(text);
    if (t.isEmpty() || hasControl(t)) return std::nullopt;
    MailAddress parsed;
    if (t.endsWith(QLatin1Char('>'))) {
        const qsizetype open = t.lastIndexOf(QLatin1Char('<'));
        if (open < 0) return std::nullopt;
        parsed.address = t.mid(open + 1, t.size() - open - 2).trimmed();
        QString name = t.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"'))) {
            QString unquoted;
            for (qsizetype i = 1; i + 1 < name.size(); ++i) {
                if (name[i] == QLatin1Char('\\') && i + 2 < name.size()) ++i;
                unquoted += name[i];
            }
            name = unquoted;
        }
        parsed.name = name;
    } else {
        parsed.address = t;
    }
    if (!isAddress(parsed.address)) return std::nullopt;
    return parsed;
}

}  // namespace qox::server
