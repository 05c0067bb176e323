// The SMS client posts to the server's own SMS methods: the bodies of the four channels, and
// the answers of the real QoxWebServer started here with an SMS provider's fake behind it.
#include "peers/HttpFake.h"
#include "ToolsFixture.h"
#include "framework/tools/clients/SmsViaServer.h"
#include "platform/rtl/ProgramFolder.h"
#include "server/ServerLog.h"
#include "server/WebServerControl.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <nlohmann/json.hpp>

using namespace qox;
using Json = nlohmann::ordered_json;

class SmsClient : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        SetConst("IPWebServiceSMS", "127.0.0.1");
        SetConst("OrangeAuthKey", "ok-key");
        SetConst("OrangeUserName", "ou");
        SetConst("AdvertAuthKey", "Bearer adv");
        SetConst("NotificaAuthKey", "nk");
        SetConst("NotificaAPISecret", "ns");
        SetConst("SMT_CT_UserName", "cu");
        SetConst("SMT_CT_Secret", "cs");
        SetConst("SMT_CT_Server", "127.0.0.1:1");
    }
    void TearDown() override {
        control.Stop();
        server::SetLogSink({});
        rtl::SetProgramFolder({});
        ToolsFixture::TearDown();
    }
    void StartServer(const QString& settings) {
        rtl::SetProgramFolder(home.path());
        QFile ini(home.filePath("QoxWebServer.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Configurari]\nPort=0\nPostgres=1\n" + settings).toUtf8());
        ini.close();
        server::SetLogSink([](const QString&) {});
        control.bindAddress = "127.0.0.1";
        control.portOverride = 0;
        control.Start();
        SetConst("PortWebServiceSMS", QString::number(control.Port()));
    }
    // The client blocks its thread; the main thread keeps running the server's log lines.
    bool Send(const QString& telefon, const QString& mesaj, QString& erori) {
        auto pending = std::async(std::launch::async, [&] {
            return tools::SendSMSViaServer(telefon, mesaj, erori);
        });
        while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return pending.get();
    }

    QTemporaryDir home;
    server::WebServerControl control;
};

TEST_F(SmsClient, ChannelBodiesInOrder) {
    SetConst("ProviderSMS", "1");
    struct Case {
        int provider;
        const char* telefon;
        const char* body;
    };
    const Case cases[] = {
        {1, "0722000111",
         R"({"Telefon":"0722000111","Mesaj":"m","AuthKey":"ok-key","UserName":"ou","Sender":"9093"})"},
        {2, "0722000111", R"({"Telefon":"0722000111","Mesaj":"m","AuthKey":"Bearer adv"})"},
        {3, "0722000111", R"({"Telefon":"40722000111","Mesaj":"m","API_Key":"nk","API_Secret":"ns"})"},
        {3, "40722", R"({"Telefon":"40722","Mesaj":"m","API_Key":"nk","API_Secret":"ns"})"},
        {4, "0722", R"({"Telefon":"0722","Mesaj":"m","UserName":"cu","Secret":"cs","ServerTCP":"127.0.0.1:1"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::CorpCerereSMS(c.provider, c.telefon, "m").toStdString(), c.body)
            << c.provider;
    EXPECT_EQ(tools::CaleCanalSMS(4), "/root/QoxServer/SendSMS_CentralaTelefonica/");
    EXPECT_EQ(tools::CaleCanalSMS(5), "");
}

TEST_F(SmsClient, PostsWhatThePartSaysToTheServerAddress) {
    // A plain peer in the server's place shows the request as it leaves the client.
    test::HttpFake peer([](const test::FakeRequest&) {
        return test::FakeAnswer{200, "application/json", R"({"result":"ok"})"};
    });
    SetConst("PortWebServiceSMS", QString::number(peer.port()));
    SetConst("ProviderSMS", "3");
    QString erori = "inainte";
    EXPECT_TRUE(tools::SendSMSViaServer("0722", "text", erori));
    EXPECT_EQ(erori, "inainte");
    const auto seen = peer.requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/root/QoxServer/SendSMS_Notifica/");
    EXPECT_EQ(seen.header("accept"), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    EXPECT_EQ(seen.header("accept-charset"), "UTF-8, *;q=0.8");
    EXPECT_EQ(seen.header("content-type"), "application/json");
    EXPECT_EQ(seen.body, R"({"Telefon":"40722","Mesaj":"text","API_Key":"nk","API_Secret":"ns"})");

    // Errors of the answer: each JSON text followed by ";"; none without "erori".
    peer.setResponder([](const test::FakeRequest&) {
        return test::FakeAnswer{200, "application/json",
                                R"({"result":"error","erori":["unu","doi"]})"};
    });
    erori = "x";
    EXPECT_FALSE(tools::SendSMSViaServer("0722", "text", erori));
    EXPECT_EQ(erori, R"(x"unu";"doi";)");
    peer.setResponder([](const test::FakeRequest&) {
        return test::FakeAnswer{200, "application/json", R"({"result":"OK"})"};
    });
    erori = "";
    EXPECT_FALSE(tools::SendSMSViaServer("0722", "text", erori));
    EXPECT_EQ(erori, "");
}

TEST_F(SmsClient, NoHostOrPortSendsNothing) {
    test::HttpFake peer;
    SetConst("PortWebServiceSMS", "");
    SetConst("ProviderSMS", "2");
    QString erori = "neatins";
    EXPECT_FALSE(tools::SendSMSViaServer("0722", "m", erori));
    EXPECT_EQ(erori, "neatins");
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(SmsClient, RealServerWithTheAdvertProviderBehindIt) {
    test::HttpFake provider([](const test::FakeRequest&) {
        return test::FakeAnswer{200, "application/json", R"({"successMessage":"trimis"})"};
    });
    StartServer("UrlAdvert=" + provider.url() + "\n");
    SetConst("ProviderSMS", "2");
    QString erori;
    EXPECT_TRUE(Send("0722000111", "Comanda a plecat", erori));
    EXPECT_EQ(erori, "");
    const auto sent = provider.requests().at(0);
    EXPECT_EQ(sent.header("authorization"), "Bearer adv");
    EXPECT_EQ(Json::parse(sent.body.toStdString())["phone"], "0722000111");

    provider.setResponder([](const test::FakeRequest&) {
        return test::FakeAnswer{400, "application/json", R"({"errorMessage":"cheie invalida"})"};
    });
    erori = "";
    EXPECT_FALSE(Send("0722000111", "m", erori));
    EXPECT_EQ(erori, "\"cheie invalida\";");
}

TEST_F(SmsClient, UnreachableServerGivesTheTransportError) {
    SetConst("PortWebServiceSMS", "1");  // nothing listens there
    SetConst("ProviderSMS", "2");
    QString erori = "vechi";
    EXPECT_FALSE(tools::SendSMSViaServer("0722", "m", erori));
    EXPECT_NE(erori, "vechi");
    EXPECT_FALSE(erori.isEmpty());
    EXPECT_FALSE(erori.contains('\n'));
    SetConst("ProviderSMS", "9");
    erori = "vechi";
    EXPECT_FALSE(tools::SendSMSViaServer("0722", "m", erori));
    EXPECT_EQ(erori, "Adresa cererii lipseste");
}
