// The HTTP server under the REST server: libmicrohttpd reads and writes the connections in a few
// I/O threads, and a fixed pool of worker threads runs the handler, so a handler that waits on
// an outside service never stops the server from reading, answering quick requests (the
// "quick" handler runs in the I/O thread) or accepting. Every answer carries
// "Access-Control-Allow-Origin: *" and OPTIONS preflights are answered here. A hostile client
// meets bounds: the body size (413), conflicting lengths (400), the time for the request head,
// idle connections, the connections of one client address, the waiting queue (503).
// Destroying the server waits for the handlers that run.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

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
    unsigned threads = 32;           // worker threads that run the handler
    unsigned ioThreads = 0;          // threads that read and write; 0: one per core, at most 16
    qint64 maxBodyBytes = 64 << 20;  // larger bodies are refused with 413
    unsigned connectionTimeoutSeconds = 30;  // a connection idle this long is closed
    unsigned headTimeoutSeconds = 10;        // the request head must come whole within it
    unsigned maxConnections = 1024;
    unsigned maxConnectionsPerClient = 64;  // open connections of one client address
    unsigned maxWaiting = 1024;             // requests waiting for a worker; more get 503
    unsigned stopDrainSeconds = 60;  // how long a stop lets waiting requests wait for a worker
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // Answers at once, in the I/O thread, what needs no waiting; nothing: the handler runs it.
    using QuickHandler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    // Starts listening; throws qox::Error when the port cannot be opened.
    HttpServer(const HttpServerOptions& options, Handler handler, QuickHandler quick = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    quint16 port() const { return port_; }
    // Requests queued for a worker now.
    size_t waitingRequests();
    // Stops accepting new connections, lets the handlers that run finish and send their answers
    // (requests still waiting for a worker after stopDrainSeconds get 503), then closes
    // everything; also done by the destructor.
    void stop();

    struct Connection;  // per-request state, internal
    struct Socket;      // per-connection state, internal

private:
    void work();
    void watchHeads();

    HttpServerOptions options_;
    Handler handler_;
    QuickHandler quick_;
    MHD_Daemon* daemon_ = nullptr;
    quint16 port_ = 0;
    std::atomic<int> running_{0};  // requests begun and not yet completed

    std::mutex mutex_;  // guards what follows
    std::condition_variable work_;   // a request waits, or the server stops
    std::condition_variable idle_;   // a request came back from a worker
    std::condition_variable watch_;  // the server stops
    std::deque<Connection*> waiting_;  // suspended, for a worker
    bool stopping_ = false;
    bool draining_ = false;                  // waiting requests are answered 503
    int suspended_ = 0;                      // requests handed to the workers, not yet back
    std::set<Socket*> sockets_;              // open connections
    std::vector<std::thread> workers_;
    std::thread headWatch_;

    friend struct HttpServerCallbacks;
};

}  // namespace qox::net
