// Hands one finished message (RFC 5322 text) to an SMTP server over libcurl. The outcome says
// whether the connection failed, the server refused a command (with the reply's text), or
// something else broke after the connection; the caller decides what each means.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qox::net {

struct SmtpEnvelope {
    enum class Tls { None, Explicit, Implicit, Required };
    enum class Auth { None, Login, Sasl, XOAuth2 };

    QString host;
    int port = 25;
    Tls tls = Tls::None;
    Auth auth = Auth::None;
    QString user;
    QString password;     // Login and Sasl
    QString bearerToken;  // XOAuth2
    bool tls12Only = false;
    // The server's certificate is always verified (chain and host name); this PEM file holds
    // the certificates to trust instead of the system's, when given.
    QString caFile;
    QString mailFrom;
    QStringList recipients;
    QByteArray message;  // headers and body, CRLF line ends
};

struct SmtpOutcome {
    enum class Kind { Sent, ConnectFailed, Refused, OtherError };
    Kind kind = Kind::Sent;
    QString text;  // libcurl's message, or the refusing reply's text
};

SmtpOutcome SmtpSend(const SmtpEnvelope& envelope);

}  // namespace qox::net
