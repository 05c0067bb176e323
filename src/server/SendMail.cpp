#include "server/SendMail.h"

#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SmtpClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/net/OutsideCall.h"
#include "server/JsonText.h"
#include "server/MailAddress.h"
#include "server/OutsideCalls.h"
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

// A file name for the part headers: encoded when it is not plain ASCII, no double quote.
QByteArray partFileName(const QString& name) {
    return EncodedHeaderText(name).replace('"', "'");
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
    const auto from = ParseMailAddress(SM_FromAddress);
    const QString address = from ? from->address : SM_FromAddress;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0) return SM_ServerMail;
    return address.mid(at + 1);
}

QString TSendMail::Refusal() const {
    if (SM_UseTLS < 0 || SM_UseTLS > 3)
        return QStringLiteral("Valoarea UseTLS %1 nu este cunoscuta (0, 1, 2 sau 3)").arg(SM_UseTLS);
    if (SM_AuthType < 0 || SM_AuthType > 2)
        return QStringLiteral("Valoarea AuthType %1 nu este cunoscuta (0, 1 sau 2)").arg(SM_AuthType);
    QStringList addresses = SplitRecipients(SM_ToAddress);
    addresses.prepend(SM_FromAddress);
    for (const QString& address : addresses)
        if (!ParseMailAddress(address))
            return QStringLiteral("\"%1\" nu este o adresa de mail").arg(address);
    return {};
}

// The message piece by piece: the headers and the text part at once, then each file's part
// header and its Base64 lines in blocks, then the closing boundary.
class TSendMail::MessageStream {
public:
    MessageStream(QByteArray head, QByteArray boundary, QStringList files)
        : pending_(std::move(head)), boundary_(std::move(boundary)), files_(std::move(files)) {}

    // The files that go, with their names as attached.
    const QStringList& Files() const { return files_; }

    qsizetype Read(char* buffer, qsizetype size) {
        qsizetype written = 0;
        while (written < size) {
            if (offset_ == pending_.size() && !Next()) break;
            const qsizetype n = std::min(size - written, pending_.size() - offset_);
            memcpy(buffer + written, pending_.constData() + offset_, size_t(n));
            offset_ += n;
            written += n;
        }
        return written;
    }

private:
    // Refills `pending_`; false at the end of the message.
    bool Next() {
        pending_.clear();
        offset_ = 0;
        if (file_.isOpen()) {
            // 57 bytes make one Base64 line of 76 characters.
            const QByteArray block = file_.read(57 * 1024);
            if (!block.isEmpty()) {
                const QByteArray encoded = block.toBase64();
                for (qsizetype i = 0; i < encoded.size(); i += 76)
                    pending_ += encoded.mid(i, 76) + "\r\n";
                return true;
            }
            file_.close();
        }
        while (next_ < files_.size()) {
            const QFileInfo info(files_[next_++]);
            file_.setFileName(info.absoluteFilePath());
            if (!file_.open(QIODevice::ReadOnly)) continue;
            const QByteArray name = partFileName(info.fileName());
            pending_ = "--" + boundary_ + "\r\n" +
                       "Content-Type: application/octet-stream; name=\"" + name + "\"\r\n" +
                       "Content-Transfer-Encoding: base64\r\n" +
                       "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
            return true;
        }
        if (ended_) return false;
        ended_ = true;
        pending_ = "--" + boundary_ + "--\r\n";
        return true;
    }

    QByteArray pending_;
    qsizetype offset_ = 0;
    QByteArray boundary_;
    QStringList files_;
    qsizetype next_ = 0;
    QFile file_;
    bool ended_ = false;
};

std::unique_ptr<TSendMail::MessageStream> TSendMail::BuildMessage(const QString& messageId) const {
    const QByteArray boundary = "=_qox_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    QByteArray m;
    const std::optional<MailAddress> parsedFrom = ParseMailAddress(SM_FromAddress);
    MailAddress from = parsedFrom.value_or(MailAddress{{}, SM_FromAddress});
    if (!SM_FromName.isEmpty()) from.name = SM_FromName;
    m += "From: " + from.HeaderText() + "\r\n";
    QList<QByteArray> to;
    for (const QString& recipient : SplitRecipients(SM_ToAddress))
        if (const auto parsed = ParseMailAddress(recipient)) to << parsed->HeaderText();
    if (!to.isEmpty()) m += "To: " + to.join(", ") + "\r\n";
    m += "Subject: " + EncodedHeaderText(SM_Subject) + "\r\n";
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    m += "Date: " +
         QLocale::c().toString(now, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() +
         zone.toLatin1() + "\r\n";
    m += "Message-ID: <" + EncodedHeaderText(messageId) + ">\r\n";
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
    QStringList files;
    if (!SM_AttachMents.isEmpty()) {
        for (const QString& path : SM_AttachMents.split(QLatin1Char(';'))) {
            if (path.isEmpty()) continue;
            const QFileInfo info(path);
            if (info.exists() && info.isFile()) files << info.absoluteFilePath();
        }
    }
    return std::make_unique<MessageStream>(m, boundary, files);
}

QByteArray TSendMail::MessageText(const QString& messageId) const {
    const auto stream = BuildMessage(messageId);
    QByteArray text;
    char buffer[16384];
    while (const qsizetype n = stream->Read(buffer, sizeof buffer)) text.append(buffer, n);
    return text;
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
    _ErrorMail = QStringLiteral("Ok");
    bool sent = false;
    const QString refusal = Refusal();
    if (!refusal.isEmpty()) {
        _ErrorMail = refusal;
        LogServer(QStringLiteral("Send Err :") + _ErrorMail);
    } else {
        const QString messageId = QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                  QLatin1Char('@') + MessageIdDomain();
        const std::unique_ptr<MessageStream> message = BuildMessage(messageId);
        if (files) {
            for (const QString& path : message->Files()) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly)) continue;
                files->Append();
                files->FieldByName(QStringLiteral("FILENAME"))
                    .SetAsString(QFileInfo(path).fileName());
                files->FieldByName(QStringLiteral("ATTACHFILE")).SetAsBytes(file.readAll());
                files->Post();
            }
        }
        sent = ConnectAndSend(*message);
    }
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
        SetOutsideCallTimeouts(request);
        const net::AddressRule addresses(CurrentServerSettings().OAuth2Hosts,
                                         QStringLiteral("OAuth2Hosts in QoxWebServer.ini"));
        request.addresses = &addresses;
        try {
            // A refusing or unreachable endpoint leaves the token empty; the server then refuses
            // the authentication.
            const net::HttpClientResponse response = net::HttpSend(request);
            const auto answer = ParseJson(response.body);
            if (answer.is_object() && answer.contains("access_token") &&
                answer["access_token"].is_string())
                token = QString::fromStdString(answer["access_token"].get<std::string>());
        } catch (const net::AddressRefused&) {
            throw;  // nothing was asked: the mail does not go on without a token
        } catch (const Error&) {
        }
        return true;
    } catch (const Error& e) {
        _ErrorMail = QStringLiteral("Eroare la obtinere AccessToken \r\r") + e.message();
        LogServer(QStringLiteral("oAuth2 Err :") + _ErrorMail);
        return false;
    }
}

bool TSendMail::ConnectAndSend(MessageStream& message) {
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
    const ServerSettings settings = CurrentServerSettings();
    envelope.caFile = settings.MailCAFile;
    envelope.connectTimeoutSeconds = settings.ConnectTimeout;
    envelope.timeoutSeconds = settings.MailTimeout;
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
            envelope.user = ParseMailAddress(SM_FromAddress)->address;
            envelope.bearerToken = token;
        }
    }
    envelope.mailFrom = ParseMailAddress(SM_FromAddress)->address;
    for (const QString& recipient : SplitRecipients(SM_ToAddress))
        envelope.recipients << ParseMailAddress(recipient)->address;
    if (envelope.recipients.isEmpty()) {
        // The SMTP client would hand such a message over and report success; no mail would
        // reach anyone, so this is the server's refusal the sender would have met.
        _ErrorMail = QStringLiteral("Mesajul nu are niciun destinatar (\"ToAddress\")");
        LogServer(QStringLiteral("Send Err :") + _ErrorMail);
        return false;
    }
    envelope.read = [&message](char* buffer, qsizetype size) { return message.Read(buffer, size); };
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
