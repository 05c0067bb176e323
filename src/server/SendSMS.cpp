#include "server/SendSMS.h"

#include "platform/net/HttpClient.h"
#include "platform/net/TcpClient.h"
#include "platform/rtl/Exceptions.h"
#include "server/JsonText.h"
#include "server/OutsideCalls.h"
#include "server/ServerSettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <sstream>

namespace qox::server {

namespace {

using Json = nlohmann::json;

const char kSoapEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";

QByteArray jsonString(const QString& text) {
    return JsonText(Json(text.toStdString()));
}

QString missingAddress(const char* setting, const char* provider) {
    return QStringLiteral("Adresa serviciului %1 nu este setata (%2 in QoxWebServer.ini)")
        .arg(QLatin1String(provider), QLatin1String(setting));
}

QString stripTrailingSlash(QString url) {
    while (url.endsWith(QLatin1Char('/'))) url.chop(1);
    return url;
}

// The provider's answer with every backslash doubled, so that its escapes arrive literally.
Json parseDoubled(const QByteArray& body) {
    QByteArray text = body;
    text.replace("\\", "\\\\");
    return ParseJson(text);
}

QString textMember(const Json& object, const char* name) {
    if (!object.contains(name) || object[name].is_null()) return {};
    if (!object[name].is_string())
        throw Error(QStringLiteral("Membrul \"%1\" nu este text").arg(QLatin1String(name)));
    return QString::fromStdString(object[name].get<std::string>());
}

// "<domain> HTTP <status> <text>": the error of an answer that names none of its own.
QString httpError(const QString& domain, const net::HttpClientResponse& response) {
    return domain + QStringLiteral(" HTTP ") + QString::number(response.status) +
           QLatin1Char(' ') + QString::fromUtf8(response.statusText);
}

bool hasControl(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
}

bool sameLine(const QByteArray& line, const char* expected) {
    return line.compare(QByteArray(expected), Qt::CaseInsensitive) == 0;
}

}  // namespace

TSendSMS::TSendSMS() {
    const ServerSettings settings = CurrentServerSettings();
    UrlNotifica = settings.UrlNotifica;
    UrlAdvert = settings.UrlAdvert;
    UrlOrange = settings.UrlOrange;
    NotificaTimestamp = settings.NotificaTimestamp;
    PrinDispozitiv = GetPrinDispozitiv();
}

QString TSendSMS::NotificaChecksum(const QString& number, const QString& message,
                                   const QString& secret, const QString& timestamp) {
    const QString text = number + QStringLiteral(":Qox:") + message + QStringLiteral(":send_sms:") +
                         secret + QLatin1Char(':') + timestamp;
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray TSendSMS::NotificaRequestText(const QString& number, const QString& message,
                                         const QString& checksum, const QString& timestamp) {
    return "{\"request\":{\"output_format\":\"json\", \"timestamp\":" + jsonString(timestamp) +
           ", \"method\":\"send_sms\", \"checksum\":" + jsonString(checksum) +
           "}, \"params\":{\"smsto\":" + jsonString(number) +
           ", \"smsfrom\":\"Qox\", \"smsmsg\":" + jsonString(message) + "}}";
}

bool TSendSMS::DosendSMS_Notifica() {
    if (!_Telefon.isEmpty() && !_Telefon.startsWith(QLatin1Char('4')))
        _Telefon.prepend(QLatin1Char('4'));
    if (UrlNotifica.isEmpty()) {
        _ErrorSMS = missingAddress("UrlNotifica", "Notifica");
        return false;
    }
    if (NotificaTimestamp.isEmpty()) {
        _ErrorSMS = QStringLiteral(
            "Marca de timp a contului Notifica nu este setata (NotificaTimestamp in "
            "QoxWebServer.ini)");
        return false;
    }
    const QString domain = net::HostOfUrl(UrlNotifica);
    try {
        net::HttpClientRequest request;
        // The key goes into the query encoded, so that it can never add parameters of its own.
        request.url =
            stripTrailingSlash(UrlNotifica) +
            QStringLiteral("/_apis/_u.php?_slng=ro&method=send_sms&_ak=") +
            QString::fromLatin1(NotificaSMS_Credentials._API_Key.toUtf8().toPercentEncoding());
        const QString checksum = NotificaChecksum(
            _Telefon, _Mesaj, NotificaSMS_Credentials._API_Secret, NotificaTimestamp);
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
        request.body = net::FormEncode(
            {{"data", NotificaRequestText(_Telefon, _Mesaj, checksum, NotificaTimestamp)}});
        SetOutsideCallTimeouts(request);
        request.followRedirects = true;
        const net::HttpClientResponse response = net::HttpSend(request);
        if (response.status != 200) {
                _ErrorSMS = httpError(domain, response);
            return false;
        }
        const Json answer = parseDoubled(response.body);
        if (!answer.is_object()) {
            _ErrorSMS = QStringLiteral("Raspuns ") + domain + QStringLiteral(" invalid");
            return false;
        }
        if (!answer.contains("status") || answer["status"].is_null()) {
            _ErrorSMS = QStringLiteral("Raspuns ") + domain + QStringLiteral(" fara \"status\"");
            return false;
        }
        if (!answer["status"].is_object())
            throw Error(QStringLiteral("Membrul \"status\" nu este un obiect"));
        const QString message = textMember(answer["status"], "error_msg");
        if (message == QLatin1String("ok")) return true;
        _ErrorSMS = message.trimmed().isEmpty() ? httpError(domain, response) : message;
        return false;
    } catch (const Error& e) {
        _ErrorSMS = e.message();
        return false;
    }
}

QByteArray TSendSMS::UrlEncode(const QString& text) {
    QByteArray out;
    for (const char c : text.toUtf8()) {
        const uchar u = uchar(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
            u == '*' || u == '-' || u == '.' || u == '_')
            out += char(u);
        else if (u == ' ')
            out += '+';
        else
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

bool TSendSMS::DosendSMS_CentralaTelefonica() {
    // The number loses its line breaks (as the exchange's dialogue always did it); every other
    // field that enters the dialogue must hold no control character.
    QString number = _Telefon;
    number.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const std::pair<const char*, QString> fields[] = {
        {"ServerTCP", CentralaTelefonica_Credentials._ServerTCP},
        {"UserName", CentralaTelefonica_Credentials._UserName},
        {"Secret", CentralaTelefonica_Credentials._Secret},
        {"Telefon", number}};
    for (const auto& [name, value] : fields) {
        if (hasControl(value)) {
            _ErrorSMS = QStringLiteral("Parametrul \"%1\" contine caractere de control")
                            .arg(QLatin1String(name));
            return false;
        }
    }
    const QStringList pieces = CentralaTelefonica_Credentials._ServerTCP.split(QLatin1Char(':'));
    const QString host = pieces.value(0);
    bool numeric = false;
    int port = pieces.size() > 1 ? pieces[1].trimmed().toInt(&numeric) : 0;
    if (!numeric) port = 5038;
    if (port < 0 || port > 65535)
        throw Error(QStringLiteral("Portul %1 este in afara intervalului 0..65535").arg(port));

    bool result = false;
    net::TcpClient client;
    // Reads answer lines until the dialogue's end condition holds; false after the time-out.
    // An exchange that talks past the bounds of a dialogue ends it as an error.
    auto dialogue = [&](QList<QByteArray>& lines, const std::function<bool()>& done) {
        QElapsedTimer started;
        started.start();
        qsizetype received = 0;
        while (started.elapsed() < DialogueTimeoutMs) {
            const int left = int(DialogueTimeoutMs - started.elapsed());
            std::optional<QByteArray> line = client.readLine(std::max(1, std::min(100, left)));
            if (!line) continue;
            received += line->size() + 1;
            if (received > DialogueMaxBytes)
                throw Error(QStringLiteral("Centrala a trimis peste %1 octeti").arg(DialogueMaxBytes));
            const qsizetype cr = line->indexOf('\r');
            if (cr >= 0) line->remove(cr, 1);
            if (!line->isEmpty()) lines << *line;
            if (done()) return true;
        }
        return false;
    };
    try {
        client.connectTo(host, port, 2000);
        QList<QByteArray> login;
        client.write(
            "Action: Login\r\nUsername: " + CentralaTelefonica_Credentials._UserName.toUtf8() +
            "\r\nSecret: " + CentralaTelefonica_Credentials._Secret.toUtf8() + "\r\n\r\n");
        if (!dialogue(login, [&] { return login.size() == 2; })) {
            _ErrorSMS = QStringLiteral("TimeOut");
            return false;
        }
        if (!std::any_of(login.begin(), login.end(),
                         [](const QByteArray& l) { return sameLine(l, "Response: Success"); })) {
            _ErrorSMS = QStringLiteral("Eroare Login ") + QString::fromUtf8(login.value(1));
            return false;
        }
        // The number goes into the command as one argument: blanks and quotes, which would
        // change the command, are dropped.
        QByteArray numberText = number.toUtf8();
        numberText.replace(" ", "").replace("\"", "");
        QList<QByteArray> answer;
        client.write("Action: smscommand\r\ncommand: gsm send sms 2 " + numberText + " \"" +
                     UrlEncode(_Mesaj) + "\" \r\n\r\n");
        // Each line is looked at once, so a chattering exchange costs linear time.
        bool endSeen = false;
        const bool finished = dialogue(answer, [&] {
            endSeen = endSeen || (!answer.isEmpty() && sameLine(answer.last(), "--END COMMAND--"));
            return answer.size() > 2 && endSeen;
        });
        if (!finished) {
            _ErrorSMS = QStringLiteral("TimeOut");
        } else if (std::any_of(answer.begin(), answer.end(), [](const QByteArray& l) {
                       return sameLine(l, "Response: Follows");
                   })) {
            result = true;
        } else {
            _ErrorSMS = QStringLiteral("Eroare SendSMS ") + QString::fromUtf8(answer.value(1));
        }
        client.write("Action: Logoff\r\n\r\n");
    } catch (const Error&) {
        _ErrorSMS = QStringLiteral("Nu ma pot conecta la server");
    }
    return result;
}

bool TSendSMS::DoSendSMS_Advert() {
    if (UrlAdvert.isEmpty()) {
        _ErrorSMS = missingAddress("UrlAdvert", "Advert");
        return false;
    }
    try {
        _Mesaj.replace(QStringLiteral("\r\n"), QStringLiteral("\\\\n"));
        net::HttpClientRequest request;
        request.url = stripTrailingSlash(UrlAdvert) + QStringLiteral("/api/sms");
        request.headers = {{"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                           {"Accept-Charset", "UTF-8, *;q=0.8"},
                           {"Content-Type", "application/json"},
                           {"Authorization", AdvertSMS_Credentials._AuthKey.toUtf8()}};
        const bool viaDevice = PrinDispozitiv.toUpper() == QLatin1String("D");
        SetOutsideCallTimeouts(request);
        request.body = "{\"phone\":" + jsonString(_Telefon) +
                       ",\"shortTextMessage\":" + jsonString(_Mesaj) +
                       ",\"sendAsShort\":" + (viaDevice ? "\"false\"" : "\"true\"") + "}";
        const net::HttpClientResponse response = net::HttpSend(request);
        const Json answer = parseDoubled(response.body);
        if (answer.is_discarded() || (answer.is_object() && answer.empty())) {
            _ErrorSMS = QStringLiteral("Bad request");
            return false;
        }
        if (!answer.is_object()) throw Error(QStringLiteral("Raspunsul nu este un obiect JSON"));
        if (!textMember(answer, "successMessage").isEmpty()) return true;
        if (answer.contains("errors") && answer["errors"].is_object())
            _ErrorSMS = textMember(answer["errors"], "phone") + QLatin1Char(' ') +
                        textMember(answer["errors"], "shortTextMessage");
        else
            _ErrorSMS = textMember(answer, "errorMessage");
        if (_ErrorSMS.trimmed().isEmpty()) _ErrorSMS = httpError(net::HostOfUrl(UrlAdvert), response);
        return false;
    } catch (const Error& e) {
        _ErrorSMS = e.message();
        return false;
    }
}

QByteArray TSendSMS::OrangeEnvelope(const QString& ns, const QString& operation,
                                    const QList<SoapPart>& parts) {
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node envelope = document.append_child("SOAP-ENV:Envelope");
    envelope.append_attribute("xmlns:SOAP-ENV") = kSoapEnvelopeNs;
    envelope.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    envelope.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    envelope.append_attribute("xmlns:SOAP-ENC") = "http://schemas.xmlsoap.org/soap/encoding/";
    pugi::xml_node body = envelope.append_child("SOAP-ENV:Body");
    body.append_attribute("SOAP-ENV:encodingStyle") = "http://schemas.xmlsoap.org/soap/encoding/";
    pugi::xml_node call = body.append_child(("NS1:" + operation).toUtf8().constData());
    call.append_attribute("xmlns:NS1") = ns.toUtf8().constData();
    for (const SoapPart& part : parts) {
        pugi::xml_node node = call.append_child(part.name.toUtf8().constData());
        node.append_attribute("xsi:type") = part.type.toUtf8().constData();
        node.text().set(part.value.toUtf8().constData());
    }
    std::ostringstream out;
    document.save(out, "", pugi::format_raw);
    return QByteArray::fromStdString(out.str());
}

namespace {

// Posts one SOAP call; throws with the fault's text, or with a plain text for anything that is
// not a SOAP answer.
void soapCall(const QString& url, const QString& operation, const QByteArray& envelope) {
    net::HttpClientRequest request;
    request.url = url;
    request.headers = {{"Content-Type", "text/xml; charset=UTF-8"},
                       {"SOAPAction", "\"" + QByteArray(kSoapEnvelopeNs) + "#SMSService#" +
                                          operation.toUtf8() + "\""}};
    request.body = envelope;
    SetOutsideCallTimeouts(request);
    const net::HttpClientResponse response = net::HttpSend(request);
    pugi::xml_document document;
    const bool parsed =
        document.load_buffer(response.body.constData(), size_t(response.body.size()));
    pugi::xml_node fault;
    if (parsed) {
        fault = document.select_node("//*[local-name()='Fault']").node();
        if (fault) {
            const QString text = QString::fromUtf8(
                fault.select_node("*[local-name()='faultstring']").node().text().get());
            throw Error(text.isEmpty() ? QStringLiteral("SOAP fault") : text);
        }
    }
    if (response.status != 200 || !parsed || !document.select_node("//*[local-name()='Envelope']"))
        throw Error(QStringLiteral("Raspuns invalid de la serviciul SOAP (HTTP %1 %2)")
                        .arg(response.status)
                        .arg(QString::fromUtf8(response.statusText)));
}

}  // namespace

bool TSendSMS::DoSendSMS_Orange() {
    if (UrlOrange.isEmpty()) {
        _ErrorSMS = missingAddress("UrlOrange", "Orange");
        return false;
    }
    const QString service = stripTrailingSlash(UrlOrange) + QStringLiteral("/wsi/service.php");
    bool result = false;
    try {
        const QString now = QDateTime::currentDateTime()
                                .toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                                .toString(Qt::ISODateWithMs);
        const QString string = QStringLiteral("xsd:string");
        soapCall(service, QStringLiteral("sendSmsAuthKey"),
                 OrangeEnvelope(service, QStringLiteral("sendSmsAuthKey"),
                                {{"username", string, OrangeSMS_Credentials._UserName},
                                 {"authKey", string, OrangeSMS_Credentials._AuthKey},
                                 {"sender", string, OrangeSMS_Credentials._Sender},
                                 {"recipient", string, _Telefon},
                                 {"message", string, _Mesaj},
                                 {"scheduleDate", QStringLiteral("xsd:dateTime"), now},
                                 {"validity", QStringLiteral("xsd:int"), QStringLiteral("0")},
                                 {"callbackUrl", string, {}}}));
        result = true;
    } catch (const Error& e) {
        _ErrorSMS = e.message();
    }
    try {
        soapCall(service, QStringLiteral("closeSession"),
                 OrangeEnvelope(service, QStringLiteral("closeSession"),
                                {{"sessid", QStringLiteral("xsd:string"), {}}}));
    } catch (const Error&) {
        // The answer of the message stands; a failed session close changes nothing for it.
    }
    return result;
}

}  // namespace qox::server
