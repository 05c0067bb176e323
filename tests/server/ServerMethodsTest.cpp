#include "ServerFixture.h"

#include "peers/FakeExchange.h"
#include "peers/HttpFake.h"
#include "peers/SmtpSink.h"
#include "server/SendSMS.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QUrlQuery>
#include <atomic>
#include <memory>
#include <pugixml.hpp>
#include <thread>
#include "platform/rtl/Exceptions.h"

using qox::test::ServerFixture;
using Json = nlohmann::json;

TEST_F(ServerFixture, PathsAreMatchedWithoutCase) {
    StartServer();
    for (const char* path : {"/root/SendMail", "/root/QoxServer/SendMail/",
                             "/ROOT/QOXSERVER/SENDMAIL/", "/root/qoxserver/sendmail?x=1"}) {
        const Json answer = PostJson(path, "{}");
        EXPECT_EQ(answer["erori"].size(), 8u) << path;
    }
    const auto stamp = Call("GET", "/root/timestamp", {});
    EXPECT_EQ(stamp.status, 200);
    EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(QString::fromUtf8(stamp.body)).hasMatch());
    for (const char* path : {"/", "/other/SendMail", "/root/Nope", "/root/a/SendMail"})
        EXPECT_EQ(Post(path, "{}").status, 400) << path;
    // The store of the data folder.
    EXPECT_TRUE(QDir(home.filePath("data/blob")).exists());
    EXPECT_TRUE(QDir(home.filePath("log")).exists());
    QFile data(home.filePath("data/data.json"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const Json store = Json::parse(data.readAll().toStdString());
    EXPECT_EQ(store["QoxKind"][0]["Name"], "PostIt");
    EXPECT_EQ(store["QoxKind"][1]["Name"], "Todo");
}

TEST_F(ServerFixture, SendMailChecksInOrder) {
    StartServer();
    struct Case {
        const char* body;
        Json erori;
    };
    const Case cases[] = {
        {"{}",
         Errors({"Nu ai trimis parametrul \"ServerMail\" ", "Nu ai trimis parametrul \"Port\" ",
                 "Nu ai trimis parametrul \"FromAddress\" ",
                 "Nu ai trimis parametrul \"ToAddress\" ", "Nu ai trimis parametrul \"Subject\" ",
                 "Nu ai trimis parametrul \"UserName\" ", "Nu ai trimis parametrul \"Password\" ",
                 "Nu ai trimis parametrul \"Message\" "})},
        {"not json", Errors({"Structura pachetului este invalida"})},
        {"", Errors({"Structura pachetului este invalida"})},
        {R"({"ServerMail":"h","Port":"abc","FromAddress":"a@b","ToAddress":"c@d","Subject":"s","UserName":"u","Password":"p","Message":"m"})",
         Errors({"Parametrul \"Port\" este eronat"})},
    };
    for (const Case& c : cases) {
        const Json answer = PostJson("/root/SendMail", c.body);
        EXPECT_EQ(answer["result"], "error") << c.body;
        EXPECT_EQ(answer["erori"], c.erori) << c.body;
    }
}

TEST_F(ServerFixture, SendMailDeliversToTheSmtpServer) {
    StartServer();
    qox::test::SmtpSink sink;
    sink.acceptedPassword = "pa ss";
    QDir(home.path()).mkpath("Attachments");
    QFile attachment(home.filePath("Attachments/raport.txt"));
    ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
    attachment.write("continut");
    attachment.close();
    Json request = {
        {"ServerMail", "127.0.0.1"},
        {"Port", sink.port()},
        {"FromAddress", "vanzari@firma.ro"},
        {"ToAddress", " ana@x.ro ;; bob@y.ro\t;"},
        {"Subject", "Raport lunar"},
        {"UserName", "user1"},
        {"Password", QByteArray("pa ss").toBase64().toStdString()},
        {"PasswordEncrypted", "d"},
        {"AuthType", 1},
        {"Message", "<b>Salut</b>"},
        {"Attachment", (";" + home.filePath("Attachments/raport.txt")).toStdString()}};
    Json answer = PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()));
    EXPECT_EQ(answer, Json::parse(R"({"result":"ok","erori":[]})"));
    auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.recipients, QStringList({"ana@x.ro", "bob@y.ro"}));
    EXPECT_EQ(mail.mailFrom, "vanzari@firma.ro");
    EXPECT_EQ(mail.mechanism, "LOGIN");
    EXPECT_EQ(mail.user, "user1");
    EXPECT_EQ(mail.password, "pa ss");
    const QString data = QString::fromUtf8(mail.data);
    EXPECT_TRUE(data.contains("X-Mailer: qox\r\n"));
    EXPECT_TRUE(
        QRegularExpression("Message-ID: <[0-9a-f-]{36}@firma\\.ro>\r\n").match(data).hasMatch())
        << data.toStdString();
    EXPECT_TRUE(data.contains("Content-Type: multipart/mixed; type=\"text/html\""));
    EXPECT_TRUE(data.contains("Content-Type: text/html; charset=utf-8; format=flowed"));
    EXPECT_TRUE(data.contains("<b>Salut</b><br>"));
    EXPECT_TRUE(data.contains("filename=\"raport.txt\""));
    EXPECT_TRUE(data.contains(QByteArray("continut").toBase64()));
    // The log holds the masked request and the answer.
    EXPECT_TRUE(log.contains("{\"result\":\"ok\",\"erori\":[]}"));
    EXPECT_FALSE(log.join('\n').contains(QByteArray("pa ss").toBase64()));

    // Deliberately unlike the silent skip of a missing file: the request fails, nothing is sent.
    request["Attachment"] = home.filePath("Attachments/lipsa.pdf").toStdString();
    EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["result"],
              "error");
    EXPECT_EQ(sink.mails().size(), 1u);
    request.erase("Attachment");

    // No recipient at all, a refused login and a server that is not there.
    request["ToAddress"] = " ; ";
    EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["erori"],
              Errors({"Mesajul nu are niciun destinatar (\"ToAddress\")"}));
    request["ToAddress"] = "ana@x.ro";
    request["PasswordEncrypted"] = "N";
    answer = PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()));
    EXPECT_EQ(answer["erori"], Errors({"5.7.8 Authentication credentials invalid"}));
    int closedPort;
    {
        qox::test::SmtpSink closed;
        closedPort = closed.port();
    }
    request["Port"] = std::to_string(closedPort);
    answer = PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()));
    ASSERT_EQ(answer["erori"].size(), 1u);
    EXPECT_TRUE(QString::fromStdString(answer["erori"][0])
                    .startsWith("Eroare la conectare server mail : "));
    EXPECT_TRUE(log.filter("Connect Err :Eroare la conectare server mail : ").size() == 1);
}

TEST_F(ServerFixture, SendMailOverTls) {
    using Tls = qox::test::SmtpSink::Tls;
    struct Case {
        int useTls;
        Tls offered;
        bool trusted;         // the sink's certificate is in the server's MailCAFile
        const char* refusal;  // in the error after "Eroare la conectare server mail : "; null: sent
    };
    const std::vector<Case> cases = {
        {1, Tls::StartTls, true, nullptr},
        {2, Tls::Implicit, true, nullptr},
        {3, Tls::StartTls, true, nullptr},
        {1, Tls::None, true, nullptr},  // STARTTLS not offered: the mail goes in clear
        {0, Tls::StartTls, true, nullptr},
        {3, Tls::None, true, "STARTTLS"},
        {1, Tls::StartTls, false, "certificate"},
        {2, Tls::Implicit, false, "certificate"},
        {3, Tls::StartTls, false, "certificate"},
    };
    std::vector<std::unique_ptr<qox::test::SmtpSink>> sinks;
    QByteArray trustedPem;
    for (const Case& c : cases) {
        sinks.push_back(std::make_unique<qox::test::SmtpSink>(c.offered));
        sinks.back()->acceptedPassword = "secret";
        QFile pem(sinks.back()->certificateFile());
        if (c.trusted && c.offered != Tls::None && pem.open(QIODevice::ReadOnly))
            trustedPem += pem.readAll();
    }
    QFile bundle(home.filePath("mail-ca.pem"));
    ASSERT_TRUE(bundle.open(QIODevice::WriteOnly));
    bundle.write(trustedPem);
    bundle.close();
    StartServer("MailCAFile=" + bundle.fileName() + "\n");
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Json request = {
            {"ServerMail", "127.0.0.1"}, {"Port", sinks[i]->port()}, {"FromAddress", "a@firma.ro"},
            {"ToAddress", "b@x.ro"},     {"Subject", "S"},           {"UserName", "user1"},
            {"Password", "secret"},      {"Message", "M"},           {"AuthType", 1},
            {"UseTLS", c.useTls}};
        const Json answer = PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()));
        const auto mails = sinks[i]->mails();
        if (!c.refusal) {
            EXPECT_EQ(answer, Json::parse(R"({"result":"ok","erori":[]})")) << i;
            ASSERT_EQ(mails.size(), 1u) << i;
            EXPECT_EQ(mails[0].tls, c.offered != Tls::None && c.useTls != 0 ? "TLSv1.3" : "") << i;
            EXPECT_EQ(mails[0].mechanism, "LOGIN") << i;
            EXPECT_EQ(mails[0].password, "secret") << i;
            continue;
        }
        EXPECT_TRUE(mails.empty()) << i;
        ASSERT_EQ(answer["erori"].size(), 1u) << i;
        const QString error = QString::fromStdString(answer["erori"][0]);
        EXPECT_TRUE(error.startsWith("Eroare la conectare server mail : ")) << i;
        EXPECT_TRUE(error.contains(c.refusal, Qt::CaseInsensitive)) << i << error.toStdString();
    }
}

TEST_F(ServerFixture, SendMailWithOAuth2Token) {
    qox::test::SmtpSink sink(qox::test::SmtpSink::Tls::Implicit);
    StartServer("MailCAFile=" + sink.certificateFile() + "\nOAuth2Hosts=127.0.0.1\n");
    qox::test::HttpFake tokens([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json",
                                     R"({"access_token":"AT-1","token_type":"Bearer"})"};
    });
    Json request = MailRequest(sink.port(), "m");
    request.update({{"AuthType", 2},
                    {"UseTLS", 2},
                    {"OAuth2", 1},
                    {"ClientID", "cid"},
                    {"ClientSecret", "cs"},
                    {"RefreshToken", "rt"},
                    {"AccessTokenEndpoint", (tokens.url() + "/token").toStdString()}});
    EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["result"],
              "ok");
    const auto tokenRequests = tokens.requests();
    ASSERT_EQ(tokenRequests.size(), 1u);
    const QUrlQuery form(QString::fromUtf8(tokenRequests[0].body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "refresh_token");
    EXPECT_EQ(form.queryItemValue("refresh_token"), "rt");
    EXPECT_EQ(form.queryItemValue("client_id"), "cid");
    EXPECT_EQ(form.queryItemValue("client_secret"), "cs");
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_EQ(sink.mails()[0].mechanism, "XOAUTH2");
    EXPECT_EQ(sink.mails()[0].tls, "TLSv1.2");  // the token step holds TLS to version 1.2
    EXPECT_EQ(sink.mails()[0].xoauth2, QByteArray("user=a@firma.ro\x01"
                                                  "auth=Bearer AT-1\x01\x01"));

    request["ClientID"] = "";
    const Json answer = PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()));
    EXPECT_EQ(answer["erori"], Errors({"Eroare la obtinere AccessToken \r\rAn ClientID is needed "
                                       "before a token can be requested"}));
    EXPECT_EQ(sink.mails().size(), 1u);
}

TEST_F(ServerFixture, SmsMethodsListMissingMembersInOrder) {
    StartServer();
    struct Case {
        const char* path;
        Json erori;
    };
    const Case cases[] = {
        {"/root/QoxServer/SendSMS_Orange/",
         Errors({"Nu ai trimis parametrul \"UserName\" ", "Nu ai trimis parametrul \"Sender\" ",
                 "Nu ai trimis parametrul \"Telefon\" ", "Nu ai trimis parametrul \"AuthKey\" ",
                 "Nu ai trimis parametrul \"Mesaj\" "})},
        {"/root/SendSMS_Advert",
         Errors({"Nu ai trimis parametrul \"Telefon\" ", "Nu ai trimis parametrul \"AuthKey\" ",
                 "Nu ai trimis parametrul \"Mesaj\" "})},
        {"/root/SendSMS_Notifica",
         Errors({"Nu ai trimis parametrul \"Telefon\" ", "Nu ai trimis parametrul \"API_Key\" ",
                 "Nu ai trimis parametrul \"API_Secret\" ", "Nu ai trimis parametrul \"Mesaj\" "})},
        {"/root/SendSMS_CentralaTelefonica",
         Errors({"Nu ai trimis parametrul \"Telefon\" ", "Nu ai trimis parametrul \"ServerTCP\" ",
                 "Nu ai trimis parametrul \"UserName\" ", "Nu ai trimis parametrul \"Secret\" ",
                 "Nu ai trimis parametrul \"Mesaj\" "})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PostJson(c.path, "{}")["erori"], c.erori) << c.path;
        EXPECT_EQ(PostJson(c.path, "[")["erori"], Errors({"Structura pachetului este invalida"}))
            << c.path;
    }
    // No provider address: a clear error.
    EXPECT_EQ(
        PostJson("/root/SendSMS_Advert", R"({"Telefon":"1","AuthKey":"k","Mesaj":"m"})")["erori"],
        Errors({"Adresa serviciului Advert nu este setata (UrlAdvert in QoxWebServer.ini)"}));
}

TEST_F(ServerFixture, NotificaRequestAndAnswers) {
    qox::test::HttpFake provider;
    StartServer("UrlNotifica=" + provider.url() + "\nNotificaTimestamp=1700000000\n");
    const QString message(200, QChar('x'));
    struct Case {
        QByteArray answerBody;
        int status;
        Json expected;
    };
    const Case cases[] = {
        {R"({"status":{"error_msg":"ok"}})", 200, Json::parse(R"({"result":"ok","erori":[]})")},
        {R"({"status":{"error_msg":"OK"}})", 200,
         Json::parse(R"({"result":"error","erori":["OK"]})")},
        {R"({"other":1})", 200,
         Json::parse(R"({"result":"error","erori":["Raspuns 127.0.0.1 fara \"status\""]})")},
        {R"(<html>)", 200,
         Json::parse(R"({"result":"error","erori":["Raspuns 127.0.0.1 invalid"]})")},
        {R"({})", 503,
         Json::parse(R"({"result":"error","erori":["127.0.0.1 HTTP 503 Service Unavailable"]})")},
    };
    for (const Case& c : cases) {
        provider.setResponder([&](const qox::test::FakeRequest&) {
            return qox::test::FakeAnswer{c.status, "application/json", c.answerBody};
        });
        const Json body = {{"Telefon", "0722000111"},
                           {"API_Key", "k&1"},
                           {"API_Secret", "sec"},
                           {"Mesaj", message.toStdString()}};
        EXPECT_EQ(PostJson("/root/SendSMS_Notifica", QByteArray::fromStdString(body.dump())),
                  c.expected)
            << c.answerBody.toStdString();
    }
    const auto seen = provider.requests().back();
    EXPECT_EQ(seen.path, "/_apis/_u.php?_slng=ro&method=send_sms&_ak=k%261");
    const QString data = QUrlQuery(QString::fromUtf8(seen.body).replace('+', ' '))
                             .queryItemValue("data", QUrl::FullyDecoded);
    const QString sent160(160, QChar('x'));
    const QString checksum = QString::fromLatin1(
        QCryptographicHash::hash(
            ("40722000111:Qox:" + sent160 + ":send_sms:sec:1700000000").toUtf8(),
            QCryptographicHash::Md5)
            .toHex());
    EXPECT_EQ(data,
              "{\"request\":{\"output_format\":\"json\", \"timestamp\":\"1700000000\", "
              "\"method\":\"send_sms\", \"checksum\":\"" +
                  checksum +
                  "\"}, \"params\":{\"smsto\":\"40722000111\", \"smsfrom\":\"Qox\", \"smsmsg\":\"" +
                  sent160 + "\"}}");
    // The secret never reaches the log.
    EXPECT_FALSE(log.join('\n').contains("sec\""));
}

TEST_F(ServerFixture, AdvertRequestAndAnswers) {
    qox::test::HttpFake provider;
    StartServer("UrlAdvert=" + provider.url() + "\nPrinDispozitiv=d\n");
    struct Case {
        QByteArray answerBody;
        Json erori;
    };
    const Case cases[] = {
        {R"({"successMessage":"trimis"})", Json::array()},
        {R"({"successMessage":"","errors":{"phone":"numar gresit","shortTextMessage":"prea lung"}})",
         Errors({"numar gresit prea lung"})},
        {R"({"errorMessage":"cheie invalida"})", Errors({"cheie invalida"})},
        {R"({})", Errors({"Bad request"})},
        {R"(Bad Gateway)", Errors({"Bad request"})},
    };
    for (const Case& c : cases) {
        provider.setResponder([&](const qox::test::FakeRequest&) {
            return qox::test::FakeAnswer{400, "application/json", c.answerBody};
        });
        const Json answer =
            PostJson("/root/SendSMS_Advert",
                     R"({"Telefon":"0722","AuthKey":"Bearer xyz","Mesaj":"linia 1\r\nlinia 2"})");
        EXPECT_EQ(answer["erori"], c.erori) << c.answerBody.toStdString();
    }
    const auto seen = provider.requests().back();
    EXPECT_EQ(seen.path, "/api/sms");
    EXPECT_EQ(seen.header("authorization"), "Bearer xyz");
    EXPECT_EQ(seen.header("content-type"), "application/json");
    const Json body = Json::parse(seen.body.toStdString());
    EXPECT_EQ(
        body,
        Json::parse(
            R"({"phone":"0722","shortTextMessage":"linia 1\\\\nlinia 2","sendAsShort":"false"})"));
}

TEST_F(ServerFixture, OrangeSoapCallsAndFault) {
    qox::test::HttpFake provider;
    StartServer("UrlOrange=" + provider.url() + "\n");
    const QByteArray okEnvelope =
        R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><r>1</r></SOAP-ENV:Body></SOAP-ENV:Envelope>)";
    provider.setResponder([&](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "text/xml", okEnvelope};
    });
    const QByteArray body =
        R"({"UserName":"cont","Sender":"FIRMA","Telefon":"0722","AuthKey":"ak","Mesaj":"Plata <ok> & gata"})";
    EXPECT_EQ(PostJson("/root/QoxServer/SendSMS_Orange/", body)["result"], "ok");
    auto requests = provider.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/wsi/service.php");
    EXPECT_EQ(requests[0].header("soapaction"),
              "\"http://schemas.xmlsoap.org/soap/envelope/#SMSService#sendSmsAuthKey\"");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(requests[0].body.constData(), size_t(requests[0].body.size())));
    const pugi::xml_node call = doc.select_node("//*[local-name()='sendSmsAuthKey']").node();
    ASSERT_TRUE(call);
    EXPECT_EQ(QString(call.attribute("xmlns:NS1").value()), provider.url() + "/wsi/service.php");
    QStringList parts, values;
    for (pugi::xml_node part : call.children()) {
        parts << part.name();
        values << QString::fromUtf8(part.text().get());
    }
    EXPECT_EQ(parts, QStringList({"username", "authKey", "sender", "recipient", "message",
                                  "scheduleDate", "validity", "callbackUrl"}));
    EXPECT_EQ(values.mid(0, 5), QStringList({"cont", "ak", "FIRMA", "0722", "Plata <ok> & gata"}));
    EXPECT_EQ(values[6], "0");
    EXPECT_TRUE(doc.select_node(
        "//*[local-name()='sendSmsAuthKey']/scheduleDate[@xsi:type='xsd:dateTime']"));
    EXPECT_EQ(requests[1].header("soapaction"),
              "\"http://schemas.xmlsoap.org/soap/envelope/#SMSService#closeSession\"");

    provider.setResponder([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{
            500, "text/xml",
            R"(<?xml version="1.0"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"><SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Cheie de autorizare invalida</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>)"};
    });
    EXPECT_EQ(PostJson("/root/SendSMS_Orange", body)["erori"],
              Errors({"Cheie de autorizare invalida"}));
    EXPECT_EQ(provider.requests().size(), 4u);  // closeSession still called
}

TEST_F(ServerFixture, ExchangeDialogues) {
    StartServer();
    qox::test::FakeExchange exchange;
    const auto body = [&](const char* server) {
        return QByteArray::fromStdString(Json{
            {"Telefon", "0722 111\r\n"},
            {"ServerTCP", server},
            {"UserName", "admin"},
            {"Secret", "s3"},
            {"Mesaj", "Plata \"gata\" 100%"}}.dump());
    };
    const std::string address = "127.0.0.1:" + std::to_string(exchange.port());
    EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", body(address.c_str()))["result"], "ok");
    const auto blocks = exchange.blocks();
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0], "Action: Login\nUsername: admin\nSecret: s3");
    EXPECT_EQ(blocks[1],
              "Action: smscommand\ncommand: gsm send sms 2 0722111 \"Plata+%22gata%22+100%25\" ");
    EXPECT_EQ(blocks[2], "Action: Logoff");

    exchange.commandSucceeds = false;
    EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", body(address.c_str()))["erori"],
              Errors({"Eroare SendSMS Response: Error"}));
    exchange.acceptLogin = false;
    EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", body(address.c_str()))["erori"],
              Errors({"Eroare Login Response: Error"}));
    int closedPort;
    {
        qox::test::FakeExchange closed;
        closedPort = closed.port();
    }
    const std::string closed = "127.0.0.1:" + std::to_string(closedPort);
    EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", body(closed.c_str()))["erori"],
              Errors({"Nu ma pot conecta la server"}));
}

TEST(ExchangeSender, SilentExchangeTimesOut) {
    qox::test::FakeExchange exchange;
    exchange.silent = true;
    qox::server::TSendSMS sender;
    sender._Telefon = "0722";
    sender._Mesaj = "m";
    sender.CentralaTelefonica_Credentials._ServerTCP =
        QStringLiteral("127.0.0.1:%1").arg(exchange.port());
    sender.DialogueTimeoutMs = 300;
    EXPECT_FALSE(sender.DosendSMS_CentralaTelefonica());
    EXPECT_EQ(sender._ErrorSMS, "TimeOut");
}

TEST_F(ServerFixture, PlatitorTVAForwardsTheQuery) {
    StartServer("PlatitorTVAHosts=127.0.0.1\n");
    qox::test::HttpFake anaf([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json",
                                     R"({"cod":200,"found":[{"cui":123,"scpTVA":true}]})"};
    });
    const QByteArray body =
        "{\"URLAPI\":\"" + anaf.url().toUtf8() +
        "/api/PlatitorTvaRest/v9/tva\",\"CUIS\":[{\"cui\":123,\"data\":\"2025-02-03\"}]}";
    const Json answer = PostJson("/root/qoxserver/PlatitorTVA", body);
    EXPECT_EQ(answer["result"], "ok");
    EXPECT_EQ(Json::parse(answer["ANAFResponse"].get<std::string>()),
              Json::parse(R"({"cod":200,"found":[{"cui":123,"scpTVA":true}]})"));
    EXPECT_EQ(Json::parse(anaf.requests()[0].body.toStdString()),
              Json::parse(R"([{"cui":123,"data":"2025-02-03"}])"));
    for (const char* bad :
         {R"({"URLAPI":"http://x","CUIS":{"cui":1}})", R"({"CUIS":[]})", "[1]", "x"})
        EXPECT_EQ(PostJson("/root/PlatitorTVA", bad)["erori"], Errors({"Eroare de structura json"}))
            << bad;
    EXPECT_EQ(
        PostJson("/root/PlatitorTVA", R"({"URLAPI":"file:///etc/passwd","CUIS":[]})")["result"],
        "error");
}

TEST_F(ServerFixture, UploadFileWritesTheDecodedBytes) {
    StartServer("FisierUpload=data/incarcat.pdf\n");
    EXPECT_EQ(PostJson("/root/UploadFile", "{}")["result"], "ok");
    EXPECT_FALSE(QFile::exists(home.filePath("data/incarcat.pdf")));
    const QByteArray pdf("%PDF-1.4\n\x01\x02\xff");
    EXPECT_EQ(PostJson("/root/UploadFile", "{\"file\":\"" + pdf.toBase64() + "\"}")["result"],
              "ok");
    QFile written(home.filePath("data/incarcat.pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pdf);
    EXPECT_EQ(written.permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);  // mode 0600
    const auto bad = Post("/root/UploadFile", R"({"file":"***"})");
    EXPECT_EQ(bad.status, 500);
    EXPECT_EQ(Json::parse(bad.body.toStdString())["errorCode"], 500);
}

TEST_F(ServerFixture, LogHoldsTheMaskedRequestAndTheAnswer) {
    StartServer();
    PostJson(
        "/root/SendSMS_Notifica",
        R"({"Telefon": "0722", "API_Key": "cheie", "API_Secret": 9911, "Mesaj": "doua cuvinte"})");
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0], "");
    EXPECT_TRUE(QRegularExpression(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\]  SendSMS_Notifica $)")
                    .match(log[1])
                    .hasMatch())
        << log[1].toStdString();
    EXPECT_EQ(log[2],
              R"({"Telefon":"0722","API_Key":"***","API_Secret":"***","Mesaj":"douacuvinte"})");
    EXPECT_TRUE(log[3].startsWith(R"({"result":"error")"));
}

TEST_F(ServerFixture, KeepsAnsweringAfterBadRequests) {
    StartServer();
    EXPECT_EQ(PostJson("/root/SendMail", QByteArray(100000, '{'))["erori"],
              Errors({"Structura pachetului este invalida"}));
    EXPECT_EQ(PostJson("/root/SendMail", "\xff\xfe\"")["erori"],
              Errors({"Structura pachetului este invalida"}));
    EXPECT_EQ(PostJson("/root/SendMail", R"({"Port":"587"})")["erori"].size(), 7u);
}

TEST(HeadlessServer, ServesAndStopsCleanlyOnSigterm) {
    QTemporaryDir home;
    QFile ini(home.filePath("QoxWebServer.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    int port;
    {
        qox::test::HttpFake probe;
        port = probe.port();
    }
    ini.write(QStringLiteral("[Configurari]\nPort=%1\n").arg(port).toUtf8());
    ini.close();
    QProcess server;
    QByteArray out;
    qox::test::StartHeadless(server, home.path(), out);
    ASSERT_TRUE(out.contains(QStringLiteral("active on port %1").arg(port).toUtf8()))
        << out.toStdString();

    QProcess remote;
    remote.start(QStringLiteral(QOX_WEBSERVER_BIN),
                 {"--test-remote", QStringLiteral("127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(remote.waitForFinished(20000));
    EXPECT_EQ(remote.exitCode(), 0);
    EXPECT_TRUE(remote.readAllStandardOutput().contains(
        QStringLiteral(" - OK: 127.0.0.1:%1 asculta.").arg(port).toUtf8()));

    qox::net::HttpClientRequest request;
    request.url = QStringLiteral("http://127.0.0.1:%1/root/SendMail").arg(port);
    request.body = R"({"Password":"nu se vede"})";
    qox::net::HttpSend(request);
    server.terminate();  // SIGTERM
    ASSERT_TRUE(server.waitForFinished(20000));
    EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(server.exitCode(), 0);
    out += server.readAllStandardOutput();
    EXPECT_TRUE(out.contains(R"({"Password":"***"})"));
    EXPECT_FALSE(out.contains("nu se vede"));
    EXPECT_TRUE(QFile::exists(home.filePath("data/data.json")));
    QFile logFile(home.filePath("log/QoxWebServer.log"));
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(logFile.readAll().contains("]  SendMail "));

    QProcess failing;
    failing.start(QStringLiteral(QOX_WEBSERVER_BIN),
                  {"--test-remote", QStringLiteral("127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(failing.waitForFinished(20000));
    EXPECT_EQ(failing.exitCode(), 1);
    EXPECT_TRUE(failing.readAllStandardOutput().contains("nu raspunde."));
}

TEST_F(ServerFixture, SimultaneousRequestsAllAnswered) {
    StartServer();
    std::vector<std::future<qox::net::HttpClientResponse>> pending;
    for (int i = 0; i < 48; ++i)
        pending.push_back(std::async(std::launch::async, [this, i] {
            qox::net::HttpClientRequest request;
            request.url = QStringLiteral("http://127.0.0.1:%1/root/SendMail").arg(control.Port());
            request.body = QStringLiteral(R"({"Subject":"s%1"})").arg(i).toUtf8();
            return qox::net::HttpSend(request);
        }));
    for (auto& p : pending) {
        while (p.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const auto response = p.get();
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(Json::parse(response.body.toStdString())["erori"].size(), 7u);
    }
    EXPECT_EQ(log.filter("]  SendMail ").size(), 48);
}

TEST_F(ServerFixture, StopWhileARequestIsRunning) {
    // The provider never answers by itself: the stop ends the outside call, and the request
    // that waited on it still answers and logs, with the reason.
    std::atomic<bool> release{false};
    qox::test::HttpFake slowProvider;
    struct Release {
        std::atomic<bool>& flag;
        ~Release() { flag = true; }  // before the provider is destroyed, whatever failed
    } releaseAtEnd{release};
    slowProvider.setResponder([&](const qox::test::FakeRequest&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return qox::test::FakeAnswer{200, "application/json", R"({"successMessage":"ok"})"};
    });
    StartServer("UrlAdvert=" + slowProvider.url() + "\n");
    qox::net::HttpClientRequest request;
    request.url = QStringLiteral("http://127.0.0.1:%1/root/SendSMS_Advert").arg(control.Port());
    request.body = R"({"Telefon":"1","AuthKey":"k","Mesaj":"m"})";
    auto pending = std::async(std::launch::async, [request] {
        try {
            return qox::net::HttpSend(request);
        } catch (const qox::Error&) {
            return qox::net::HttpClientResponse{};  // the stop may close the connection first
        }
    });
    while (slowProvider.requests().empty()) QCoreApplication::processEvents();
    QElapsedTimer stopping;
    stopping.start();
    control.Stop();  // the running request still logs its answer through this thread
    EXPECT_LT(stopping.elapsed(), 5000);
    const auto response = pending.get();
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(Json::parse(response.body.toStdString(), nullptr, false)["erori"],
              Errors({"Apelul a fost intrerupt: serverul se opreste"}));
    EXPECT_EQ(log.filter("Apelul a fost intrerupt").size(), 1);
    EXPECT_FALSE(control.Active());
}
