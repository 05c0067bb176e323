#include "peers/RawSocket.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpServer.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using namespace qox::net;

namespace {

HttpServerOptions localOptions() {
    HttpServerOptions options;
    options.port = 0;
    options.bindAddress = "127.0.0.1";
    options.threads = 4;
    options.maxBodyBytes = 1024;
    options.connectionTimeoutSeconds = 2;
    return options;
}

HttpResponse echo(const HttpRequest& request) {
    HttpResponse response;
    response.body = request.method + " " + request.path + " " + request.body;
    return response;
}

HttpClientResponse call(const HttpServer& server, const QByteArray& method, const QByteArray& body,
                        std::vector<std::pair<QByteArray, QByteArray>> headers = {}) {
    HttpClientRequest request;
    request.method = method;
    request.url = QStringLiteral("http://127.0.0.1:%1/root/x").arg(server.port());
    request.body = body;
    request.headers = std::move(headers);
    return HttpSend(request);
}

}  // namespace

TEST(HttpServer, AnswersWithCorsHeaderAndBody) {
    HttpServer server(localOptions(), echo);
    qox::test::RawSocket raw(server.port());
    raw.send(
        "POST /root/x HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nConnection: close\r\n\r\nabc");
    const QByteArray answer = raw.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("Access-Control-Allow-Origin: *"));
    EXPECT_TRUE(answer.endsWith("POST /root/x abc"));
}

TEST(HttpServer, AnswersPreflightWithoutCallingTheHandler) {
    bool called = false;
    HttpServer server(localOptions(), [&](const HttpRequest& r) {
        called = true;
        return echo(r);
    });
    qox::test::RawSocket raw(server.port());
    raw.send(
        "OPTIONS /root/SendMail HTTP/1.1\r\nHost: a\r\nOrigin: http://x\r\n"
        "Access-Control-Request-Method: POST\r\nAccess-Control-Request-Headers: content-type\r\n"
        "Connection: close\r\n\r\n");
    const QByteArray answer = raw.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 204")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("Access-Control-Allow-Origin: *"));
    EXPECT_TRUE(answer.contains("Access-Control-Allow-Methods: GET, POST, PUT, DELETE, OPTIONS"));
    EXPECT_TRUE(answer.contains("Access-Control-Allow-Headers: content-type"));
    EXPECT_FALSE(called);
}

TEST(HttpServer, RefusesBodiesAboveTheLimitAndKeepsServing) {
    HttpServer server(localOptions(), echo);
    {
        qox::test::RawSocket raw(server.port());
        raw.send("POST /r HTTP/1.1\r\nHost: a\r\nContent-Length: 5000\r\n\r\n" +
                 QByteArray(5000, 'x'));
        EXPECT_TRUE(raw.readAll().startsWith("HTTP/1.1 413"));
    }
    {  // without a declared length the connection is closed once the limit is passed
        qox::test::RawSocket raw(server.port());
        raw.send("POST /r HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" +
                 QByteArray("800\r\n") + QByteArray(0x800, 'y') + "\r\n0\r\n\r\n");
        EXPECT_FALSE(raw.readAll().contains("HTTP/1.1 200"));
    }
    EXPECT_EQ(call(server, "POST", "small").body, "POST /root/x small");
}

TEST(HttpServer, SurvivesMalformedAndSlowClients) {
    HttpServer server(localOptions(), echo);
    {
        qox::test::RawSocket garbage(server.port());
        garbage.send(QByteArray("\x16\x03\x01 not http at all\r\n\r\n"));
        EXPECT_FALSE(garbage.readAll().startsWith("HTTP/1.1 200"));
    }
    {
        qox::test::RawSocket header(server.port());
        header.send("GET /r HTTP/1.1\r\nHost: a\r\nX-Big: " + QByteArray(200000, 'h') + "\r\n\r\n");
        EXPECT_FALSE(header.readAll().startsWith("HTTP/1.1 200"));
    }
    // Slow clients holding connections open do not keep the others waiting, and are dropped.
    std::vector<std::unique_ptr<qox::test::RawSocket>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<qox::test::RawSocket>(server.port()));
        slow.back()->send("POST /r HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\nab");
    }
    EXPECT_EQ(call(server, "POST", "still").body, "POST /root/x still");
    EXPECT_FALSE(slow.front()->readAll().contains("HTTP/1.1 200"));  // dropped after the time-out
    EXPECT_EQ(call(server, "GET", "").status, 200);
}

TEST(HttpServer, HandlerExceptionGivesInternalError) {
    HttpServer server(localOptions(),
                      [](const HttpRequest&) -> HttpResponse { throw std::runtime_error("x"); });
    const HttpClientResponse response = call(server, "POST", "{}");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, R"({"errorCode":500,"errorText":"Internal server error"})");
}

TEST(HttpServer, PortInUseThrowsWithMessage) {
    HttpServer first(localOptions(), echo);
    HttpServerOptions options = localOptions();
    options.port = first.port();
    try {
        HttpServer second(options, echo);
        FAIL() << "second server started";
    } catch (const qox::Error& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Nu pot porni serverul HTTP pe portul %1").arg(first.port())))
            << e.message().toStdString();
    }
}

TEST(HttpServer, ConflictingRequestLengthsAreRefused) {
    HttpServer server(localOptions(), echo);
    const QByteArray requests[] = {
        "POST /r HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nContent-Length: 30\r\n\r\nabc",
        "POST /r HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n"
        "3\r\nabc\r\n0\r\n\r\n",
        "POST /r HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n"
        "3\r\nabc\r\n0\r\n\r\n",
    };
    for (const QByteArray& request : requests) {
        qox::test::RawSocket raw(server.port());
        raw.send(request);
        const QByteArray answer = raw.readAll();
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
        EXPECT_FALSE(answer.contains("POST /r")) << answer.toStdString();
    }
    qox::test::RawSocket same(server.port());  // the same length twice is no conflict
    same.send("POST /r HTTP/1.1\r\nHost: a\r\nContent-Length: 3\r\nContent-Length: 3\r\n"
              "Connection: close\r\n\r\nabc");
    EXPECT_TRUE(same.readAll().startsWith("HTTP/1.1 200"));
}

TEST(HttpServer, QuickAnswersWhileEveryWorkerWaits) {
    HttpServerOptions options = localOptions();
    options.threads = 2;
    options.maxWaiting = 2;
    std::atomic<bool> release{false};
    std::atomic<int> inHandler{0};
    HttpServer server(
        options,
        [&](const HttpRequest& r) {
            ++inHandler;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return echo(r);
        },
        [](const HttpRequest& r) -> std::optional<HttpResponse> {
            if (r.path != "/quick") return std::nullopt;
            return HttpResponse{200, "text/plain", "now"};
        });
    // Two requests take both workers, then two more fill the queue; each step is waited for,
    // since requests that arrive together may find the queue full before a worker takes one.
    std::vector<std::future<HttpClientResponse>> slow;
    const auto sendSlow = [&] {
        slow.push_back(std::async(std::launch::async, [&] { return call(server, "POST", "x"); }));
    };
    sendSlow();
    sendSlow();
    while (inHandler < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sendSlow();
    sendSlow();
    while (server.waitingRequests() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    HttpClientRequest quick;
    quick.method = "GET";
    quick.url = QStringLiteral("http://127.0.0.1:%1/quick").arg(server.port());
    quick.timeoutMs = 1000;
    EXPECT_EQ(HttpSend(quick).body, "now");
    // The queue is full: one more request is told at once that the server is busy.
    const HttpClientResponse busy = call(server, "POST", "y");
    EXPECT_EQ(busy.status, 503);
    release = true;
    for (auto& s : slow) EXPECT_EQ(s.get().status, 200);
}

TEST(HttpServer, RequestHeadsHaveADeadline) {
    HttpServerOptions options = localOptions();
    options.headTimeoutSeconds = 1;
    options.connectionTimeoutSeconds = 30;
    HttpServer server(options, echo);
    qox::test::RawSocket slow(server.port());
    slow.send("GET /r HTTP/1.1\r\n");
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {  // a header line every 300 ms: never idle, never whole
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        slow.send("X-Slow: 1\r\n");
    }
    EXPECT_EQ(slow.readAll(), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    // A kept-alive connection gets the same deadline for its next head.
    qox::test::RawSocket kept(server.port());
    kept.send("GET /r HTTP/1.1\r\nHost: a\r\n\r\nGET /r HTTP/1.1\r\n");
    const QByteArray answer = kept.readAll();
    EXPECT_EQ(answer.count("HTTP/1.1 200"), 1) << answer.toStdString();
}
