#include "framework/tools/clients/SmsViaServer.h"

#include "framework/tools/worktables/Constante.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"

#include <nlohmann/json.hpp>

namespace qox::tools {
namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const QString& text) { return text.toStdString(); }

const QByteArray AcceptList = "application/json, text/plain; q=0.9, text/html;q=0.8,";

}  // namespace

QString CaleCanalSMS(int provider) {
    switch (provider) {
        case 1:
            return QStringLiteral("/root/QoxServer/SendSMS_Orange/");
        case 2:
            return QStringLiteral("/root/QoxServer/SendSMS_Advert/");
        case 3:
            return QStringLiteral("/root/QoxServer/SendSMS_Notifica/");
        case 4:
            return QStringLiteral("/root/QoxServer/SendSMS_CentralaTelefonica/");
        default:
            return {};
    }
}

QByteArray CorpCerereSMS(int provider, const QString& telefon, const QString& mesaj) {
    Json body = Json::object();
    QString numar = telefon;
    if (provider == 3 && !numar.startsWith(QLatin1Char('4'))) numar.prepend(QLatin1Char('4'));
    body["Telefon"] = Utf8(numar);
    body["Mesaj"] = Utf8(mesaj);
    auto constanta = [](const char* simbol) { return Utf8(ConstText(QLatin1String(simbol))); };
    switch (provider) {
        case 1:
            body["AuthKey"] = constanta("OrangeAuthKey");
            body["UserName"] = constanta("OrangeUserName");
            body["Sender"] = "9093";
            break;
        case 2:
            body["AuthKey"] = constanta("AdvertAuthKey");
            break;
        case 3:
            body["API_Key"] = constanta("NotificaAuthKey");
            body["API_Secret"] = constanta("NotificaAPISecret");
            break;
        case 4:
            body["UserName"] = constanta("SMT_CT_UserName");
            body["Secret"] = constanta("SMT_CT_Secret");
            body["ServerTCP"] = constanta("SMT_CT_Server");
            break;
        default:
            break;
    }
    return QByteArray::fromStdString(body.dump());
}

bool SendSMSViaServer(const QString& telefon, const QString& mesaj, QString& erori) {
    const QString host = ConstText(QStringLiteral("IPWebServiceSMS"), false);
    const QString port = ConstText(QStringLiteral("PortWebServiceSMS"), false);
    if (host.isEmpty() || port.isEmpty()) return false;
    const int provider = int(ConstInt(QStringLiteral("ProviderSMS")));
    const QString cale = CaleCanalSMS(provider);

    net::HttpClientRequest request;
    request.method = "POST";
    // A channel outside 1 to 4 leaves the request without an address.
    request.url = cale.isEmpty() ? QString() : "http://" + host + ":" + port + cale;
    request.headers = {{"Accept", AcceptList},
                       {"Accept-Charset", "UTF-8, *;q=0.8"},
                       {"Content-Type", "application/json"}};
    request.body = CorpCerereSMS(provider, telefon, mesaj);
    // The answer of an outside peer is bounded in time and size.
    request.connectTimeoutMs = 30000;
    request.timeoutMs = 120000;
    request.maxAnswerBytes = 1 << 20;

    QByteArray answer;
    try {
        if (request.url.isEmpty()) throw Error(QStringLiteral("Adresa cererii lipseste"));
        answer = net::HttpSend(request).body;
    } catch (const Error& e) {
        erori = e.message().replace(QLatin1Char('\n'), QStringLiteral("\r\r"));
        return false;
    }

    // The answer as the REST client gives it: its JSON text with every backslash doubled.
    Json value = Json::parse(answer.constData(), answer.constData() + answer.size(), nullptr,
                             false);
    if (value.is_discarded()) return false;
    std::string text = value.dump();
    std::string doubled;
    doubled.reserve(text.size());
    for (char c : text) {
        doubled += c;
        if (c == '\\') doubled += '\\';
    }
    Json root = Json::parse(doubled, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return false;
    const auto result = root.find("result");
    if (result != root.end() && result->is_string() && result->get<std::string>() == "ok")
        return true;
    const auto lines = root.find("erori");
    if (lines != root.end() && lines->is_array())
        for (const Json& line : *lines) erori += QString::fromStdString(line.dump()) + ";";
    return false;
}

}  // namespace qox::tools
