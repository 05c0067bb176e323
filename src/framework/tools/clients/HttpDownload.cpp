#include "framework/tools/clients/HttpDownload.h"

#include "framework/tools/worktables/Constante.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"

namespace qox::tools {
namespace {

void SetHeader(net::HttpClientRequest& client, const QByteArray& name, const QByteArray& value) {
    for (auto& header : client.headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
            header.second = value;
            return;
        }
    client.headers.emplace_back(name, value);
}

// An answer longer than this is refused (outside services answer small documents).
constexpr qint64 MaxDocument = 16 << 20;

}  // namespace

void ConfigureazaHTTPClient(net::HttpClientRequest& client, const QString& tip) {
    if (tip == QLatin1String("zip")) {
        SetHeader(client, "Accept", "application/zip");
        SetHeader(client, "Content-Type", "application/zip");
    } else if (tip == QLatin1String("xml")) {
        SetHeader(client, "Accept", "text/xml");
        SetHeader(client, "Content-Type", "text/xml; charset=UTF-8");
    }
    const QString agent = ConstText(QStringLiteral("httpUserAgent"));
    SetHeader(client, "User-Agent", (agent.isEmpty() ? UserAgentImplicit : agent).toUtf8());
    if (ConstInt(QStringLiteral("httpIsProxy")) == 1) {
        client.proxyHost = ConstText(QStringLiteral("httpProxyServer"));
        client.proxyPort = int(ConstInt(QStringLiteral("httpProxyPort")));
        client.proxyUser = ConstText(QStringLiteral("httpProxyUser"));
        client.proxyPassword = ConstText(QStringLiteral("httpProxyPassword"));
    }
    // 30 s to connect and 30 s for the answer.
    client.connectTimeoutMs = 30000;
    client.timeoutMs = 60000;
    client.maxAnswerBytes = MaxDocument;
}

namespace {

net::HttpClientResponse Get(const QString& adresa, const QString& tip) {
    net::HttpClientRequest request;
    request.method = "GET";
    request.url = adresa;
    ConfigureazaHTTPClient(request, tip);
    return net::HttpSend(request);
}

}  // namespace

QString GetHttpText(const QString& adresa, const QString& tip) {
    try {
        const net::HttpClientResponse answer = Get(adresa, tip);
        return answer.status == 200 ? QString::fromUtf8(answer.body) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

QString GetHttpTextStatus(const QString& adresa, int& status, const QString& tip) {
    status = 0;
    try {
        const net::HttpClientResponse answer = Get(adresa, tip);
        status = answer.status;
        return QString::fromUtf8(answer.body);
    } catch (const Error&) {
        status = -1;
        return {};
    }
}

}  // namespace qox::tools
