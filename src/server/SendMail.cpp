#include "server/SendMail.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SmtpClient.h"
#include "platform/rtl/Exceptions.h"
#include "server/JsonText.h"
#include "server/ServerHelpers.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>
#include <memory>
#include <nlohmann/json.hpp>

namespace qox::server {

namespace {

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 128; });
}

// A header value, as an RFC 2047 encoded word when it is not plain ASCII.
QByteArray headerText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (isAscii(utf8) && !utf8.contains('\r') && !utf8.contains('\n')) return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray base64Lines(const QByteArray& data) {
    const QByteArray encoded = data.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) out += encoded.mid(i, 76) + "\r\n";
    return out;
}

}  // namespace

QByteArray QuotedPrintable(const QByteArray& data) {
    QByteArray out;
    int lineLength = 0;
    auto put = [&](const QByteArray& piece) {
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += int(piece.size());
    };
    for (qsizetype i = 0; i < data.size(); ++i) {
        const uchar c = uchar(data[i]);
        if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') {
            out += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        if (c == '\n') {
            out += "\r\n";
            lineLength = 0;
            continue;
        }
        const bool lineEndFollows =
            i + 1 >= data.size() || data[i + 1] == '\r' || data[i + 1] == '\n';
        const bool plain =
            (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !lineEndFollows);
        if (plain)
            put(QByteArray(1, char(c)));
        else
            put("=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
    }
    return out;
}

QStringList TSendMail::SplitRecipients(const QString& addresses) {
    QStringList recipients;
    for (const QString& piece : addresses.split(QLatin1Char(';'))) {
        const QString address = TrimBlanks(piece);
        if (!address.isEmpty()) recipients << address;
    }
    return recipients;
}

QString TSendMail::MessageIdDomain() const {
    if (!SM_Domain.isEmpty()) return SM_Domain;
    const qsizetype at = SM_FromAddress.indexOf(QLatin1Char('@'));
    if (at < 0) return SM_ServerMail;
    return SM_FromAddress.mid(at + 1);
}

QByteArray TSendMail::BuildMessage(const QString& messageId,
                                   std::vector<std::pair<QString, QByteArray>>* attached) const {
    const QByteArray boundary = "=_qox_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    const QStringList recipients = SplitRecipients(SM_ToAddress);
    QByteArray m;
    const QByteArray fromAddress = SM_FromAddress.toUtf8();
    m +=
        "From: " +
        (SM_FromName.isEmpty() ? fromAddress : headerText(SM_FromName) + " <" + fromAddress + ">") +
        "\r\n";
    if (!recipients.isEmpty())
        m += "To: " + recipients.join(QStringLiteral(", ")).toUtf8() + "\r\n";
    m += "Subject: " + headerText(SM_Subject) + "\r\n";
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    m += "Date: " +
         QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
         zone.toLatin1() + "\r\n";
    m += "Message-ID: <" + messageId.toUtf8() + ">\r\n";
    m += "X-Mailer: qox\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; type=\"text/html\"; boundary=\"" + boundary + "\"\r\n";
    m += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    m += "This is a multi-part message in MIME format\r\n\r\n";
    QString signature = SM_Semnatura;
    signature.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    m += "--" + boundary + "\r\n";
    m += "Content-Type: text/html; charset=utf-8; format=flowed\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    m += QuotedPrintable((SM_Message + QStringLiteral("<br>") + signature).toUtf8()) + "\r\n";
    if (!SM_AttachMents.isEmpty()) {
        for (const QString& path : SM_AttachMents.split(QLatin1Char(';'))) {
            if (path.isEmpty()) continue;
            const QFileInfo info(path);
            if (!info.exists() || !info.isFile()) continue;
            QFile file(info.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray name = headerText(info.fileName()).replace('"', "'");
            m += "--" + boundary + "\r\n";
            m += "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n";
            m += "Content-Transfer-Encoding: base64\r\n";
            m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
            const QByteArray bytes = file.readAll();
            m += base64Lines(bytes);
            if (attached) attached->emplace_back(info.fileName(), bytes);
        }
    }
    m += "--" + boundary + "--\r\n";
    return m;
}

bool TSendMail::DoSendMail(db::TQormSQLConnection* aConnection) {
    SM_Connection = aConnection;
    std::unique_ptr<db::TQormDBSQLTable> mails, files;
    std::unique_ptr<db::TQormDBStoredProc> post;
    if (SM_Connection) {
        SM_Connection->ExecuteDirect(QStringLiteral("DELETE FROM TMP_MAILURI"));
        SM_Connection->ExecuteDirect(QStringLiteral("DELETE FROM TMP_MAILURI1"));
        auto open = [this](const QString& table) {
            auto query = std::make_unique<db::TQormDBSQLTable>(SM_Connection);
            query->SetSQL(QStringLiteral("SELECT * FROM ") + table);
            query->SetCachedUpdates(true);
            query->UpdateOptions().UpdateTableName = table;
            query->Open();
            return query;
        };
        mails = open(QStringLiteral("TMP_MAILURI"));
        files = open(QStringLiteral("TMP_MAILURI1"));
        post = std::make_unique<db::TQormDBStoredProc>();
        post->SetSqlConnection(SM_Connection);
    }
    if (SM_PortServer < 0 || SM_PortServer > 65535)
        throw Error(
            QStringLiteral("Portul %1 este in afara intervalului 0..65535").arg(SM_PortServer));
    const QString messageId =
        QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('@') + MessageIdDomain();
    std::vector<std::pair<QString, QByteArray>> attached;
    const QByteArray message = BuildMessage(messageId, &attached);
    if (files) {
        for (const auto& [name, bytes] : attached) {
            files->Append();
            files->FieldByName(QStringLiteral("FILENAME")).SetAsString(name);
            files->FieldByName(QStringLiteral("ATTACHFILE")).SetAsBytes(bytes);
            files->Post();
        }
    }
    _ErrorMail = QStringLiteral("Ok");
    const bool sent = ConnectAndSend(message);
    if (mails) {
        mails->Append();
        mails->FieldByName(QStringLiteral("SENDER")).SetAsString(SM_FromAddress);
        mails->FieldByName(QStringLiteral("RECIPIENTS")).SetAsString(SM_ToAddress);
        mails->FieldByName(QStringLiteral("SUBJECT")).SetAsString(SM_Subject);
        mails->FieldByName(QStringLiteral("HOST")).SetAsString(SM_ServerMail);
        mails->FieldByName(QStringLiteral("PORT")).SetAsInteger(SM_PortServer);
        mails->FieldByName(QStringLiteral("DOMAIN")).SetAsString(SM_Domain);
        mails->FieldByName(QStringLiteral("MSG")).SetAsString(SM_Message);
        mails->FieldByName(QStringLiteral("WEBSERVER")).SetAsInteger(1);
        mails->FieldByName(QStringLiteral("EROARE")).SetAsString(_ErrorMail);
        mails->Post();
        mails->ApplyUpdates(-1);
        files->ApplyUpdates(-1);
        post->SetProcName(QStringLiteral("PKG_MAIL_UTILS.PostRecord_mail"));
        post->ExecProc();
    }
    return sent;
}

bool TSendMail::FetchAccessToken(QString& token) {
    try {
        if (SM_ClientID.isEmpty())
            throw Error(QStringLiteral("An ClientID is needed before a token can be requested"));
        if (SM_RefreshToken.isEmpty())
            throw Error(QStringLiteral(
                "An Refresh Token is needed before an Access Token can be requested"));
        std::vector<std::pair<QByteArray, QByteArray>> form{
            {"grant_type", "refresh_token"},
            {"refresh_token", SM_RefreshToken.toUtf8()},
            {"client_id", SM_ClientID.toUtf8()}};
        if (!SM_ClientSecret.isEmpty())
            form.emplace_back("client_secret", SM_ClientSecret.toUtf8());
        net::HttpClientRequest request;
        request.url = SM_AccessTokenEndpoint;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"},
                           {"Accept", "application/json"}};
        request.body = net::FormEncode(form);
        request.connectTimeoutMs = 30000;
        request.timeoutMs = 60000;
        try {
            // A refusing or unreachable endpoint leaves the token empty; the server then refuses
            // the authentication.
            const net::HttpClientResponse response = net::HttpSend(request);
            const auto answer = ParseJson(response.body);
            if (answer.is_object() && answer.contains("access_token") &&
                answer["access_token"].is_string())
                token = QString::fromStdString(answer["access_token"].get<std::string>());
        } catch (const Error&) {
        }
        return true;
    } catch (const Error& e) {
        _ErrorMail = QStringLiteral("Eroare la obtinere AccessToken \r\r") + e.message();
        LogServer(QStringLiteral("oAuth2 Err :") + _ErrorMail);
        return false;
    }
}

bool TSendMail::ConnectAndSend(const QByteArray& message) {
    net::SmtpEnvelope envelope;
    envelope.host = SM_ServerMail;
    envelope.port = SM_PortServer;
    switch (SM_UseTLS) {
        case 1:
            envelope.tls = net::SmtpEnvelope::Tls::Explicit;
            break;
        case 2:
            envelope.tls = net::SmtpEnvelope::Tls::Implicit;
            break;
        case 3:
            envelope.tls = net::SmtpEnvelope::Tls::Required;
            break;
        default:
            envelope.tls = net::SmtpEnvelope::Tls::None;
            break;
    }
    switch (SM_AuthType) {
        case 1:
            envelope.auth = net::SmtpEnvelope::Auth::Login;
            break;
        case 2:
            envelope.auth = net::SmtpEnvelope::Auth::Sasl;
            break;
        default:
            envelope.auth = net::SmtpEnvelope::Auth::None;
            break;
    }
    envelope.caFile = CurrentServerSettings().MailCAFile;
    envelope.user = SM_UserName;
    envelope.password = SM_PasswordEncrypted
                            ? QString::fromUtf8(QByteArray::fromBase64(SM_Password.toLatin1()))
                            : SM_Password;
    if (SM_OAuth2 == 1) {
        QString token;
        if (!FetchAccessToken(token)) return false;
        envelope.tls12Only = true;
        envelope.user.clear();
        envelope.password.clear();
        if (envelope.auth == net::SmtpEnvelope::Auth::Sasl) {
            envelope.auth = net::SmtpEnvelope::Auth::XOAuth2;
            envelope.user = SM_FromAddress;
            envelope.bearerToken = token;
        }
    }
    envelope.mailFrom = SM_FromAddress;
    envelope.recipients = SplitRecipients(SM_ToAddress);
    if (envelope.recipients.isEmpty()) {
        // The SMTP client would hand such a message over and report success; no mail would
        // reach anyone, so this is the server's refusal the sender would have met.
        _ErrorMail = QStringLiteral("Mesajul nu are niciun destinatar (\"ToAddress\")");
        LogServer(QStringLiteral("Send Err :") + _ErrorMail);
        return false;
    }
    envelope.message = message;
    const net::SmtpOutcome outcome = net::SmtpSend(envelope);
    switch (outcome.kind) {
        case net::SmtpOutcome::Kind::Sent:
            return true;
        case net::SmtpOutcome::Kind::ConnectFailed:
            _ErrorMail = QStringLiteral("Eroare la conectare server mail : ") + outcome.text;
            LogServer(QStringLiteral("Connect Err :") + _ErrorMail);
            return false;
        case net::SmtpOutcome::Kind::Refused:
            _ErrorMail = outcome.text;
            LogServer(QStringLiteral("Send Err :") + _ErrorMail);
            return false;
        case net::SmtpOutcome::Kind::OtherError:
            break;
    }
    throw Error(outcome.text);
}

}  // namespace qox::server
