// The HTTP server under the REST server: libmicrohttpd with a fixed pool of worker threads.
// Every answer carries "Access-Control-Allow-Origin: *" and OPTIONS preflights are answered here;
// bodies above the limit get 413 and idle or slow connections are dropped after the time-out.
// The handler runs in a worker thread; destroying the server waits for running handlers.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct MHD_Daemon;

namespace qox::net {

struct HttpRequest {
    QByteArray method;  // "GET", "POST", ...
    QByteArray path;    // without the query
    QByteArray query;   // text after "?", empty when none
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when missing
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json; charset=UTF-8";
    QByteArray body;
};

struct HttpServerOptions {
    quint16 port = 8085;             // 0 picks a free port (see HttpServer::port)
    QByteArray bindAddress;          // empty: every interface
    unsigned threads = 32;           // worker threads
    qint64 maxBodyBytes = 64 << 20;  // larger bodies are refused with 413
    unsigned connectionTimeoutSeconds = 30;
    unsigned maxConnections = 1024;
    unsigned stopDrainSeconds = 60;  // how long a stop waits for the requests that run
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // Starts listening; throws qox::Error when the port cannot be opened.
    HttpServer(const HttpServerOptions& options, Handler handler);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    quint16 port() const { return port_; }
    // Stops accepting new connections, lets the requests that run finish and send their answers
    // (for at most stopDrainSeconds), then closes everything; also done by the destructor.
    void stop();

    struct Connection;  // per-request state, internal

private:
    HttpServerOptions options_;
    Handler handler_;
    MHD_Daemon* daemon_ = nullptr;
    quint16 port_ = 0;
    std::atomic<int> running_{0};  // requests begun and not yet completed

    friend struct HttpServerCallbacks;
};

}  // namespace qox::net
