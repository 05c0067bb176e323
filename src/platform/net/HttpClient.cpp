#include "platform/net/HttpClient.h"

#include "platform/net/OutsideCall.h"
#include "platform/rtl/Exceptions.h"

#include <curl/curl.h>
#include <QUrl>

#include <memory>
#include <mutex>

namespace qox::net {

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

namespace {

struct Transfer {
    HttpClientResponse* response;
    qint64 maxAnswerBytes;
    bool tooLong = false;
    AbortWatch abort;
    const AddressRule* addresses;
    QString refusedAddress;
};

size_t appendBody(char* data, size_t size, size_t count, void* target) {
    auto* transfer = static_cast<Transfer*>(target);
    QByteArray& body = transfer->response->body;
    if (body.size() + qint64(size * count) > transfer->maxAnswerBytes) {
        transfer->tooLong = true;
        return 0;
    }
    body.append(data, qsizetype(size * count));
    return size * count;
}

int onProgress(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(target)->abort.Aborted() ? 1 : 0;
}

curl_socket_t openSocket(void* target, curlsocktype, curl_sockaddr* address) {
    auto* transfer = static_cast<Transfer*>(target);
    if (transfer->addresses && !transfer->addresses->Allows(&address->addr)) {
        transfer->refusedAddress = AddressText(&address->addr);
        return CURL_SOCKET_BAD;
    }
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

size_t readHeader(char* data, size_t size, size_t count, void* target) {
    auto* response = static_cast<HttpClientResponse*>(target);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line starts the headers of the next answer (redirects, 100 Continue).
        const QList<QByteArray> parts = line.split(' ');
        response->statusText = parts.size() > 2
                                   ? line.mid(line.indexOf(' ', line.indexOf(' ') + 1) + 1)
                                   : QByteArray();
        response->contentType.clear();
    } else if (line.toLower().startsWith("content-type:")) {
        response->contentType = line.mid(13).trimmed();
    }
    return size * count;
}

}  // namespace

HttpClientResponse HttpSend(const HttpClientRequest& request) {
    EnsureCurlInitialised();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) throw Error(QStringLiteral("libcurl nu poate fi initializat"));
    HttpClientResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.toUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.constData());
    if (request.method == "POST" || !request.body.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).constData());
    headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers,
                                                                           curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    if (request.connectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.timeoutMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    const QByteArray proxyHost = request.proxyHost.toUtf8();
    const QByteArray proxyUser = request.proxyUser.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    if (!proxyHost.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData());
        if (request.proxyPort > 0) curl_easy_setopt(c, CURLOPT_PROXYPORT, long(request.proxyPort));
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }
    const QByteArray caFile = request.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!request.clientCertificatePem.isEmpty()) {
        curl_blob certificate{const_cast<char*>(request.clientCertificatePem.constData()),
                              size_t(request.clientCertificatePem.size()), CURL_BLOB_COPY};
        curl_blob key{const_cast<char*>(request.clientKeyPem.constData()),
                      size_t(request.clientKeyPem.size()), CURL_BLOB_COPY};
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &certificate);
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
        curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &key);
    }
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    Transfer transfer{&response, request.maxAnswerBytes, false, {}, request.addresses, {}};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &transfer);
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK) {
        if (!transfer.refusedAddress.isEmpty())
            throw AddressRefused(request.addresses->Refusal(transfer.refusedAddress));
        if (code == CURLE_ABORTED_BY_CALLBACK) throw Error(AbortedCallMessage());
        if (transfer.tooLong)
            throw Error(QStringLiteral("Raspunsul are peste %1 octeti").arg(request.maxAnswerBytes));
        throw Error(QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    return response;
}

QByteArray FormEncode(const std::vector<std::pair<QByteArray, QByteArray>>& fields) {
    QByteArray text;
    for (const auto& [name, value] : fields) {
        if (!text.isEmpty()) text.append('&');
        text.append(name.toPercentEncoding(" ").replace(' ', '+'));
        text.append('=');
        text.append(value.toPercentEncoding(" ").replace(' ', '+'));
    }
    return text;
}

QString HostOfUrl(const QString& url) {
    return QUrl(url).host();
}

}  // namespace qox::net
