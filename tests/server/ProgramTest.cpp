// The QoxWebServer program as a process: its command line, its start-up check and its stop.
#include "ServerFixture.h"

#include "peers/SilentPeer.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <future>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int freePort() {
    qox::test::SilentPeer probe;
    return probe.port();
}

// Starts the headless program for `home` on a free port with these lines of [Configurari];
// returns the port.
int startOnFreePort(QProcess& server, const QTemporaryDir& home, const QByteArray& settings,
                    QByteArray& out) {
    const int port = freePort();
    writeFile(home.filePath("QoxWebServer.ini"),
              "[Configurari]\nPort=" + QByteArray::number(port) + "\n" + settings);
    qox::test::StartHeadless(server, home.path(), out);
    return port;
}

}  // namespace

TEST(Program, PostgresWithoutAnAddressEndsAtStartWithExitCodeZero) {
    QTemporaryDir home;
    const int port = freePort();
    writeFile(home.filePath("DBParams.ini"), "[DB]\nPOSTGRES=1\n");
    writeFile(home.filePath("QoxWebServer.ini"),
              QStringLiteral("[Configurari]\nPort=%1\n").arg(port).toUtf8());
    QProcess server;
    server.start(QStringLiteral(QOX_WEBSERVER_BIN), {"--headless", "--home", home.path()});
    ASSERT_TRUE(server.waitForFinished(20000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_TRUE(server.readAllStandardError().contains(
        "Nu ai setat in sectiunea [POSTGRESQL] valoare pentru SERVER_ADDR !"));
    EXPECT_FALSE(server.readAllStandardOutput().contains("active on port"));
    EXPECT_FALSE(QFile::exists(home.filePath("data/data.json")));  // no server was made
}

TEST(Program, SigtermEndsTheOutsideCallsThatHang) {
    QTemporaryDir home;
    qox::test::SilentPeer anaf;
    QProcess server;
    QByteArray out;
    const int port =
        startOnFreePort(server, home, "PlatitorTVAHosts=127.0.0.1\nCallTimeout=120\n", out);
    ASSERT_TRUE(out.contains("active on port")) << out.toStdString();
    auto pending = std::async(std::launch::async, [port, &anaf] {
        qox::net::HttpClientRequest request;
        request.url = QStringLiteral("http://127.0.0.1:%1/root/PlatitorTVA").arg(port);
        request.body = QStringLiteral(R"({"URLAPI":"http://127.0.0.1:%1/","CUIS":[1]})")
                           .arg(anaf.port())
                           .toUtf8();
        try {
            return qox::net::HttpSend(request).body;
        } catch (const qox::Error& e) {
            return e.message().toUtf8();
        }
    });
    QElapsedTimer clock;
    clock.start();
    while (anaf.connections() == 0 && clock.elapsed() < 20000) QThread::msleep(10);
    ASSERT_EQ(anaf.connections(), 1);
    clock.restart();
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(20000));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(server.exitCode(), 0);
    EXPECT_TRUE(pending.get().contains("Apelul a fost intrerupt: serverul se opreste"));
}

TEST(Program, BigBodiesLeaveABoundedLog) {
    QTemporaryDir home;
    QProcess server;
    QByteArray out;
    const int port = startOnFreePort(
        server, home, "FisierUpload=data/incarcat.bin\nLogFileMB=1\nLogFiles=2\n", out);
    ASSERT_TRUE(out.contains("active on port")) << out.toStdString();
    auto post = [&](const QByteArray& path, const QByteArray& body) {
        auto pending = std::async(std::launch::async, [&] {
            qox::net::HttpClientRequest request;
            request.url = QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
            request.body = body;
            return qox::net::HttpSend(request).status;
        });
        while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            if (server.waitForReadyRead(10)) out += server.readAllStandardOutput();
        return pending.get();
    };
    // Uploads of 2 MB: each is logged as its first bytes and its length.
    const QByteArray upload = "{\"file\":\"" + QByteArray(2 << 20, 'A') + "\"}";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(post("/root/UploadFile", upload), 200);
    EXPECT_LT(out.size(), 100 << 10);
    // Members just short enough to be logged whole: the file rotates, two files are kept.
    QByteArray wide = "{";
    for (int i = 0; i < 200; ++i)
        wide += "\"m" + QByteArray::number(i) + "\":\"" + QByteArray(4000, 'x') + "\",";
    wide += "\"Telefon\":\"0722\"}";
    for (int i = 0; i < 8; ++i) EXPECT_EQ(post("/root/SendSMS_Advert", wide), 200);
    server.terminate();
    ASSERT_TRUE(server.waitForFinished(20000));
    out += server.readAllStandardOutput();
    EXPECT_GT(out.size(), 8 * 200 * 4000);  // standard output has every line
    const QFileInfoList files = QDir(home.filePath("log")).entryInfoList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].fileName(), "QoxWebServer.log");
    EXPECT_EQ(files[1].fileName(), "QoxWebServer.log.1");
    for (const QFileInfo& file : files)
        EXPECT_LE(file.size(), 1 << 20) << file.fileName().toStdString();
}

TEST(Program, HelpAndVersionPrintAndExit) {
    struct Case {
        const char* argument;
        const char* printed;
    };
    const Case cases[] = {{"--help", "Usage: QoxWebServer"},
                          {"-h", "Usage: QoxWebServer"},
                          {"--version", "QoxWebServer 26.112\n"}};
    for (const Case& c : cases) {
        QProcess program;
        program.start(QStringLiteral(QOX_WEBSERVER_BIN), {c.argument});
        ASSERT_TRUE(program.waitForFinished(10000)) << c.argument;  // never starts a server
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.printed)) << c.argument;
    }
}
