// Hands one message (RFC 5322 text, whole or read piece by piece) to an SMTP server over
// libcurl, within a connect time-out and a time-out for the whole dialogue, and ended early by
// a stop of the server. The outcome says whether the connection failed, the server refused a
// command (with the reply's text), or something else broke after the connection; the caller
// decides what each means.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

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
    // When set, the message is read through it instead: it fills the buffer and answers the
    // count of bytes, 0 at the end.
    std::function<qsizetype(char* buffer, qsizetype size)> read;
    int connectTimeoutSeconds = 30;
    int timeoutSeconds = 0;  // the whole dialogue; 0: none
};

struct SmtpOutcome {
    enum class Kind { Sent, ConnectFailed, Refused, OtherError };
    Kind kind = Kind::Sent;
    QString text;  // libcurl's message, or the refusing reply's text
};

SmtpOutcome SmtpSend(const SmtpEnvelope& envelope);

}  // namespace qox::net
