#include "server/ORMServer.h"

#include "platform/net/HttpClient.h"
#include "platform/net/OutsideCall.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/AttachTable.h"
#include "server/Attachments.h"
#include "server/JobMethods.h"
#include "server/JsonText.h"
#include "server/MaskSecrets.h"
#include "server/RequestValues.h"
#include "server/ResultObj.h"
#include "server/SendMail.h"
#include "server/SendSMS.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/VerificariNMVS.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qox::server {

namespace {

const QString kInvalidPackage = QStringLiteral("Structura pachetului este invalida");

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder))
        throw Error(
            QStringLiteral("Impossible to create folder %1").arg(QDir::toNativeSeparators(folder)));
}

net::HttpResponse json(int status, const QByteArray& body) {
    net::HttpResponse response;
    response.status = status;
    response.body = body;
    return response;
}

net::HttpResponse errorAnswer(int status, const QString& text) {
    nlohmann::ordered_json body{{"errorCode", status}, {"errorText", text.toStdString()}};
    return json(status, JsonText(body));
}

// Steps 3 to 5 of the frame: empty line, head line with the title, masked body.
void logRequest(const QString& title, const QByteArray& body) {
    LogServer(QString());
    LogServer(LogStamp(title));
    LogServer(QString::fromUtf8(MaskSecrets(body)));
}

// Steps 8 and 9: answer 200 with the result's JSON and log it as sent.
net::HttpResponse answer(const QByteArray& resultJson) {
    LogServer(QString::fromUtf8(AnswerForLog(resultJson)));
    return json(200, resultJson);
}

void requireText(const RequestDoc& doc, const QString& member, QString& value, TResultObj& result,
                 bool& valid, int keep = -1) {
    value = VarToStrBlank(doc[member]);
    if (keep >= 0) value = value.left(keep);
    if (value.isEmpty()) {
        result.AddError(QStringLiteral("Nu ai trimis parametrul \"") + member +
                        QStringLiteral("\" "));
        valid = false;
    }
}

}  // namespace

TORMServer::TORMServer(const QString& rootFolder, const QString& rootUri) : rootUri_(rootUri) {
    fRootFolder = QDir::cleanPath(QFileInfo(rootFolder).absoluteFilePath()) + QLatin1Char('/');
    makeFolder(fRootFolder);
    fBlobFolder = fRootFolder + QStringLiteral("blob/");
    makeFolder(fBlobFolder);
    QDir().mkpath(QDir::cleanPath(
        fRootFolder + QStringLiteral("../log")));  // its failures are the log's business
    store_ = std::make_unique<OrmStore>(fRootFolder + QStringLiteral("data.json"));
    store_->UpdateToFile();
    RegisterMethod("FaCeva", [this](const QByteArray& b) { return FaCeva(b); });
    RegisterMethod("SendSMS_Orange", [this](const QByteArray& b) { return SendSMS_Orange(b); });
    RegisterMethod("SendSMS_Advert", [this](const QByteArray& b) { return SendSMS_Advert(b); });
    RegisterMethod("SendSMS_Notifica", [this](const QByteArray& b) { return SendSMS_Notifica(b); });
    RegisterMethod("SendSMS_CentralaTelefonica",
                   [this](const QByteArray& b) { return SendSMS_CentralaTelefonica(b); });
    RegisterMethod("SendMail", [this](const QByteArray& b) { return SendMail(b); });
    RegisterMethod("UploadFile", [this](const QByteArray& b) { return UploadFile(b); });
    RegisterMethod("PlatitorTVA", [this](const QByteArray& b) { return PlatitorTVA(b); });
    RegisterVerificariNMVS(*this);
    RegisterJobMethods(*this);
}

TORMServer::~TORMServer() {
    try {
        store_->UpdateToFile();
    } catch (const Error&) {
        // Nothing of the suite reads the file; a failed write must not stop the shutdown.
    }
}

void TORMServer::RegisterMethod(const QString& name, Method method) {
    methods_[name.toLower()] = std::move(method);
}

const TORMServer::Method* TORMServer::Route(const net::HttpRequest& request,
                                            std::optional<net::HttpResponse>& answer) const {
    QList<QByteArray> segments;
    for (const QByteArray& s : request.path.split('/'))
        if (!s.isEmpty()) segments << s;
    answer = errorAnswer(400, QStringLiteral("Invalid URI"));
    if (segments.isEmpty() ||
        QString::fromUtf8(segments[0]).compare(rootUri_, Qt::CaseInsensitive) != 0)
        return nullptr;
    QString name;
    if (segments.size() == 2) {
        name = QString::fromUtf8(segments[1]);
        if (name.compare(QLatin1String("timestamp"), Qt::CaseInsensitive) == 0) {
            answer->contentType = "text/plain; charset=UTF-8";
            answer->body = QByteArray::number(QDateTime::currentSecsSinceEpoch());
            answer->status = 200;
            return nullptr;
        }
    } else if (segments.size() == 3 && segments[1].compare("QoxServer", Qt::CaseInsensitive) == 0) {
        name = QString::fromUtf8(segments[2]);
    } else {
        return nullptr;
    }
    const auto method = methods_.find(name.toLower());
    if (method == methods_.end()) return nullptr;
    answer.reset();
    return &method->second;
}

std::optional<net::HttpResponse> TORMServer::HandleQuick(const net::HttpRequest& request) const {
    std::optional<net::HttpResponse> answer;
    Route(request, answer);
    return answer;
}

net::HttpResponse TORMServer::Handle(const net::HttpRequest& request) {
    std::optional<net::HttpResponse> answer;
    const Method* method = Route(request, answer);
    if (!method) return *answer;
    try {
        return (*method)(request.body);
    } catch (const std::exception& e) {
        return errorAnswer(500, MessageOf(e));
    }
}

net::HttpResponse TORMServer::FaCeva(const QByteArray& body) {
    LogServer(LogStamp(QStringLiteral("]  FaCeva ")));
    LogServer(QString::fromUtf8(MaskSecrets(body)));
    RequestDoc::Parse(body);
    return json(200, R"([{"Mama":"Maria","Tata":"Ion"},{"Mama":"Elena","Tata":"Vasile"}])");
}

namespace {

// The four SMS methods: title, required members in order (with the length kept of the
// message), and the channel.
struct SmsChannel {
    const char* name;
    const char* title;
    std::vector<const char*> members;
    int messageLength;  // -1: whole
    std::function<bool(TSendSMS&, const std::map<QString, QString>&)> send;
};

net::HttpResponse smsMethod(const SmsChannel& channel, const QByteArray& body,
                            OutsideCallLimits& outsideCalls) {
    TResultObj result;
    const RequestDoc doc = RequestDoc::Parse(body);
    logRequest(QLatin1String(channel.title), body);
    bool valid = true;
    std::map<QString, QString> values;
    if (doc.IsBlank()) {
        result.AddError(kInvalidPackage);
        valid = false;
    } else {
        for (const char* member : channel.members) {
            const QString name = QLatin1String(member);
            requireText(doc, name, values[name], result, valid,
                        name == QLatin1String("Mesaj") ? channel.messageLength : -1);
        }
    }
    result.result = QStringLiteral("error");
    if (!valid) return answer(result.ToJson());
    const OutsideCallLimits::Slot slot = outsideCalls.Enter(QLatin1String(channel.name));
    if (!slot) {
        result.AddError(slot.Refusal());
        return answer(result.ToJson());
    }
    TSendSMS sender;
    sender._Telefon = values["Telefon"];
    sender._Mesaj = values["Mesaj"];
    if (channel.send(sender, values))
        result.result = QStringLiteral("ok");
    else
        result.AddError(sender._ErrorSMS);
    return answer(result.ToJson());
}

}  // namespace

net::HttpResponse TORMServer::SendSMS_Orange(const QByteArray& body) {
    static const SmsChannel channel{"SendSMS_Orange", "]  SendSMS_Orange ",
                                    {"UserName", "Sender", "Telefon", "AuthKey", "Mesaj"},
                                    -1,
                                    [](TSendSMS& s, const std::map<QString, QString>& v) {
                                        s.OrangeSMS_Credentials._UserName = v.at("UserName");
                                        s.OrangeSMS_Credentials._AuthKey = v.at("AuthKey");
                                        s.OrangeSMS_Credentials._Sender = v.at("Sender");
                                        return s.DoSendSMS_Orange();
                                    }};
    return smsMethod(channel, body, outsideCalls_);
}

net::HttpResponse TORMServer::SendSMS_Advert(const QByteArray& body) {
    static const SmsChannel channel{"SendSMS_Advert", "]  SendSMS_Advert ",
                                    {"Telefon", "AuthKey", "Mesaj"},
                                    480,
                                    [](TSendSMS& s, const std::map<QString, QString>& v) {
                                        s.AdvertSMS_Credentials._AuthKey = v.at("AuthKey");
                                        return s.DoSendSMS_Advert();
                                    }};
    return smsMethod(channel, body, outsideCalls_);
}

net::HttpResponse TORMServer::SendSMS_Notifica(const QByteArray& body) {
    static const SmsChannel channel{"SendSMS_Notifica", "]  SendSMS_Notifica ",
                                    {"Telefon", "API_Key", "API_Secret", "Mesaj"},
                                    160,
                                    [](TSendSMS& s, const std::map<QString, QString>& v) {
                                        s.NotificaSMS_Credentials._API_Key = v.at("API_Key");
                                        s.NotificaSMS_Credentials._API_Secret = v.at("API_Secret");
                                        return s.DosendSMS_Notifica();
                                    }};
    return smsMethod(channel, body, outsideCalls_);
}

net::HttpResponse TORMServer::SendSMS_CentralaTelefonica(const QByteArray& body) {
    static const SmsChannel channel{
        "SendSMS_CentralaTelefonica", "]  SendSMS_CentralaTelefonica ",
        {"Telefon", "ServerTCP", "UserName", "Secret", "Mesaj"},
        1024,
        [](TSendSMS& s, const std::map<QString, QString>& v) {
            s.CentralaTelefonica_Credentials._ServerTCP = v.at("ServerTCP");
            s.CentralaTelefonica_Credentials._UserName = v.at("UserName");
            s.CentralaTelefonica_Credentials._Secret = v.at("Secret");
            return s.DosendSMS_CentralaTelefonica();
        }};
    return smsMethod(channel, body, outsideCalls_);
}

namespace {

// "UseTLS" and "AuthType": missing or empty is 0; a number of the known ones is taken; anything
// else fails the request rather than sending in a way the client did not ask for.
void readChoice(const RequestDoc& doc, const QString& member, int highest, int& value,
                TResultObj& result, bool& valid) {
    const QString text = VarToStrBlank(doc[member]);
    value = 0;
    if (text.isEmpty()) return;
    if (!TryStrToInt(text, value) || value < 0 || value > highest) {
        result.AddError(QStringLiteral("Parametrul \"%1\" este eronat (%2): se accepta 0 pana la %3")
                            .arg(member, text)
                            .arg(highest));
        valid = false;
    }
}

}  // namespace

net::HttpResponse TORMServer::SendMail(const QByteArray& body) {
    TResultObj result;
    const RequestDoc doc = RequestDoc::Parse(body);
    logRequest(QStringLiteral("]  SendMail "), body);
    bool valid = true;
    TSendMail mail;
    const ServerSettings settings = CurrentServerSettings();
    qint64 attachedBytes = 0;
    if (doc.IsBlank()) {
        result.AddError(kInvalidPackage);
        valid = false;
    } else {
        requireText(doc, "ServerMail", mail.SM_ServerMail, result, valid);
        const QString port = VarToStrBlank(doc["Port"]);
        if (port.isEmpty()) {
            result.AddError(QStringLiteral("Nu ai trimis parametrul \"Port\" "));
            valid = false;
        } else if (!TryStrToInt(port, mail.SM_PortServer)) {
            result.AddError(QStringLiteral("Parametrul \"Port\" este eronat"));
            valid = false;
        }
        requireText(doc, "FromAddress", mail.SM_FromAddress, result, valid);
        requireText(doc, "ToAddress", mail.SM_ToAddress, result, valid);
        requireText(doc, "Subject", mail.SM_Subject, result, valid);
        requireText(doc, "UserName", mail.SM_UserName, result, valid);
        requireText(doc, "Password", mail.SM_Password, result, valid);
        mail.SM_PasswordEncrypted =
            VarToStrBlank(doc["PasswordEncrypted"]).toUpper() == QLatin1String("D");
        requireText(doc, "Message", mail.SM_Message, result, valid);
        readChoice(doc, QStringLiteral("AuthType"), 2, mail.SM_AuthType, result, valid);
        readChoice(doc, QStringLiteral("UseTLS"), 3, mail.SM_UseTLS, result, valid);
        mail.SM_OAuth2 = StrToIntDef0(VarToStrBlank(doc["OAuth2"]));
        mail.SM_ClientID = VarToStrBlank(doc["ClientID"]);
        mail.SM_ClientSecret = VarToStrBlank(doc["ClientSecret"]);
        mail.SM_RefreshToken = VarToStrBlank(doc["RefreshToken"]);
        mail.SM_AccessTokenEndpoint = VarToStrBlank(doc["AccessTokenEndpoint"]);
        // Requested files are checked before anything is done: one refusal fails the request.
        const AttachmentCheck files =
            CheckRequestedAttachments(VarToStrBlank(doc["Attachment"]), settings);
        for (const QString& error : files.errors) result.AddError(error);
        if (!files.errors.isEmpty()) valid = false;
        mail.SM_AttachMents = files.paths.join(QLatin1Char(';'));
        attachedBytes = files.totalBytes;
    }
    if (!valid) {
        result.result = QStringLiteral("error");
        return answer(result.ToJson());
    }
    const RequestDoc table = doc["AttachTable"];
    QString exported;
    if (!table.IsBlank()) {
        const AttachedTable attached = AtasareTabel(table);
        mail.SM_Message += attached.html;
        exported = attached.file;
        const qint64 size = exported.isEmpty() ? 0 : QFileInfo(exported).size();
        if (!exported.isEmpty() &&
            attachedBytes + size > (qint64(settings.MaxAttachmentsMB) << 20)) {
            LogServer(LogStamp(QStringLiteral("]  AttachTable: exportul are %1 octeti, peste "
                                              "MaxAttachmentsMB; mailul pleaca fara tabel")
                                   .arg(size)));
            QFile::remove(exported);
            exported.clear();
        }
        if (!exported.isEmpty()) {
            mail.SM_AttachMents += QLatin1Char(';') + exported;
        }
    }
    struct RemoveExport {
        const QString& path;
        bool keep;
        ~RemoveExport() {
            if (!path.isEmpty() && !keep) QFile::remove(path);
        }
    } removeExport{exported, settings.KeepExportedAttachments};
    const OutsideCallLimits::Slot slot = outsideCalls_.Enter(QStringLiteral("SendMail"));
    if (!slot) {
        result.result = QStringLiteral("error");
        result.AddError(slot.Refusal());
    } else if (mail.DoSendMail()) {
        result.result = QStringLiteral("ok");
    } else {
        result.result = QStringLiteral("error");
        result.AddError(mail._ErrorMail);
    }
    return answer(result.ToJson());
}

net::HttpResponse TORMServer::UploadFile(const QByteArray& body) {
    TResultObj result;
    const RequestDoc doc = RequestDoc::Parse(body);
    logRequest(QStringLiteral("]  UpLoadFile "), body);
    QByteArray encoded = VarToUTF8Blank(doc["file"]);
    if (!encoded.isEmpty()) {
        encoded.replace("\r", "").replace("\n", "").replace(" ", "").replace("\t", "");
        const auto decoded =
            QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) throw Error(QStringLiteral("Continutul membrului \"file\" nu este Base64"));
        const QString target = rtl::ResolveInProgramFolder(CurrentServerSettings().FisierUpload);
        const QString path = QFileInfo(target).isRelative() ? rtl::ProgramFilePath(target) : target;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Readable by the server's own user only, from before the first byte is written.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(*decoded) != (*decoded).size() || !file.commit())
            throw Error(QStringLiteral("Nu pot scrie %1: %2").arg(path, file.errorString()));
    }
    result.result = QStringLiteral("ok");
    return answer(result.ToJson());
}

net::HttpResponse TORMServer::PlatitorTVA(const QByteArray& body) {
    TANAFResultObj result;
    logRequest(QStringLiteral("]  PlatitorTVA "), body);
    const auto request = ParseJson(body);
    QString url;
    const nlohmann::json* cuis = nullptr;
    if (request.is_object()) {
        if (request.contains("URLAPI") && request["URLAPI"].is_string())
            url = QString::fromStdString(request["URLAPI"].get<std::string>());
        if (request.contains("CUIS") && request["CUIS"].is_array()) cuis = &request["CUIS"];
    }
    if (url.isEmpty() || !cuis) {
        result.result = QStringLiteral("error");
        result.AddError(QStringLiteral("Eroare de structura json"));
        return answer(result.ToJson());
    }
    const OutsideCallLimits::Slot slot = outsideCalls_.Enter(QStringLiteral("PlatitorTVA"));
    if (!slot) {
        result.result = QStringLiteral("error");
        result.AddError(slot.Refusal());
        return answer(result.ToJson());
    }
    try {
        net::HttpClientRequest call;
        call.url = url;
        call.headers = {{"Accept", "application/json"},
                        {"Accept-Charset", "UTF-8, *;q=0.8"},
                        {"Content-Type", "application/json"}};
        call.body = JsonText(*cuis);
        SetOutsideCallTimeouts(call);
        // The service's answer comes back to the client: only the hosts of the setting, or
        // public ones, may be asked, never the server's own network.
        const net::AddressRule addresses(CurrentServerSettings().PlatitorTVAHosts,
                                         QStringLiteral("PlatitorTVAHosts in QoxWebServer.ini"));
        call.addresses = &addresses;
        const net::HttpClientResponse response = net::HttpSend(call);
        const auto value = ParseJson(response.body);
        if (value.is_discarded())
            throw Error(QStringLiteral("Raspunsul serviciului nu este JSON (HTTP %1)")
                            .arg(response.status));
        result.ANAFResponse = JsonText(value);
        result.result = QStringLiteral("ok");
    } catch (const Error& e) {
        result.result = QStringLiteral("error");
        result.AddError(e.message());
    }
    return answer(result.ToJson());
}

}  // namespace qox::server
