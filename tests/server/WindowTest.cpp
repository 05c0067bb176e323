#include "peers/HttpFake.h"
#include "platform/net/HttpClient.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/ServerSettings.h"
#include "server/ServerWindow.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using qox::server::TEMain;

namespace {

struct WindowFixture : ::testing::Test {
    QTemporaryDir home;
    QStringList messages;
    void SetUp() override { qox::rtl::SetProgramFolder(home.path()); }
    void TearDown() override { qox::rtl::SetProgramFolder({}); }
    void WriteIni(const QString& lines) {
        QFile ini(home.filePath("QoxWebServer.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Configurari]\n" + lines).toUtf8());
    }
    std::unique_ptr<TEMain> Show() {
        auto window = std::make_unique<TEMain>();
        window->ShowMessage = [this](const QString& text) { messages << text; };
        window->Control().bindAddress = "127.0.0.1";
        window->show();
        return window;
    }
    static int FreePort() {
        qox::test::HttpFake probe;
        return probe.port();
    }
};

}  // namespace

TEST_F(WindowFixture, SettingsShownWhenTheFileExists) {
    {
        auto window = Show();
        EXPECT_TRUE(window->PostgresShown());
        EXPECT_TRUE(window->OracleShown());
        EXPECT_EQ(window->StateText(), "WebServer : inactive...");
    }
    WriteIni("Postgres=1\nMaxNumarMail=abc\n");
    auto window = Show();
    EXPECT_TRUE(window->PostgresShown());
    EXPECT_FALSE(window->OracleShown());
    EXPECT_EQ(window->ParamText(), "DelaySendMail=1\nMaxNumarMail =0");
}

TEST_F(WindowFixture, StartAndStop) {
    const int port = FreePort();
    WriteIni(QStringLiteral("Port=%1\n").arg(port));
    auto window = Show();
    window->SetServerActiv(true);
    EXPECT_TRUE(window->ServerActiv());
    EXPECT_EQ(window->StartCaption(), "STOP");
    EXPECT_EQ(window->StateText(),
              QStringLiteral("WebServer v26.112: active on port %1").arg(port));
    EXPECT_EQ(qox::server::ServerPortText(), QString::number(port));

    // The remote test of an address without a port uses the port of the last start.
    window->SetRemoteText("  127.0.0.1 ");
    window->BTestRemoteClick();
    EXPECT_EQ(messages.last(),
              QStringLiteral("WebServer-ul de pe 127.0.0.1:%1 este pornit si asculta.").arg(port));
    EXPECT_TRUE(
        window->LogText().endsWith(QStringLiteral(" - OK: 127.0.0.1:%1 asculta.").arg(port)));

    window->SetServerActiv(false);
    EXPECT_EQ(window->StartCaption(), "START");
    EXPECT_EQ(window->StateText(), "WebServer v26.112: inactive...");
    EXPECT_TRUE(QFile::exists(home.filePath("data/data.json")));
    qox::net::HttpClientRequest request;
    request.method = "GET";
    request.url = QStringLiteral("http://127.0.0.1:%1/root/timestamp").arg(port);
    EXPECT_THROW(qox::net::HttpSend(request), qox::Error);
}

TEST_F(WindowFixture, StartOnATakenPortStaysInactive) {
    qox::test::HttpFake taken;
    WriteIni(QStringLiteral("Port=%1\n").arg(taken.port()));
    auto window = Show();
    window->SetServerActiv(true);
    EXPECT_FALSE(window->ServerActiv());
    EXPECT_EQ(window->StartCaption(), "START");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Nu pot porni serverul HTTP pe portul %1").arg(taken.port())));
}

TEST_F(WindowFixture, RemoteTestFailures) {
    qox::test::HttpFake notFound([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{404, "text/plain", "no"};
    });
    qox::test::HttpFake notDigits([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "text/plain", "12a"};
    });
    const int closed = FreePort();
    struct Case {
        QString typed;
        QString message;
    };
    const Case cases[] = {
        {":8085", "Atentie: Completati IP-ul si portul WebServer-ului (ex: 192.168.1.10:8085)."},
        {"127.0.0.1:",
         "Atentie: Completati IP-ul si portul WebServer-ului (ex: 192.168.1.10:8085)."},
        {QStringLiteral("127.0.0.1:%1").arg(notFound.port()),
         QStringLiteral(
             "Atentie: A raspuns ceva pe 127.0.0.1:%1 dar nu pare un WebServer Qox (status 404).")
             .arg(notFound.port())},
        {QStringLiteral("127.0.0.1:%1").arg(notDigits.port()),
         QStringLiteral(
             "Atentie: A raspuns ceva pe 127.0.0.1:%1 dar nu pare un WebServer Qox (status 200).")
             .arg(notDigits.port())},
        {QStringLiteral("127.0.0.1:%1").arg(closed),
         QStringLiteral("Atentie: WebServer-ul de pe 127.0.0.1:%1 nu raspunde.\r\r").arg(closed)},
    };
    auto window = Show();
    for (const Case& c : cases) {
        window->SetRemoteText(c.typed);
        window->BTestRemoteClick();
        EXPECT_TRUE(messages.last().startsWith(c.message)) << messages.last().toStdString();
        EXPECT_TRUE(window->LogText().split('\n').last().contains(" - ESEC: "))
            << c.typed.toStdString();
    }
}
