#include "platform/net/HttpServer.h"

#include "platform/net/OutsideCall.h"
#include "platform/rtl/Exceptions.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace qox::net {

using Clock = std::chrono::steady_clock;

QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

struct HttpServer::Connection {
    HttpRequest request;
    MHD_Connection* connection = nullptr;
    bool tooLarge = false;
    bool refused = false;           // answered at the head; the body is not read
    std::optional<HttpResponse> answer;  // set by the worker before it resumes the connection
};

struct HttpServer::Socket {
    int fd = -1;
    Clock::time_point headStarted;  // when the current request's head began to come
    bool headComplete = false;
    bool cut = false;
};

namespace {

const char kInternalError[] = R"({"errorCode":500,"errorText":"Internal server error"})";

}  // namespace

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
                           const QByteArray& allowHeaders = {}, bool close = false) {
        MHD_Response* response = MHD_create_response_from_buffer(
            size_t(body.size()), const_cast<char*>(body.constData()), MHD_RESPMEM_MUST_COPY);
        if (!response) return MHD_NO;
        MHD_add_response_header(response, "Access-Control-Allow-Origin", "*");
        if (!contentType.isEmpty())
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE,
                                    contentType.constData());
        if (close) MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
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

    static MHD_Result error(MHD_Connection* connection, int status, const char* text) {
        const QByteArray body = "{\"errorCode\":" + QByteArray::number(status) +
                                ",\"errorText\":\"" + QByteArray(text) + "\"}";
        return send(connection, status, "application/json; charset=UTF-8", body, false, {}, true);
    }

    // Two different lengths, or a length beside a transfer coding, make the end of the body
    // a matter of interpretation: such requests are refused.
    static bool conflictingLengths(const HttpRequest& request) {
        QByteArray length;
        bool coded = false;
        for (const auto& [key, value] : request.headers) {
            if (key.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) coded = true;
            if (key.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
            if (!length.isNull() && value.trimmed() != length) return true;
            length = value.trimmed();
        }
        return coded && !length.isNull();
    }

    static HttpServer::Socket* socketOf(MHD_Connection* connection) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<HttpServer::Socket*>(info->socket_context) : nullptr;
    }

    static void notifyConnection(void* cls, MHD_Connection* connection, void** socketContext,
                                 MHD_ConnectionNotificationCode code) {
        auto* server = static_cast<HttpServer*>(cls);
        std::lock_guard lock(server->mutex_);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* socket = new HttpServer::Socket;
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            socket->fd = info ? info->connect_fd : -1;
            socket->headStarted = Clock::now();
            server->sockets_.insert(socket);
            *socketContext = socket;
        } else if (*socketContext) {
            // Called before the library closes the socket: the watch never sees a reused fd.
            auto* socket = static_cast<HttpServer::Socket*>(*socketContext);
            server->sockets_.erase(socket);
            delete socket;
            *socketContext = nullptr;
        }
    }

    static MHD_Result access(void* cls, MHD_Connection* connection, const char* url,
                             const char* method, const char*, const char* uploadData,
                             size_t* uploadSize, void** connectionState) {
        auto* server = static_cast<HttpServer*>(cls);
        auto* state = static_cast<HttpServer::Connection*>(*connectionState);
        if (!state) {
            state = new HttpServer::Connection;
            state->connection = connection;
            *connectionState = state;
            ++server->running_;
            if (HttpServer::Socket* socket = socketOf(connection)) {
                std::lock_guard lock(server->mutex_);
                socket->headComplete = true;
            }
            state->request.method = method;
            state->request.path = url;
            MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &state->request);
            MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, collectQuery,
                                      &state->request.query);
            if (conflictingLengths(state->request)) {
                state->refused = true;
                return error(connection, MHD_HTTP_BAD_REQUEST, "Conflicting request lengths");
            }
            bool ok = false;
            const qint64 length = state->request.header("Content-Length").trimmed().toLongLong(&ok);
            if (ok && length > server->options_.maxBodyBytes) {
                state->tooLarge = true;
                return error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "Request body too large");
            }
            return MHD_YES;
        }
        if (*uploadSize != 0) {
            if (!state->tooLarge && !state->refused) {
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
        if (state->refused) return MHD_YES;  // answered already
        if (state->tooLarge) return error(connection, MHD_HTTP_CONTENT_TOO_LARGE, "Request body too large");
        if (state->answer)
            return send(connection, state->answer->status, state->answer->contentType,
                        state->answer->body);
        const HttpRequest& request = state->request;
        if (request.method == "OPTIONS")
            return send(connection, MHD_HTTP_NO_CONTENT, {}, {}, true,
                        request.header("Access-Control-Request-Headers"));
        if (server->quick_) {
            std::optional<HttpResponse> now;
            try {
                now = server->quick_(request);
            } catch (...) {
                now = HttpResponse{500, "application/json; charset=UTF-8", kInternalError};
            }
            if (now) return send(connection, now->status, now->contentType, now->body);
        }
        std::unique_lock lock(server->mutex_);
        if (server->draining_ || server->waiting_.size() >= server->options_.maxWaiting) {
            lock.unlock();
            return error(connection, MHD_HTTP_SERVICE_UNAVAILABLE, "Server busy");
        }
        MHD_suspend_connection(connection);
        ++server->suspended_;
        server->waiting_.push_back(state);
        lock.unlock();
        server->work_.notify_one();
        return MHD_YES;
    }

    static void completed(void* cls, MHD_Connection* connection, void** connectionState,
                          MHD_RequestTerminationCode) {
        auto* server = static_cast<HttpServer*>(cls);
        if (HttpServer::Socket* socket = socketOf(connection)) {
            // The next request on a kept-alive connection has its own time for its head.
            std::lock_guard lock(server->mutex_);
            socket->headComplete = false;
            socket->headStarted = Clock::now();
        }
        if (!*connectionState) return;
        delete static_cast<HttpServer::Connection*>(*connectionState);
        *connectionState = nullptr;
        --server->running_;
    }
};

HttpServer::HttpServer(const HttpServerOptions& options, Handler handler, QuickHandler quick)
    : options_(options), handler_(std::move(handler)), quick_(std::move(quick)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options.port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (!options.bindAddress.isEmpty() &&
        inet_pton(AF_INET, options.bindAddress.constData(), &address.sin_addr) != 1)
        throw Error(QStringLiteral("Adresa de ascultare %1 este eronata")
                        .arg(QString::fromUtf8(options.bindAddress)));
    unsigned ioThreads = options.ioThreads;
    if (ioThreads == 0) ioThreads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    errno = 0;
    daemon_ = MHD_start_daemon(
        MHD_USE_AUTO_INTERNAL_THREAD | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME, options.port,
        nullptr, nullptr, &HttpServerCallbacks::access, this,                         //
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),                  //
        MHD_OPTION_THREAD_POOL_SIZE, ioThreads,                                       //
        MHD_OPTION_CONNECTION_TIMEOUT, options.connectionTimeoutSeconds,              //
        MHD_OPTION_CONNECTION_LIMIT, options.maxConnections,                          //
        MHD_OPTION_PER_IP_CONNECTION_LIMIT, options.maxConnectionsPerClient,          //
        MHD_OPTION_NOTIFY_COMPLETED, &HttpServerCallbacks::completed, this,           //
        MHD_OPTION_NOTIFY_CONNECTION, &HttpServerCallbacks::notifyConnection, this,   //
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
    for (unsigned i = 0; i < std::max(options.threads, 1u); ++i)
        workers_.emplace_back([this] { work(); });
    headWatch_ = std::thread([this] { watchHeads(); });
}

HttpServer::~HttpServer() {
    stop();
}

void HttpServer::work() {
    MarkServerThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return;
        Connection* state = waiting_.front();
        waiting_.pop_front();
        const bool draining = draining_;
        lock.unlock();
        if (draining) {
            state->answer = HttpResponse{503, "application/json; charset=UTF-8",
                                         R"({"errorCode":503,"errorText":"Server stopping"})"};
        } else {
            try {
                state->answer = handler_(state->request);
            } catch (...) {
                state->answer = HttpResponse{500, "application/json; charset=UTF-8", kInternalError};
            }
        }
        // From here the library may complete and free the state.
        MHD_resume_connection(state->connection);
        lock.lock();
        --suspended_;
        idle_.notify_all();
    }
}

void HttpServer::watchHeads() {
    std::unique_lock lock(mutex_);
    const auto limit = std::chrono::seconds(options_.headTimeoutSeconds);
    while (!stopping_) {
        watch_.wait_for(lock, std::chrono::milliseconds(250));
        const auto now = Clock::now();
        for (Socket* socket : sockets_) {
            if (socket->headComplete || socket->cut || now - socket->headStarted < limit) continue;
            // The library sees the connection end and closes it in its own thread.
            ::shutdown(socket->fd, SHUT_RDWR);
            socket->cut = true;
        }
    }
}

void HttpServer::stop() {
    if (!daemon_) return;
    MHD_Daemon* daemon = daemon_;
    daemon_ = nullptr;
    // The listening socket comes back to us: closing it refuses new connections at once.
    const MHD_socket listening = MHD_quiesce_daemon(daemon);
    if (listening != MHD_INVALID_SOCKET) ::close(listening);
    const auto deadline = Clock::now() + std::chrono::seconds(options_.stopDrainSeconds);
    while (running_ > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    {
        // Requests still waiting get 503; the library must not stop while one is suspended.
        std::unique_lock lock(mutex_);
        draining_ = true;
        work_.notify_all();
        idle_.wait(lock, [this] { return suspended_ == 0; });
    }
    MHD_stop_daemon(daemon);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    watch_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    headWatch_.join();
    workers_.clear();
}

size_t HttpServer::waitingRequests() {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

}  // namespace qox::net
