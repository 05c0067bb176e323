// Documents of outside web services fetched by HTTP GET (the geocoding of addresses, the
// company-register lookup), with one set-up of the client: accepted type by document kind, a
// browser-like user agent, the company's proxy and fixed time-outs. The callers own the
// addresses; these helpers only fetch.
#pragma once

#include <QString>

namespace qox::net {
struct HttpClientRequest;
}

namespace qox::tools {

// The user agent sent when the constant httpUserAgent is empty.
inline const QString UserAgentImplicit = QStringLiteral(
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/76.0.3786.0 Safari/537.36 Edg/76.0.155.0");

// Kind "zip" or "xml" (exactly) sets Accept and the content type; the user agent, the proxy
// (constant httpIsProxy 1) and the time-outs (30 s to connect, 30 s to answer) always.
void ConfigureazaHTTPClient(net::HttpClientRequest& client, const QString& tip);
// The body when the status is 200, else (and on any failure) an empty text.
QString GetHttpText(const QString& adresa, const QString& tip);
// The body whatever the status, and the status; -1 and an empty text on failure.
QString GetHttpTextStatus(const QString& adresa, int& status, const QString& tip);

}  // namespace qox::tools
