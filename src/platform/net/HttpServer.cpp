#include "platform/net/HttpServer.h"

#include "platform/rtl/Exceptions.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace qox::net {

QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

struct HttpServer::Connection {
    HttpRequest request;
    bool tooLarge = false;
};

struct HttpServerCallbacks {
    static MHD_Result collectHeader(void* cls, MHD_ValueKind, const char* key, const char* value) {
        auto* request = static_cast<HttpRequest*>(cls);
        request->headers.emplace_back(QByteArray(key), QByteArray(value ? value : ""));
        return MHD_YES;
    }

    static MHD_Result collectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
        auto* query = static_cast<QByteArray*>(cls);
        if (!query->isEmpty()) query->append('&');
        query->append(QByteArray(key).toPercentEncoding());
        if (value) query->append('=').append(QByteArray(value).toPercentEncoding());
        return MHD_YES;
    }

    static MHD_Result send(MHD_Connection* connection, int status, const QByteArray& contentType,
                           const QByteArray& body, bool preflight = false,
                           const QByteArray& allowHeaders = {}) {
        MHD_Response* response = MHD_create_response_from_buffer(
            size_t(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        MHD_add_response_header(response, "Access-Control-Allow-Origin", "*");
        if (!contentType.isEmpty())
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                                    contentType.constData());
        if (preflight) {
            MHD_add_response_header(response, "Access-Control-Allow-Methods",
                                    "GET, POST, PUT, DELETE, OPTIONS");
            MHD_add_response_header(
                response, "Access-Control-Allow-Headers",
                allowHeaders.isEmpty() ? "Content-Type, Authorization" : allowHeaders.constData());
            MHD_add_response_header(response, "Access-Control-Max-Age", "86400");
        }
        MHD_Result result = MHD_queue_response(connection, unsigned(status), response);
        MHD_destroy_response(response);
        return result;
    }

    static MHD_Result tooLarge(MHD_Connection* connection) {
        return send(connection, MHD_HTTP_CONTENT_TOO_LARGE, "application/json; charset=UTF-8",
                    R"({"errorCode":413,"errorText":"Request body too large"})");
    }

    static MHD_Result access(void* cls, MHD_Connection* connection, const char* url,
                             const char* method, const char*, const char* uploadData,
                             size_t* uploadSize, void** connectionState) {
        auto* server = static_cast<HttpServer*>(cls);
        auto* state = static_cast<HttpServer::Connection*>(*connectionState);
        if (!state) {
            state = new HttpServer::Connection;
            *connectionState = state;
            ++server->running_;
            state->request.method = method;
            state->request.path = url;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &state->request);
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectQuery,
                                      &state->request.query);
            bool ok = false;
            const qint64 length = state->request.header("Content-Length").trimmed().toLongLong(&ok);
            if (ok && length > server->options_.maxBodyBytes) {
                state->tooLarge = true;
                return tooLarge(connection);
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            if (!state->tooLarge) {
                if (state->request.body.size() + qint64(*uploadSize) >
                    server->options_.maxBodyBytes) {
                    // No length was declared: the body is already on its way, so the
                    // connection is closed without reading the rest.
                    state->request.body.clear();
                    state->request.body.squeeze();
                    return MHD_NO;
                }
                state->request.body.append(uploadData, qsizetype(*uploadSize));
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        if (state->tooLarge) return tooLarge(connection);
        const HttpRequest& request = state->request;
        if (request.method == "OPTIONS")
            return send(connection, MHD_HTTP_NO_CONTENT, {}, {}, true,
                        request.header("Access-Control-Request-Headers"));
        HttpResponse response;
        try {
            response = server->handler_(request);
        } catch (const std::exception& e) {
            response.status = 500;
            response.body = R"({"errorCode":500,"errorText":"Internal server error"})";
        } catch (...) {
            response.status = 500;
            response.body = R"({"errorCode":500,"errorText":"Internal server error"})";
        }
        return send(connection, response.status, response.contentType, response.body);
    }

    static void completed(void* cls, MHD_Connection*, void** connectionState,
                          MHD_RequestTerminationCode) {
        if (!*connectionState) return;
        delete static_cast<HttpServer::Connection*>(*connectionState);
        *connectionState = nullptr;
        --static_cast<HttpServer*>(cls)->running_;
    }
};

HttpServer::HttpServer(const HttpServerOptions& options, Handler handler)
    : options_(options), handler_(std::move(handler)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options.port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!options.bindAddress.isEmpty() &&
        inet_pton(AF_INET, options.bindAddress.constData(), &address.sin_addr) != 1)
        throw Error(QStringLiteral("Adresa de ascultare %1 este eronata")
                        .arg(QString::fromUtf8(options.bindAddress)));
    errno = 0;
    daemon_ =
        MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ITC, options.port, nullptr, nullptr,
                         &HttpServerCallbacks::access, this,                                  //
                         MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),         //
                         MHD_OPTION_THREAD_POOL_SIZE, options.threads,                        //
                         MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds,     //
                         MHD_OPTION_CONNECTION_LIMIT, options.maxConnections,                 //
                         MHD_OPTION_NOTIFY_COMPLETED, &HttpServerCallbacks::completed, this,  //
                         MHD_OPTION_END);
    if (!daemon_) {
        const int error = errno;
        QString message =
            QStringLiteral("Nu pot porni serverul HTTP pe portul %1").arg(options.port);
        if (error) message += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
        throw Error(message);
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    port_ = info ? info->port : options.port;
}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::stop() {
    if (daemon_) {
        MHD_Daemon* daemon = daemon_;
        daemon_ = nullptr;
        // The listening socket comes back to us: closing it refuses new connections at once.
        const MHD_socket listening = MHD_quiesce_daemon(daemon);
        if (listening != MHD_INVALID_SOCKET) ::close(listening);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(options_.stopDrainSeconds);
        while (running_ > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        MHD_stop_daemon(daemon);
    }
}

}  // namespace qox::net
