// Attacks on the running server from the network, each reproduced against 127.0.0.1: what a
// stranger could make the server do, and the safe answer it gives now.
#include "ServerFixture.h"

#include "peers/HttpFake.h"
#include "peers/SmtpSink.h"

#include <QDir>
#include <QFile>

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
    for (const QByteArray& body : {arrays, objects, "{\"JobInfo\":" + arrays + "}"}) {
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
