#include "platform/net/SmtpClient.h"

#include "platform/net/HttpClient.h"
#include "platform/net/OutsideCall.h"
#include "platform/rtl/Exceptions.h"

#include <curl/curl.h>
#include <QRegularExpression>

#include <memory>

namespace qox::net {

namespace {

// What the server said: whether the greeting came, and the last complete reply.
struct Dialogue {
    bool greeted = false;
    int lastCode = 0;
    QStringList pending;
    QString lastText;
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* dialogue = static_cast<Dialogue*>(target);
    const QList<QByteArray> lines = QByteArray(data, qsizetype(size)).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.size() < 3) continue;
        bool ok = false;
        const int code = line.left(3).toInt(&ok);
        if (!ok) continue;
        dialogue->pending << QString::fromUtf8(line.mid(4)).trimmed();
        if (line.size() == 3 || line[3] == ' ') {
            if (code == 220 && !dialogue->greeted) dialogue->greeted = true;
            dialogue->lastCode = code;
            dialogue->lastText = dialogue->pending.join(QStringLiteral("\r\n"));
            dialogue->pending.clear();
        }
    }
    return 0;
}

struct Upload {
    const SmtpEnvelope* envelope;
    qsizetype offset = 0;
    AbortWatch abort;
};

size_t onRead(char* buffer, size_t size, size_t count, void* source) {
    auto* upload = static_cast<Upload*>(source);
    if (upload->envelope->read) return size_t(upload->envelope->read(buffer, qsizetype(size * count)));
    const QByteArray& data = upload->envelope->message;
    const qsizetype n = std::min<qsizetype>(data.size() - upload->offset, qsizetype(size * count));
    memcpy(buffer, data.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

int onProgress(void* source, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Upload*>(source)->abort.Aborted() ? 1 : 0;
}

}  // namespace

SmtpOutcome SmtpSend(const SmtpEnvelope& envelope) {
    EnsureCurlInitialised();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw Error(QStringLiteral("libcurl nu poate fi initializat"));
    CURL* c = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    const QString scheme = envelope.tls == SmtpEnvelope::Tls::Implicit ? QStringLiteral("smtps")
                                                                       : QStringLiteral("smtp");
    QString host = envelope.host;
    if (host.contains(':') && !host.startsWith('[')) host = '[' + host + ']';
    const QByteArray url =
        QStringLiteral("%1://%2:%3").arg(scheme, host).arg(envelope.port).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(envelope.connectTimeoutSeconds));
    if (envelope.timeoutSeconds > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, long(envelope.timeoutSeconds));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    switch (envelope.tls) {
        case SmtpEnvelope::Tls::Explicit:
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
            break;
        case SmtpEnvelope::Tls::Required:
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            break;
        default:
            break;
    }
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray caFile = envelope.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (envelope.tls12Only)
        curl_easy_setopt(c, CURLOPT_SSLVERSION,
                         long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
    const QByteArray user = envelope.user.toUtf8();
    const QByteArray password = envelope.password.toUtf8();
    const QByteArray bearer = envelope.bearerToken.toUtf8();
    switch (envelope.auth) {
        case SmtpEnvelope::Auth::None:
            break;
        case SmtpEnvelope::Auth::Login:
            if (user.isEmpty()) break;  // no user name: no authentication, as the SMTP client did
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
            curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
            break;
        case SmtpEnvelope::Auth::Sasl:
            if (user.isEmpty()) break;
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
            curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=*");
            break;
        case SmtpEnvelope::Auth::XOAuth2:
            curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
            curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, bearer.constData());
            curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
            break;
    }
    const QByteArray from = '<' + envelope.mailFrom.toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_slist* recipients = nullptr;
    for (const QString& recipient : envelope.recipients)
        recipients = curl_slist_append(recipients, ('<' + recipient.toUtf8() + '>').constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipientList(recipients,
                                                                              curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients);
    Upload upload{&envelope, 0, {}};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    if (!envelope.read)
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(envelope.message.size()));
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &upload);
    Dialogue dialogue;
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);

    const CURLcode code = curl_easy_perform(c);
    SmtpOutcome outcome;
    if (code == CURLE_OK) return outcome;
    outcome.text = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        outcome.kind = SmtpOutcome::Kind::ConnectFailed;
        outcome.text = AbortedCallMessage();
        return outcome;
    }
    // TLS that cannot be set up (STARTTLS missing, handshake or certificate refused) is a
    // connection failure, whether it happens before the greeting or after STARTTLS.
    if (!dialogue.greeted || code == CURLE_USE_SSL_FAILED || code == CURLE_SSL_CONNECT_ERROR ||
        code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE ||
        code == CURLE_SSL_CERTPROBLEM || code == CURLE_COULDNT_CONNECT ||
        code == CURLE_COULDNT_RESOLVE_HOST) {
        outcome.kind = SmtpOutcome::Kind::ConnectFailed;
    } else if (dialogue.lastCode >= 400) {
        outcome.kind = SmtpOutcome::Kind::Refused;
        outcome.text = dialogue.lastText.trimmed().isEmpty()
                           ? QStringLiteral("SMTP %1").arg(dialogue.lastCode)
                           : dialogue.lastText;
    } else if (QRegularExpression(QStringLiteral("^[A-Za-z ]+ failed: [45]\\d\\d"))
                   .match(outcome.text)
                   .hasMatch()) {
        // A refusal whose reply libcurl keeps to itself (RCPT, DATA): only its code is known.
        outcome.kind = SmtpOutcome::Kind::Refused;
    } else {
        outcome.kind = SmtpOutcome::Kind::OtherError;
    }
    return outcome;
}

}  // namespace qox::net
