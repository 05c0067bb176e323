// One mail address as a client writes it: "ana@example.ro", "<ana@example.ro>",
// "Ana Pop <ana@example.ro>" or "\"Pop, Ana\" <ana@example.ro>". The address goes to the SMTP
// envelope (MAIL FROM, RCPT TO), the display name only into the header, encoded there. A text
// with control characters, or whose address holds blanks, brackets, quotes or no "@", is no
// address: it could add commands to the dialogue or lines to the header.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qox::server {

struct MailAddress {
    QString name;     // display name, may be empty
    QString address;  // local part "@" domain
    // The header form: the address alone, or the encoded or quoted name and "<address>".
    QByteArray HeaderText() const;
};

std::optional<MailAddress> ParseMailAddress(const QString& text);

// A header value: plain ASCII as it is, anything else (or with line breaks) as an RFC 2047
// encoded word.
QByteArray EncodedHeaderText(const QString& text);

}  // namespace qox::server
