#include "server/RemoteTest.h"

#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"
#include "server/ServerHelpers.h"
#include "server/ServerSettings.h"

#include <QTime>

namespace qox::server {

bool TesteazaServerRemote(const QString& host, const QString& port, QString& message) {
    if (TrimBlanks(host).isEmpty() || TrimBlanks(port).isEmpty()) {
        message =
            QStringLiteral("Completati IP-ul si portul WebServer-ului (ex: 192.168.1.10:8085).");
        return false;
    }
    const QString target = host + QLatin1Char(':') + port;
    try {
        net::HttpClientRequest request;
        request.method = "GET";
        const QString hostPart =
            host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
        request.url = QStringLiteral("http://") + hostPart + QLatin1Char(':') + port +
                      QStringLiteral("/root/timestamp");
        request.headers = {{"Connection", "close"}};
        request.connectTimeoutMs = 3000;
        request.timeoutMs = 3000;
        const net::HttpClientResponse response = net::HttpSend(request);
        const QByteArray body = response.body.trimmed();
        const bool digits = !body.isEmpty() && std::all_of(body.begin(), body.end(), [](char c) {
            return c >= '0' && c <= '9';
        });
        if (response.status == 200 && digits) {
            message = QStringLiteral("WebServer-ul de pe ") + target +
                      QStringLiteral(" este pornit si asculta.");
            return true;
        }
        message = QStringLiteral("A raspuns ceva pe ") + target +
                  QStringLiteral(" dar nu pare un WebServer Qox (status ") +
                  QString::number(response.status) + QStringLiteral(").");
        return false;
    } catch (const Error& e) {
        QString reason = e.message();
        reason.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        message = QStringLiteral("WebServer-ul de pe ") + target +
                  QStringLiteral(" nu raspunde.\r\r") + reason;
        return false;
    }
}

RemoteTestResult RunRemoteTest(const QString& typed) {
    RemoteTestResult r;
    const QString text = TrimBlanks(typed);
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        r.host = text;
        r.port = ServerPortText();
    } else {
        r.host = TrimBlanks(text.left(colon));
        r.port = TrimBlanks(text.mid(colon + 1));
    }
    r.ok = TesteazaServerRemote(r.host, r.port, r.message);
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    r.logLine = r.ok ? time + QStringLiteral(" - OK: ") + r.host + QLatin1Char(':') + r.port +
                           QStringLiteral(" asculta.")
                     : time + QStringLiteral(" - ESEC: ") + r.host + QLatin1Char(':') + r.port;
    return r;
}

}  // namespace qox::server
