// Speed of the server, measured in one run:
//  - MaskSecrets on request bodies of 2 MB and 20 MB: megabytes per second for each (equal
//    rates mean linear time) and the growth of the peak memory while masking the 20 MB body.
//  - /root/timestamp of the running server (as START makes it) under wrk (64 connections),
//    against nginx serving a file of the same size on the same machine: requests per second of
//    both, their ratio (goal at least 1.0) and the failed requests (goal 0).
//  - The same while the server is attacked: 40 PlatitorTVA calls to a host that never answers
//    and 1,000 connections from one other address that send their request head a line a second.
//    Requests per second against the figure without the attack (goal at least 0.5).
// Run through scripts/bench.sh (wrk and nginx come from scripts/bench-deps.txt).
#include "../common/BenchReport.h"
#include "peers/SilentPeer.h"
#include "platform/net/HttpServer.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/MaskSecrets.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

QByteArray requestBody(qsizetype size) {
    QByteArray body = "{\"Lines\":[";
    int i = 0;
    while (body.size() < size) {
        body += "{\"Cod\": " + QByteArray::number(i) + ", \"Denumire\": \"articol " +
                QByteArray::number(i) + " cu \\\"ghilimele\\\" si spatii\", \"Password\": \"p" +
                QByteArray::number(i) +
                "\", \"API_Key\": 12345, \"Obs\": \"linia 1\\r\\nlinia 2\"},\r\n";
        ++i;
    }
    body += "{}]}";
    return body;
}

long maxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long peakKb = 0;

void BM_MaskSecrets(benchmark::State& state) {
    const QByteArray body = requestBody(state.range(0) << 20);
    for (auto _ : state) benchmark::DoNotOptimize(qox::server::MaskSecrets(body));
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    if (state.range(0) == 20) peakKb = maxRssKb();
}
BENCHMARK(BM_MaskSecrets)->Arg(2)->Arg(20)->Unit(benchmark::kMillisecond);

struct WrkResult {
    double requestsPerSecond = 0;
    long failed = -1;
};

WrkResult runWrk(int port, const QString& path) {
    QProcess wrk;
    wrk.start("wrk",
              {"-t4", "-c64", "-d5s", QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)});
    wrk.waitForFinished(60000);
    const QString out = QString::fromUtf8(wrk.readAllStandardOutput());
    WrkResult r;
    const auto rps = QRegularExpression(R"(Requests/sec:\s+([0-9.]+))").match(out);
    if (rps.hasMatch()) r.requestsPerSecond = rps.captured(1).toDouble();
    r.failed = 0;
    const auto non2xx = QRegularExpression(R"(Non-2xx or 3xx responses:\s+(\d+))").match(out);
    if (non2xx.hasMatch()) r.failed += non2xx.captured(1).toLong();
    const auto errors =
        QRegularExpression(
            R"(Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+))")
            .match(out);
    if (errors.hasMatch())
        for (int i = 1; i <= 4; ++i) r.failed += errors.captured(i).toLong();
    if (!rps.hasMatch())
        std::fprintf(stderr, "wrk: %s\n", qPrintable(out + wrk.readAllStandardError()));
    return r;
}

int freePort() {
    qox::net::HttpServerOptions options;
    options.port = 0;
    options.bindAddress = "127.0.0.1";
    options.threads = 1;
    qox::net::HttpServer probe(
        options, [](const qox::net::HttpRequest&) { return qox::net::HttpResponse{}; });
    return probe.port();
}

WrkResult qoxResult, loadedResult, nginxResult;
int hungAtPeer = 0, slowStillOpen = 0;

// The server as START makes it, in a program folder of its own, listening on 127.0.0.1.
struct RunningServer {
    QTemporaryDir home;
    qox::server::WebServerControl control;
    explicit RunningServer(const QByteArray& settings) {
        qox::rtl::SetProgramFolder(home.path());
        QFile ini(home.filePath("QoxWebServer.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write("[Configurari]\nPort=0\n" + settings);
        ini.close();
        qox::server::SetLogSink({});  // no log: the main thread is busy waiting for wrk
        control.bindAddress = "127.0.0.1";
        control.portOverride = 0;
        control.Start();
    }
    ~RunningServer() {
        control.Stop();
        qox::rtl::SetProgramFolder({});
    }
};

// A socket connected to the server from one of this machine's loopback addresses.
int connectFrom(quint32 source, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(source);
    bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
    return fd;
}

bool stillOpen(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return poll(&p, 1, 0) == 0 || ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

void BM_TimestampUnderWrk(benchmark::State& state) {
    RunningServer server("");
    for (auto _ : state) qoxResult = runWrk(server.control.Port(), "/root/timestamp");
    state.counters["requests_per_second"] = qoxResult.requestsPerSecond;
    state.counters["failed"] = double(qoxResult.failed);
}
BENCHMARK(BM_TimestampUnderWrk)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TimestampUnderAttack(benchmark::State& state) {
    qox::test::SilentPeer anaf;
    RunningServer server("PlatitorTVAHosts=127.0.0.1\nCallTimeout=600\n");
    const int port = server.control.Port();
    // 40 VAT-payer queries to the silent host, from 127.0.0.3.
    std::vector<int> calls;
    const QByteArray body = "{\"URLAPI\":\"http://127.0.0.1:" + QByteArray::number(anaf.port()) +
                            "/\",\"CUIS\":[1]}";
    const QByteArray request = "POST /root/PlatitorTVA HTTP/1.1\r\nHost: a\r\nContent-Length: " +
                               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    for (int i = 0; i < 40; ++i) {
        calls.push_back(connectFrom(0x7F000003, port));
        ::send(calls.back(), request.constData(), size_t(request.size()), MSG_NOSIGNAL);
    }
    // 1,000 slow heads from 127.0.0.2, a header line a second.
    std::vector<int> slow;
    for (int i = 0; i < 1000; ++i) {
        slow.push_back(connectFrom(0x7F000002, port));
        ::send(slow.back(), "GET /root/timestamp HTTP/1.1\r\n", 31, MSG_NOSIGNAL);
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        while (!done) {
            for (int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL | MSG_DONTWAIT);
            for (int i = 0; i < 10 && !done; ++i) QThread::msleep(100);
        }
    });
    QThread::msleep(500);
    for (auto _ : state) loadedResult = runWrk(port, "/root/timestamp");
    done = true;
    trickle.join();
    hungAtPeer = anaf.connections();
    slowStillOpen = int(std::count_if(slow.begin(), slow.end(), stillOpen));
    for (int fd : slow) ::close(fd);
    for (int fd : calls) ::close(fd);
    state.counters["requests_per_second"] = loadedResult.requestsPerSecond;
    state.counters["failed"] = double(loadedResult.failed);
}
BENCHMARK(BM_TimestampUnderAttack)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NginxSameSizeFile(benchmark::State& state) {
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                             QFile::ExeGroup);
    QDir().mkpath(folder.filePath("html/root"));
    QDir().mkpath(folder.filePath("logs"));
    QFile stamp(folder.filePath("html/root/timestamp"));
    stamp.open(QIODevice::WriteOnly);
    stamp.write(QByteArray::number(QDateTime::currentSecsSinceEpoch()));
    stamp.close();
    const int port = freePort();
    QFile conf(folder.filePath("nginx.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(
        QStringLiteral(
            "worker_processes auto;\nerror_log %1/logs/error.log;\npid %1/nginx.pid;\n"
            "events { worker_connections 1024; }\n"
            "http { access_log off; default_type text/plain;\n"
            "  client_body_temp_path %1/tmp; proxy_temp_path %1/tmp; fastcgi_temp_path %1/tmp;\n"
            "  uwsgi_temp_path %1/tmp; scgi_temp_path %1/tmp;\n"
            "  server { listen 127.0.0.1:%2; root %1/html; } }\n")
            .arg(folder.path())
            .arg(port)
            .toUtf8());
    conf.close();
    QProcess nginx;
    nginx.start("nginx",
                {"-p", folder.path(), "-c", folder.filePath("nginx.conf"), "-g", "daemon off;"});
    nginx.waitForStarted();
    QThread::msleep(500);
    for (auto _ : state) nginxResult = runWrk(port, "/root/timestamp");
    nginx.terminate();
    nginx.waitForFinished(10000);
    state.counters["requests_per_second"] = nginxResult.requestsPerSecond;
    state.counters["failed"] = double(nginxResult.failed);
}
BENCHMARK(BM_NginxSameSizeFile)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return qox::bench::RunAndReport(argc, argv, [] {
        std::printf(
            "MaskSecrets: peak resident memory %ld MB with a 20 MB body and its masked copy (equal "
            "MB/s at 2 and 20 MB: linear)\n",
            peakKb / 1024);
        if (nginxResult.requestsPerSecond > 0)
            std::printf(
                "/root/timestamp ratio (qox req/s : nginx req/s) = %.0f : %.0f = %.2f (goal >= "
                "1.0); failed: %ld and %ld\n",
                qoxResult.requestsPerSecond, nginxResult.requestsPerSecond,
                qoxResult.requestsPerSecond / nginxResult.requestsPerSecond, qoxResult.failed,
                nginxResult.failed);
        if (qoxResult.requestsPerSecond > 0)
            std::printf(
                "/root/timestamp under attack (40 PlatitorTVA calls to a silent host, 1000 slow "
                "heads) : without = %.0f : %.0f = %.2f (goal >= 0.5); failed: %ld; calls that "
                "reached the silent host: %d; slow connections still open: %d\n",
                loadedResult.requestsPerSecond, qoxResult.requestsPerSecond,
                loadedResult.requestsPerSecond / qoxResult.requestsPerSecond, loadedResult.failed,
                hungAtPeer, slowStillOpen);
    });
}
