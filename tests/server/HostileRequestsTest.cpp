// Attacks on the running server from the network, each reproduced against 127.0.0.1: what a
// stranger could make the server do, and the safe answer it gives now.
#include "ServerFixture.h"

#include "peers/FakeExchange.h"
#include "peers/HttpFake.h"
#include "peers/RawSocket.h"
#include "peers/SilentPeer.h"
#include "peers/SmtpSink.h"
#include "platform/rtl/Exceptions.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

using qox::test::ServerFixture;
using Json = nlohmann::json;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray dump(const Json& value) {
    return QByteArray::fromStdString(value.dump());
}

}  // namespace

TEST_F(ServerFixture, AttachmentsComeOnlyFromTheAttachmentFolders) {
    StartServer();
    qox::test::SmtpSink sink;
    writeFile(home.filePath("DBParams.ini"), "[DBUSER]\nKeyMaterial=k\n");
    writeFile(home.filePath("QO_APP_RODODURAVA.pwd"), "enciphered\n");
    writeFile(home.filePath("alt/secret.txt"), "secret");
    writeFile(home.filePath("Attachments/factura.txt"), "factura");
    writeFile(home.filePath("Attachments/copie.ini"), "[x]\n");
    writeFile(home.filePath("data/upload.pdf"), "%PDF");
    QFile::link(home.filePath("DBParams.ini"), home.filePath("Attachments/parametri.txt"));
    QFile::link("/etc/passwd", home.filePath("Attachments/passwd.txt"));
    QFile::link(home.filePath("alt"), home.filePath("Attachments/alt"));
    const QString notAllowed = "nu este intr-un folder permis (AttachmentFolders in QoxWebServer.ini)";
    const QString protectedFile = "este un fisier de setari sau de parole si nu se trimite";
    struct Case {
        QString attachment;
        QString error;
    };
    const Case cases[] = {
        {"/etc/shadow", "Fisierul atasat \"/etc/shadow\" " + notAllowed},
        {"/etc/passwd", "Fisierul atasat \"/etc/passwd\" " + notAllowed},
        {"/proc/self/environ", "Fisierul atasat \"/proc/self/environ\" " + notAllowed},
        {"DBParams.ini", "Fisierul atasat \"DBParams.ini\" " + protectedFile},
        {home.filePath("QO_APP_RODODURAVA.pwd"),
         "Fisierul atasat \"" + home.filePath("QO_APP_RODODURAVA.pwd") + "\" " + protectedFile},
        {"Attachments/../alt/secret.txt",
         "Fisierul atasat \"Attachments/../alt/secret.txt\" " + notAllowed},
        {"Attachments/alt/secret.txt", "Fisierul atasat \"Attachments/alt/secret.txt\" " + notAllowed},
        {"Attachments/parametri.txt", "Fisierul atasat \"Attachments/parametri.txt\" " + protectedFile},
        {"Attachments/passwd.txt", "Fisierul atasat \"Attachments/passwd.txt\" " + notAllowed},
        {"Attachments/copie.ini", "Fisierul atasat \"Attachments/copie.ini\" " + protectedFile},
        {"Attachments/lipsa.pdf", "Fisierul atasat \"Attachments/lipsa.pdf\" nu exista"},
    };
    for (const Case& c : cases) {
        Json request = MailRequest(sink.port(), "m");
        request["Attachment"] = ("Attachments/factura.txt;" + c.attachment).toStdString();
        const Json answer = PostJson("/root/SendMail", dump(request));
        EXPECT_EQ(answer["result"], "error") << c.attachment.toStdString();
        EXPECT_EQ(answer["erori"], Errors({c.error.toUtf8().constData()})) << c.attachment.toStdString();
    }
    EXPECT_TRUE(sink.mails().empty());

    Json request = MailRequest(sink.port(), "m");
    request["Attachment"] = ";Attachments/factura.txt;" + home.filePath("data/upload.pdf").toStdString();
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_TRUE(sink.mails()[0].data.contains("filename=\"factura.txt\""));
    EXPECT_TRUE(sink.mails()[0].data.contains("filename=\"upload.pdf\""));
}

TEST_F(ServerFixture, AttachmentCountAndSizeAreCapped) {
    StartServer("MaxAttachments=3\nMaxAttachmentsMB=1\n");
    qox::test::SmtpSink sink;
    writeFile(home.filePath("Attachments/mare.bin"), QByteArray(700 << 10, 'x'));
    writeFile(home.filePath("Attachments/mic.txt"), "mic");
    Json request = MailRequest(sink.port(), "m");
    request["Attachment"] = "Attachments/mic.txt;Attachments/mic.txt;Attachments/mic.txt;Attachments/mic.txt";
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["erori"],
              Errors({"Prea multe fisiere atasate: 4 (cel mult 3, MaxAttachments in QoxWebServer.ini)"}));
    request["Attachment"] = "Attachments/mare.bin;Attachments/mare.bin";
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["erori"],
              Errors({"Fisierele atasate au 1433600 octeti (cel mult 1 MB, MaxAttachmentsMB in "
                      "QoxWebServer.ini)"}));
    EXPECT_TRUE(sink.mails().empty());
    request["Attachment"] = "Attachments/mare.bin;Attachments/mic.txt";
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
}

TEST_F(ServerFixture, DeepJsonIsAMalformedBody) {
    qox::test::HttpFake anaf;
    StartServer("PlatitorTVAHosts=127.0.0.1\n");
    const int depth = 100000;
    const QByteArray arrays = QByteArray(depth, '[') + QByteArray(depth, ']');
    QByteArray objects;
    for (int i = 0; i < depth; ++i) objects += "{\"a\":";
    objects += "1" + QByteArray(depth, '}');
    // As wide as a body can be made cheaply: each "[]," parses into far more memory.
    QByteArray wide = "[";
    for (int i = 0; i < 300000; ++i) wide += "[],";
    wide += "[]]";
    for (const QByteArray& body : {arrays, objects, "{\"JobInfo\":" + arrays + "}", wide}) {
        EXPECT_EQ(PostJson("/root/SendMail", body)["erori"],
                  Errors({"Structura pachetului este invalida"}));
        EXPECT_EQ(PostJson("/root/SendSMS_Advert", body)["erori"],
                  Errors({"Structura pachetului este invalida"}));
        EXPECT_EQ(PostJson("/root/PlatitorTVA", body)["erori"], Errors({"Eroare de structura json"}));
    }
    // A body nested as deep as a real one still reads.
    QByteArray fine = "{\"ServerMail\":\"h\",\"X\":" + QByteArray(200, '[') + QByteArray(200, ']') + "}";
    EXPECT_EQ(PostJson("/root/SendMail", fine)["erori"].size(), 7u);

    // An outside service answering with deep JSON.
    anaf.setResponder([&](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json", arrays};
    });
    const Json answer = PostJson(
        "/root/PlatitorTVA", "{\"URLAPI\":\"" + anaf.url().toUtf8() + "/tva\",\"CUIS\":[1]}");
    EXPECT_EQ(answer["result"], "error");
    EXPECT_EQ(answer["ANAFResponse"], "");
    EXPECT_EQ(Call("GET", "/root/timestamp", {}).status, 200);
}

namespace {

// Peak resident memory of this process since the last reset, in kilobytes.
long peakKb() {
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ')[0].toLong();
    return -1;
}

void resetPeak() {
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Runs `body` in a thread of its own while this thread does the main-thread work (log lines).
template <typename F>
auto whilePumping(F body) {
    auto pending = std::async(std::launch::async, std::move(body));
    while (pending.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return pending.get();
}

}  // namespace

TEST_F(ServerFixture, AttachmentsAreStreamedIntoTheMessage) {
    StartServer("MaxAttachmentsMB=100\n");
    qox::test::SmtpSink sink;
    sink.keepData = false;
    writeFile(home.filePath("Attachments/mare.bin"), QByteArray(40 << 20, 'x'));
    Json request = MailRequest(sink.port(), "m");
    request["Attachment"] = "Attachments/mare.bin;Attachments/mare.bin";
    resetPeak();
    const long before = peakKb();
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
    ASSERT_EQ(sink.mails().size(), 1u);
    EXPECT_GT(sink.mails()[0].dataBytes, 2 * (40 << 20) * 4 / 3);
    // Two copies of the file and their Base64 text would be some 190 MB. (AddressSanitizer
    // holds freed blocks back for a while: there resident memory says nothing of it.)
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(peakKb() - before, 40 << 10);
#else
    (void)before;
#endif
}

TEST_F(ServerFixture, SlowPeersOfOneMethodLeaveTheServerAnswering) {
    qox::test::SilentPeer anaf;
    StartServer("PlatitorTVAHosts=127.0.0.1\nCallTimeout=3\nMaxOutsideCalls=8\n");
    const QByteArray body = "{\"URLAPI\":\"http://127.0.0.1:" + QByteArray::number(anaf.port()) +
                            "/tva\",\"CUIS\":[1]}";
    std::vector<std::future<qox::net::HttpClientResponse>> pending;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 40; ++i)
        pending.push_back(std::async(std::launch::async, [this, body] {
            qox::net::HttpClientRequest request;
            request.url = QStringLiteral("http://127.0.0.1:%1/root/PlatitorTVA").arg(control.Port());
            request.body = body;
            request.timeoutMs = 30000;
            return qox::net::HttpSend(request);
        }));
    while (anaf.connections() < 8 && clock.elapsed() < 10000) QCoreApplication::processEvents();
    ASSERT_EQ(anaf.connections(), 8);
    QElapsedTimer quick;
    quick.start();
    EXPECT_EQ(Call("GET", "/root/timestamp", {}).status, 200);
    EXPECT_EQ(PostJson("/root/UploadFile", "{}")["result"], "ok");
    EXPECT_EQ(PostJson("/root/SendSMS_Advert", "{}")["result"], "error");
    EXPECT_LT(quick.elapsed(), 2500);  // before the CallTimeout of 3 s frees a worker
    int busy = 0, timedOut = 0;
    for (auto& p : pending) {
        while (p.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const Json answer = Json::parse(p.get().body.toStdString(), nullptr, false);
        ASSERT_EQ(answer["result"], "error");
        const QString error = QString::fromStdString(answer["erori"][0]);
        if (error == "Serverul are deja 8 apeluri PlatitorTVA in curs (MaxOutsideCalls); incercati "
                     "mai tarziu")
            ++busy;
        else if (error.contains("timed out", Qt::CaseInsensitive))
            ++timedOut;
        else
            ADD_FAILURE() << error.toStdString();
    }
    EXPECT_EQ(busy, 32);
    EXPECT_EQ(timedOut, 8);
    EXPECT_LT(clock.elapsed(), 10000);  // the CallTimeout of 3 s, not libcurl's minutes
    EXPECT_EQ(anaf.connections(), 8);
}

TEST_F(ServerFixture, MailServerThatStallsAfterItsGreeting) {
    StartServer("MailTimeout=2\n");
    qox::test::SmtpSink sink;
    sink.stallAfterGreeting = true;
    QElapsedTimer clock;
    clock.start();
    const auto response = Post("/root/SendMail", dump(MailRequest(sink.port(), "m")));
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(response.status, 500);  // an error after the connection leaves the sender
    EXPECT_TRUE(response.body.contains("timed out")) << response.body.toStdString();
}

TEST_F(ServerFixture, ExchangeThatStreamsIsCutShort) {
    StartServer();
    for (const bool flood : {true, false}) {
        qox::test::FakeExchange exchange;
        exchange.flood = flood;
        exchange.chatter = !flood;
        const Json request = {{"Telefon", "0722"},
                              {"ServerTCP", "127.0.0.1:" + std::to_string(exchange.port())},
                              {"UserName", "admin"},
                              {"Secret", "s"},
                              {"Mesaj", "m"}};
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", dump(request))["erori"],
                  Errors({"Nu ma pot conecta la server"}))
            << flood;
        // Cut by the byte bound, well before the dialogue's 10 s time-out would answer "TimeOut".
        EXPECT_LT(clock.elapsed(), 9000) << flood;
    }
}

TEST_F(ServerFixture, ControlCharactersNeverEnterTheExchangeDialogue) {
    StartServer();
    qox::test::FakeExchange exchange;
    const std::string server = "127.0.0.1:" + std::to_string(exchange.port());
    struct Case {
        const char* member;
        const char* value;
    };
    const Case cases[] = {{"UserName", "admin\r\nAction: Originate\r\nChannel: SIP/100"},
                          {"Secret", "s\r\n\r\nAction: Command\r\nCommand: core stop now"},
                          {"Secret", "s\nAction: Command"},
                          {"ServerTCP", "127.0.0.1\n:5038"},
                          {"Telefon", "0722\t1"}};
    for (const Case& c : cases) {
        Json request = {{"Telefon", "0722"}, {"ServerTCP", server}, {"UserName", "admin"},
                        {"Secret", "s"},     {"Mesaj", "m"}};
        request[c.member] = c.value;
        EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", dump(request))["erori"],
                  Errors({(QStringLiteral("Parametrul \"%1\" contine caractere de control")
                               .arg(c.member))
                              .toUtf8()
                              .constData()}))
            << c.member;
    }
    EXPECT_EQ(exchange.connections(), 0);
    EXPECT_TRUE(exchange.blocks().isEmpty());
}

TEST_F(ServerFixture, SlowHeadsAreCutAndOneClientCannotTakeEveryConnection) {
    StartServer("RequestHeadTimeout=2\nMaxConnectionsPerClient=64\n");
    // 1,000 connections from another address of this machine, each sending its head one line
    // at a time.
    std::vector<int> slow;
    for (int i = 0; i < 1000; ++i) {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in from{};
        from.sin_family = AF_INET;
        from.sin_addr.s_addr = htonl(0x7F000002);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(control.Port());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ::send(fd, "POST /root/SendMail HTTP/1.1\r\nHost: a\r\n", 39, MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    auto closedByServer = [&](int waitMs) {
        int closed = 0;
        for (int fd : slow) {
            pollfd p{fd, POLLIN, 0};
            char byte;
            if (poll(&p, 1, waitMs) > 0 && ::recv(fd, &byte, 1, MSG_PEEK) <= 0) ++closed;
            waitMs = 0;
        }
        return closed;
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(Call("GET", "/root/timestamp", {}).status, 200);
    EXPECT_EQ(PostJson("/root/SendMail", "{}")["erori"].size(), 8u);
    EXPECT_LT(clock.elapsed(), 1900);  // before the head time-out of 2 s frees a connection
    EXPECT_GE(closedByServer(200), 1000 - 64);  // the client's share of connections
    for (int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL);
    QThread::msleep(3000);
    EXPECT_EQ(closedByServer(0), 1000);  // no head came whole within 2 s
    for (int fd : slow) ::close(fd);
    EXPECT_EQ(Call("GET", "/root/timestamp", {}).status, 200);
}

TEST_F(ServerFixture, ExchangeDefaultPortAndTenSecondDialogue) {
    StartServer();
    // The port the exchange is reached on by default, on a loopback address of this test's own
    // (other test runs on the machine may hold 5038 on theirs).
    const quint32 address = 0x7F260000 | quint32(QCoreApplication::applicationPid() & 0xFFFF);
    qox::test::FakeExchange exchange(5038, address);
    exchange.silent = true;
    const QString host = QStringLiteral("127.38.%1.%2").arg((address >> 8) & 0xFF).arg(address & 0xFF);
    const Json request = {{"Telefon", "0722"},   {"ServerTCP", host.toStdString()},
                          {"UserName", "admin"}, {"Secret", "s"},
                          {"Mesaj", "m"}};
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(PostJson("/root/SendSMS_CentralaTelefonica", dump(request))["erori"],
              Errors({"TimeOut"}));
    EXPECT_GE(clock.elapsed(), 10000);  // not sooner
    EXPECT_LT(clock.elapsed(), 13000);
    EXPECT_EQ(exchange.connections(), 1);
}

TEST_F(ServerFixture, MailAddressesNeverBecomeCommands) {
    StartServer();
    qox::test::SmtpSink sink;
    struct Case {
        const char* member;
        const char* value;
    };
    const Case refused[] = {
        {"ToAddress", "b@x.ro\r\nRCPT TO:<victim@evil.example>"},
        {"ToAddress", "ana@x.ro; b@x.ro\nBcc: victim@evil.example"},
        {"FromAddress", "a@firma.ro\r\nRCPT TO:<victim@evil.example>"},
        {"FromAddress", "a@firma.ro>\r\nX: y"},
        {"ToAddress", "fara-arond"},
        {"ToAddress", "a b@x.ro"},
    };
    for (const Case& c : refused) {
        Json request = MailRequest(sink.port(), "m");
        request[c.member] = c.value;
        const Json answer = PostJson("/root/SendMail", dump(request));
        EXPECT_EQ(answer["result"], "error") << c.value;
        ASSERT_EQ(answer["erori"].size(), 1u) << c.value;
        EXPECT_TRUE(QString::fromStdString(answer["erori"][0]).endsWith(" nu este o adresa de mail"))
            << answer.dump();
    }
    EXPECT_TRUE(sink.commands().isEmpty());  // not even a connection
    for (const QString& line : log) EXPECT_FALSE(line.contains('\n') || line.contains('\r'));

    Json request = MailRequest(sink.port(), "m");
    request["FromAddress"] = "Vanzari Firma <vanzari@firma.ro>";
    request["ToAddress"] = "Ana Pop <ana@example.ro>; \"Pop, Ion\" <ion@example.ro>;bob@example.ro";
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& mail = mails[0];
    EXPECT_EQ(mail.mailFrom, "vanzari@firma.ro");
    EXPECT_EQ(mail.recipients, QStringList({"ana@example.ro", "ion@example.ro", "bob@example.ro"}));
    EXPECT_TRUE(mail.data.contains("From: Vanzari Firma <vanzari@firma.ro>\r\n"));
    EXPECT_TRUE(mail.data.contains(
        "To: Ana Pop <ana@example.ro>, \"Pop, Ion\" <ion@example.ro>, bob@example.ro\r\n"));
    EXPECT_TRUE(QRegularExpression("Message-ID: <[0-9a-f-]{36}@firma\\.ro>\r\n")
                    .match(QString::fromUtf8(mail.data))
                    .hasMatch());
}

TEST_F(ServerFixture, UnknownTlsAndAuthenticationValuesAreRefused) {
    StartServer();
    qox::test::SmtpSink sink;
    struct Case {
        const char* member;
        Json value;
        const char* error;
    };
    const Case cases[] = {
        {"UseTLS", 7, "Parametrul \"UseTLS\" este eronat (7): se accepta 0 pana la 3"},
        {"UseTLS", "abc", "Parametrul \"UseTLS\" este eronat (abc): se accepta 0 pana la 3"},
        {"UseTLS", -1, "Parametrul \"UseTLS\" este eronat (-1): se accepta 0 pana la 3"},
        {"AuthType", 3, "Parametrul \"AuthType\" este eronat (3): se accepta 0 pana la 2"},
    };
    for (const Case& c : cases) {
        Json request = MailRequest(sink.port(), "m");
        request[c.member] = c.value;
        EXPECT_EQ(PostJson("/root/SendMail", dump(request))["erori"], Errors({c.error})) << c.error;
    }
    EXPECT_TRUE(sink.commands().isEmpty());
    Json request = MailRequest(sink.port(), "m");
    request["UseTLS"] = "";
    request["AuthType"] = "0";
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
}

TEST_F(ServerFixture, OutsideServicesCannotReachTheServersOwnNetwork) {
    qox::test::HttpFake inside([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json", R"({"secret":"intern"})"};
    });
    StartServer();
    const QString port = QString::number(inside.port());
    struct Case {
        QString url;
        QString error;
    };
    const QString hint = " nu este permisa (PlatitorTVAHosts in QoxWebServer.ini)";
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/x", "Adresa 127.0.0.1" + hint},
        {"http://127.1.2.3:" + port + "/x", "Adresa 127.1.2.3" + hint},
        {"http://[::1]:" + port + "/x", "Adresa ::1" + hint},
        {"http://169.254.169.254/latest/meta-data/", "Adresa 169.254.169.254" + hint},
        {"http://10.20.30.40:22/", "Adresa 10.20.30.40" + hint},
        {"https://192.168.1.1/", "Adresa 192.168.1.1" + hint},
        {"http://[::ffff:127.0.0.1]:" + port + "/x", "Adresa ::ffff:127.0.0.1" + hint},
    };
    for (const Case& c : cases) {
        QElapsedTimer clock;
        clock.start();
        const Json answer = PostJson(
            "/root/PlatitorTVA", dump({{"URLAPI", c.url.toStdString()}, {"CUIS", Json::array()}}));
        EXPECT_EQ(answer["erori"], Errors({c.error.toUtf8().constData()})) << c.url.toStdString();
        EXPECT_EQ(answer["ANAFResponse"], "");
        EXPECT_LT(clock.elapsed(), 2500) << c.url.toStdString();  // refused before any connection
    }
    // "localhost" is compared by its addresses, whichever is tried.
    const Json local = PostJson(
        "/root/PlatitorTVA",
        dump({{"URLAPI", ("http://localhost:" + port).toStdString()}, {"CUIS", Json::array()}}));
    EXPECT_TRUE(QString::fromStdString(local["erori"][0]).endsWith(hint)) << local.dump();
    EXPECT_TRUE(inside.requests().empty());

    // The token endpoint of OAuth2 alike: no request, and the mail does not go.
    qox::test::SmtpSink sink;
    Json mail = MailRequest(sink.port(), "m");
    mail.update({{"AuthType", 2},
                 {"OAuth2", 1},
                 {"ClientID", "c"},
                 {"RefreshToken", "r"},
                 {"AccessTokenEndpoint", ("http://127.0.0.1:" + port + "/token").toStdString()}});
    EXPECT_EQ(PostJson("/root/SendMail", dump(mail))["erori"],
              Errors({"Eroare la obtinere AccessToken \r\rAdresa 127.0.0.1 nu este permisa "
                      "(OAuth2Hosts in QoxWebServer.ini)"}));
    EXPECT_TRUE(inside.requests().empty());
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(ServerFixture, PlatitorTVAHostsNameTheHostsAllowed) {
    qox::test::HttpFake anaf([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json", R"({"cod":200})"};
    });
    StartServer("PlatitorTVAHosts=localhost\n");
    const Json answer = PostJson(
        "/root/PlatitorTVA", "{\"URLAPI\":\"http://127.0.0.1:" +
                                 QByteArray::number(anaf.port()) + "/tva\",\"CUIS\":[1]}");
    EXPECT_EQ(answer["result"], "ok");
    EXPECT_EQ(anaf.requests().size(), 1u);
}

TEST_F(ServerFixture, LoggedValuesCannotForgeLogLines) {
    StartServer("Postgres=1\n");
    qox::test::SmtpSink sink;
    Json request = MailRequest(sink.port(), "m");
    request["AttachTable"] = {{"DataBaseType", "PG"},
                              {"ServerIP", "1.2.3.4\n[01.01.2025 10:00:00]  SendMail \u2028x"},
                              {"TableName", "t"},
                              {"AttachmentType", "HTML"}};
    EXPECT_EQ(PostJson("/root/SendMail", dump(request))["result"], "ok");
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains('\n') || line.contains('\r') || line.contains(QChar(0x2028)))
            << line.toStdString();
        EXPECT_FALSE(line.startsWith("[01.01.2025")) << line.toStdString();
    }
    EXPECT_EQ(log.filter("\"1.2.3.4\\n[01.01.2025 10:00:00]  SendMail \\u2028x:\" nu este permis").size(),
              1)
        << log.join("\n").toStdString();
}

TEST_F(ServerFixture, AnErrorIsNeverEmpty) {
    qox::test::HttpFake advert([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{401, "application/json", R"({"message":"Unauthorized"})"};
    });
    StartServer("UrlAdvert=" + advert.url() + "\n");
    EXPECT_EQ(PostJson("/root/SendSMS_Advert",
                       R"({"Telefon":"0722","AuthKey":"k","Mesaj":"m"})")["erori"],
              Errors({"127.0.0.1 HTTP 401 Unauthorized"}));
    advert.setResponder([](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json",
                                     R"({"successMessage":"","errors":{"phone":""}})"};
    });
    EXPECT_EQ(PostJson("/root/SendSMS_Advert",
                       R"({"Telefon":"0722","AuthKey":"k","Mesaj":"m"})")["erori"],
              Errors({"127.0.0.1 HTTP 200 OK"}));
}

TEST_F(ServerFixture, ConflictingRequestLengthsReachNoMethod) {
    StartServer();
    qox::test::SmtpSink sink;
    // The second request hides in the body of the first for whoever reads the other length.
    const QByteArray hidden = "POST /root/SendMail HTTP/1.1\r\nHost: a\r\nContent-Length: " +
                              QByteArray::number(dump(MailRequest(sink.port(), "m")).size()) +
                              "\r\n\r\n" + dump(MailRequest(sink.port(), "m"));
    const QByteArray length = QByteArray::number(hidden.size() + 2);
    const QByteArray requests[] = {
        "POST /root/SendMail HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\nContent-Length: " +
            length + "\r\n\r\n{}" + hidden,
        "POST /root/SendMail HTTP/1.1\r\nHost: a\r\nContent-Length: " + length +
            "\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n" + hidden,
    };
    for (const QByteArray& request : requests) {
        const QByteArray answer = whilePumping([&] {
            qox::test::RawSocket raw(control.Port());
            raw.send(request);
            return raw.readAll();
        });
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.toStdString();
        EXPECT_FALSE(answer.contains("\"result\"")) << answer.toStdString();
    }
    EXPECT_EQ(Call("GET", "/root/timestamp", {}).status, 200);
    EXPECT_TRUE(log.filter("SendMail").isEmpty()) << log.join("\n").toStdString();
    EXPECT_TRUE(sink.commands().isEmpty());
}

TEST_F(ServerFixture, AStopEndsTheMailAndExchangeDialoguesThatHang) {
    StartServer("MailTimeout=120\n");
    qox::test::SilentPeer mailServer;
    qox::test::FakeExchange exchange;
    exchange.silent = true;
    auto send = [this](const char* method, const Json& body) {
        qox::net::HttpClientRequest request;
        request.url = QStringLiteral("http://127.0.0.1:%1/root/%2").arg(control.Port()).arg(method);
        request.body = dump(body);
        return std::async(std::launch::async, [request] {
            try {
                return qox::net::HttpSend(request).body;
            } catch (const qox::Error&) {
                return QByteArray();  // the stop closed the connection first
            }
        });
    };
    auto mail = send("SendMail", MailRequest(mailServer.port(), "m"));
    auto sms = send("SendSMS_CentralaTelefonica",
                    {{"Telefon", "0722"},
                     {"ServerTCP", "127.0.0.1:" + std::to_string(exchange.port())},
                     {"UserName", "admin"},
                     {"Secret", "s"},
                     {"Mesaj", "m"}});
    QElapsedTimer clock;
    clock.start();
    while ((mailServer.connections() == 0 || exchange.connections() == 0) &&
           clock.elapsed() < 20000)
        QCoreApplication::processEvents();
    ASSERT_EQ(mailServer.connections(), 1);
    ASSERT_EQ(exchange.connections(), 1);
    control.Stop();  // the running requests log their answers through this thread
    // A silent exchange answers "TimeOut" after its 10 s and the mail server is given 120 s:
    // other answers come from the stop.
    const QByteArray mailAnswer = mail.get();
    EXPECT_TRUE(mailAnswer.contains("Apelul a fost intrerupt: serverul se opreste"))
        << mailAnswer.toStdString();
    EXPECT_EQ(Json::parse(sms.get().toStdString(), nullptr, false)["erori"],
              Errors({"Nu ma pot conecta la server"}));
    EXPECT_FALSE(control.Active());
}
