// Speed of the server, measured in one run:
//  - MaskSecrets on request bodies of 2 MB and 20 MB: megabytes per second for each (equal
//    rates mean linear time) and the growth of the peak memory while masking the 20 MB body.
//  - /root/timestamp of the REST server under wrk (64 connections), against nginx serving a
//    file of the same size on the same machine: requests per second of both, their ratio (goal
//    at least 0.5) and the failed requests (goal 0).
// Run through scripts/bench.sh (wrk and nginx come from scripts/bench-deps.txt).
#include "../common/BenchReport.h"
#include "platform/net/HttpServer.h"
#include "server/MaskSecrets.h"
#include "server/ORMServer.h"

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

WrkResult qoxResult, nginxResult;

void BM_TimestampUnderWrk(benchmark::State& state) {
    QTemporaryDir folder;
    qox::server::TORMServer orm(folder.filePath("data"), "root");
    qox::net::HttpServerOptions options;
    options.port = 0;
    options.bindAddress = "127.0.0.1";
    options.threads = 32;
    qox::net::HttpServer http(options,
                              [&orm](const qox::net::HttpRequest& r) { return orm.Handle(r); });
    for (auto _ : state) qoxResult = runWrk(http.port(), "/root/timestamp");
    state.counters["requests_per_second"] = qoxResult.requestsPerSecond;
    state.counters["failed"] = double(qoxResult.failed);
}
BENCHMARK(BM_TimestampUnderWrk)->Iterations(1)->Unit(benchmark::kMillisecond);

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
                "0.5); failed: %ld and %ld\n",
                qoxResult.requestsPerSecond, nginxResult.requestsPerSecond,
                qoxResult.requestsPerSecond / nginxResult.requestsPerSecond, qoxResult.failed,
                nginxResult.failed);
    });
}
