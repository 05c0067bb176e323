// One HTTP request over libcurl, for the outside services the server calls (SMS providers,
// the tax authority, OAuth2 token endpoints). Transport failures (no connection, time-out,
// TLS, an address the request's rule refuses, a stop of the server) throw qox::Error with the
// reason; any HTTP status is a normal answer.
#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace qox::net {

class AddressRule;

struct HttpClientRequest {
    QByteArray method = "POST";
    QString url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;  // sent in this order
    QByteArray body;
    long connectTimeoutMs = 0;  // 0: libcurl's default
    long timeoutMs = 0;         // whole request; 0: none
    bool followRedirects = false;
    // TLS: the client certificate (PEM, then the certificates of its chain) and its private
    // key (PEM), presented when the server asks for one; empty: none.
    QByteArray clientCertificatePem;
    QByteArray clientKeyPem;
    QString caFile;  // PEM file of the trusted authorities; empty: the system's store
    const AddressRule* addresses = nullptr;  // the addresses it may connect to; none: any
    qint64 maxAnswerBytes = 64 << 20;        // a longer answer ends the call with an error
    // An HTTP proxy to go through (empty host: none), with its user and password when set.
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
};

struct HttpClientResponse {
    int status = 0;
    QByteArray statusText;  // reason phrase of the status line
    QByteArray contentType;
    QByteArray body;
};

HttpClientResponse HttpSend(const HttpClientRequest& request);

// application/x-www-form-urlencoded text of name/value pairs (UTF-8, "+" for blanks).
QByteArray FormEncode(const std::vector<std::pair<QByteArray, QByteArray>>& fields);

// The host part of an address with a scheme ("https://sms.example.ro/x" gives "sms.example.ro").
QString HostOfUrl(const QString& url);

// Makes sure libcurl's process-wide state exists before threads use it.
void EnsureCurlInitialised();

}  // namespace qox::net
