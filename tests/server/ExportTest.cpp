#include "ServerFixture.h"

#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "framework/session/DBUserPassword.h"
#include "framework/session/PostgresAddress.h"
#include "peers/SmtpSink.h"
#include "platform/data/MemTable.h"
#include "server/AttachTable.h"
#include "server/ExportDataset.h"
#include "server/SendMail.h"

#include <zip.h>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace qox::server;
using Json = nlohmann::json;

namespace {

struct ExportFixture : ::testing::Test {
    QTemporaryDir home;
    qox::data::MemTable table;
    void SetUp() override {
        qox::rtl::SetProgramFolder(home.path());
        table.GetFieldDefs() = {{"cod", qox::data::FieldType::Integer},
                                {"Denumire", qox::data::FieldType::String, 60},
                                {"Pret", qox::data::FieldType::String, 20},
                                {"MAILTO", qox::data::FieldType::String, 40},
                                {"Rezultat", qox::data::FieldType::String, 10}};
        table.CreateDataSet();
        for (int i = 1; i <= 120; ++i)
            table.AppendRecord(
                {i, QStringLiteral("<b>Articol</b> & \"%1\"; a,b").arg(i), "12,50", "a@b.ro", "x"});
    }
    void TearDown() override { qox::rtl::SetProgramFolder({}); }
    static QByteArray zipEntry(const QString& path, const char* name) {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive) return {};
        QByteArray content;
        if (zip_file_t* file = zip_fopen(archive, name, 0)) {
            char buffer[65536];
            zip_int64_t n;
            while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, n);
            zip_fclose(file);
        }
        zip_close(archive);
        return content;
    }
};

}  // namespace

TEST_F(ExportFixture, HtmlEscapesCellsAndStripesRows) {
    TExportDataset exporter;
    exporter.DataSet = &table;
    exporter.TitluExport = "Preturi <2025>";
    const QString path = exporter.ExportDataSetAsHTML("{ab-cd}", "");
    EXPECT_EQ(path, home.path() + "/Attachments/abcd.HTML");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(html.contains("<caption>Preturi &lt;2025&gt;</caption>"));
    EXPECT_TRUE(html.contains(">&lt;b&gt;Articol&lt;/b&gt; &amp; &quot;1&quot;; a,b</td>"));
    EXPECT_FALSE(html.contains("<b>Articol"));
    EXPECT_TRUE(html.contains(">MAILTO</th>"));  // HTML keeps every column
    const QStringList rows = html.split("<tr>");
    EXPECT_TRUE(rows[2].contains("background-color: rgb(197,207,198)"));  // first data row
    EXPECT_TRUE(rows[3].contains("background-color: rgb(187,196,188)"));  // second, darker
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(QRegularExpression("/Attachments/[0-9a-f]{32}\\.HTML$")
                    .match(exporter.ExportDataSetAsHTML("", ""))
                    .hasMatch());
}

TEST_F(ExportFixture, XlsxLeavesOutTechnicalAndHiddenColumns) {
    TExportDataset exporter;
    exporter.DataSet = &table;
    exporter.TitluExport = "Lista";
    const QString path = exporter.ExportDataSetAsXLS("lista", ",PRET,");
    EXPECT_TRUE(path.endsWith("/Attachments/lista.XLSX"));
    const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("<t>Cod</t>"));
    EXPECT_TRUE(strings.contains("<t>Denumire</t>"));
    EXPECT_TRUE(strings.contains("&lt;b&gt;Articol&lt;/b&gt;"));
    for (const char* hidden : {"<t>Pret</t>", "MAILTO", "Rezultat", "12,50"})
        EXPECT_FALSE(strings.contains(hidden)) << hidden;
    const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<mergeCell ref=\"A3:B3\"/>"));
    EXPECT_TRUE(sheet.contains("<row r=\"125\""));  // 120 records from row index 5
}

TEST_F(ExportFixture, PdfRepeatsTheHeaderOnEveryPage) {
    TExportDataset exporter;
    exporter.DataSet = &table;
    exporter.TitluExport = "Lista lunga";
    const QString path = exporter.ExportDataSetAsPDF("", "");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              2);
}

namespace {

// The text of a PDF, as pdftotext reads it.
QString pdfText(const QString& path) {
    QProcess reader;
    reader.start("pdftotext", {path, "-"});
    EXPECT_TRUE(reader.waitForFinished(30000));
    return QString::fromUtf8(reader.readAllStandardOutput());
}

}  // namespace

TEST(PdfExport, WordsWiderThanTheirColumnBreakBetweenCharacters) {
    const QFont font(QStringLiteral("Arial"), 8);
    const QFontMetrics metrics(font);
    const int five = metrics.horizontalAdvance("59400");
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"5940000000001", five, {"59400", "00000", "001"}},
        {"GLN 5940000000001", five, {"GLN", "59400", "00000", "001"}},
        {"doua cuvinte", metrics.horizontalAdvance("doua cuvinte"), {"doua cuvinte"}},
        {"doua cuvinte", metrics.horizontalAdvance("cuvinte"), {"doua", "cuvinte"}},
        {"", 10, {""}},
        {"abc", 1, {"a", "b", "c"}},  // one character at least per line
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapToWidth(metrics, c.text, c.width), c.lines) << c.text.toStdString();
}

TEST_F(ExportFixture, PdfKeepsEveryColumnAndCharacter) {
    qox::data::MemTable wide;
    for (int i = 1; i <= 25; ++i)
        wide.GetFieldDefs().push_back(
            {QStringLiteral("ColoanaLungaNumarul%1").arg(i, 2, 10, QLatin1Char('0')),
             qox::data::FieldType::String, 20});
    wide.GetFieldDefs().push_back({"GLN", qox::data::FieldType::String, 20});
    wide.CreateDataSet();
    QVariantList values;
    for (int i = 1; i <= 25; ++i) values << QStringLiteral("v%1").arg(i);
    values << "5940000000001";
    wide.AppendRecord(values);
    TExportDataset exporter;
    exporter.DataSet = &wide;
    const QString text = pdfText(exporter.ExportDataSetAsPDF("lata", ""));
    for (int i = 1; i <= 25; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("ColoanaLungaNumarul%1").arg(i, 2, 10, QLatin1Char('0'))))
            << i << text.toStdString();
    QString digits = text;
    digits.remove(QRegularExpression("[^0-9\n]"));
    EXPECT_TRUE(digits.split('\n').join("").contains("5940000000001")) << text.toStdString();

    qox::data::MemTable narrow;  // the example: a GLN wider than its column
    narrow.GetFieldDefs() = {{"GLN", qox::data::FieldType::String, 20}};
    narrow.CreateDataSet();
    narrow.AppendRecord({"5940000000001"});
    exporter.DataSet = &narrow;
    EXPECT_EQ(pdfText(exporter.ExportDataSetAsPDF("ingusta", "")).remove(QRegularExpression("\\s")),
              "GLN5940000000001");
}

TEST(AttachTableName, IdentifiersOnlyAndQuoted) {
    for (const char* good : {"parteneri", "firma1.parteneri", "T_1"})
        EXPECT_TRUE(IsTableName(good)) << good;
    for (const char* bad : {"", "a b", "a;drop table x", "a.b.c", "\"a\"", "a--", ".a"})
        EXPECT_FALSE(IsTableName(bad)) << bad;
    EXPECT_EQ(QuotedTableName("Firma1.PARTENERI", true), "\"firma1\".\"parteneri\"");
    EXPECT_EQ(QuotedTableName("firma1.parteneri", false), "\"FIRMA1\".\"PARTENERI\"");
}

using qox::test::ServerFixture;

TEST_F(ServerFixture, SendMailAttachesACompanyTable) {
    const auto& database = qox::test::TestDatabase::Get();
    database.ExecSuper(
        R"(CREATE TABLE firma1.export_mail (cod integer, denumire varchar(60), mailto varchar(40));
        INSERT INTO firma1.export_mail VALUES (1, '<i>Unu</i> & doi', 'x@y.ro'), (2, 'a;b,c', 'z@y.ro');
        CREATE TABLE firma1.nu_sterge (x integer);
        GRANT ALL ON firma1.export_mail, firma1.nu_sterge TO "RODODURAVA";)");
    StartServer("Postgres=1\n");
    UseTestDatabase();
    qox::test::SmtpSink sink;
    auto send = [&](const QString& tableName, const QString& kind) {
        Json request = MailRequest(sink.port(), "Tabel:");
        request["AttachTable"] = {{"DataBaseType", "PG"},
                                  {"ServerIP", database.host.toStdString()},
                                  {"ServerPort", std::to_string(database.port)},
                                  {"DBName", database.name.toStdString()},
                                  {"TableName", tableName.toStdString()},
                                  {"AttachmentType", kind.toStdString()}};
        EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["result"],
                  "ok");
        // The message part is quoted-printable: undo the soft breaks and the escapes.
        QByteArray data = sink.mails().back().data;
        data.replace("=\r\n", "");
        QByteArray decoded;
        for (qsizetype i = 0; i < data.size(); ++i) {
            if (data[i] == '=' && i + 2 < data.size() && isxdigit(uchar(data[i + 1])) &&
                isxdigit(uchar(data[i + 2]))) {
                decoded += char(data.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else {
                decoded += data[i];
            }
        }
        return QString::fromUtf8(decoded);
    };
    QString mail = send("firma1.Export_Mail", "html");
    EXPECT_TRUE(mail.contains("&lt;i&gt;Unu&lt;/i&gt; &amp; doi")) << mail.toStdString();
    EXPECT_FALSE(mail.contains("filename="));
    mail = send("firma1.export_mail", "XLSX");
    EXPECT_TRUE(QRegularExpression("filename=\"[0-9A-F]{32}\\.XLSX\"",
                                   QRegularExpression::CaseInsensitiveOption)
                    .match(mail)
                    .hasMatch());
    mail = send("firma1.export_mail", "PDF");
    EXPECT_TRUE(mail.contains(".PDF\""));
    for (const auto& [name, kind] : std::vector<std::pair<QString, QString>>{
             {"firma1.export_mail", "xls"},
             {"firma1.nu_exista", "HTML"},
             {"firma1.export_mail;drop table firma1.nu_sterge", "HTML"}}) {
        mail = send(name, kind);
        EXPECT_FALSE(mail.contains("filename=")) << name.toStdString();
        EXPECT_FALSE(mail.contains("<table")) << name.toStdString();
    }
    database.ExecSuper("SELECT count(*) FROM firma1.nu_sterge");  // still there

    // A database server outside the settings never gets the application user's password: not
    // another host, nor another port of the allowed one. Each drop is logged.
    QTcpServer stranger, otherPort;
    ASSERT_TRUE(stranger.listen(QHostAddress("127.0.0.2")));
    ASSERT_TRUE(otherPort.listen(QHostAddress("127.0.0.1")));
    auto table = [&](const QString& host, int port, const QString& name) {
        Json request = MailRequest(sink.port(), "Tabel:");
        request["AttachTable"] = {{"DataBaseType", "PG"},
                                  {"ServerIP", host.toStdString()},
                                  {"ServerPort", std::to_string(port)},
                                  {"DBName", database.name.toStdString()},
                                  {"TableName", name.toStdString()},
                                  {"AttachmentType", "HTML"}};
        log.clear();
        EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["result"],
                  "ok");
        return QString::fromUtf8(sink.mails().back().data).contains("<table");
    };
    struct Refused {
        QString host;
        int port;
        QString table;
        QString logged;  // the end of the drop's log line
    };
    const Refused refused[] = {
        {"127.0.0.2", stranger.serverPort(), "firma1.export_mail",
         QStringLiteral("serverul de baze de date \"127.0.0.2:%1\" nu este permis; mailul pleaca "
                        "fara tabel")
             .arg(stranger.serverPort())},
        {"127.0.0.1", otherPort.serverPort(), "firma1.export_mail",
         QStringLiteral("serverul de baze de date \"127.0.0.1:%1\" nu este permis; mailul pleaca "
                        "fara tabel")
             .arg(otherPort.serverPort())},
        {database.host, database.port, "qormadmin.firma",
         "schema \"qormadmin\" nu este a unei firme (AttachTableSchemas in QoxWebServer.ini); "
         "mailul pleaca fara tabel"},
        {database.host, database.port, "pg_catalog.pg_authid",
         "schema \"pg_catalog\" nu este a unei firme (AttachTableSchemas in QoxWebServer.ini); "
         "mailul pleaca fara tabel"},
        {database.host, database.port, "pg_user",
         "schema \"pg_catalog\" nu este a unei firme (AttachTableSchemas in QoxWebServer.ini); "
         "mailul pleaca fara tabel"},
        {database.host, database.port, "firma1.nu_exista",
         "tabelul \"firma1.nu_exista\" nu exista; mailul pleaca fara tabel"},
        {database.host, database.port, "a;b", "\"a;b\" nu este un nume de tabel; mailul pleaca fara tabel"},
    };
    for (const Refused& r : refused) {
        EXPECT_FALSE(table(r.host, r.port, r.table)) << r.table.toStdString();
        EXPECT_EQ(log.filter("]  AttachTable: ").size(), 1) << log.join("\n").toStdString();
        EXPECT_TRUE(log.filter("]  AttachTable: ").value(0).endsWith(r.logged))
            << log.join("\n").toStdString();
    }
    EXPECT_FALSE(stranger.waitForNewConnection(200));
    EXPECT_FALSE(otherPort.waitForNewConnection(200));
    // "localhost" names the allowed server: compared after resolution.
    EXPECT_TRUE(table("localhost", database.port, "firma1.export_mail"));
    // The exported files went with their mails.
    EXPECT_TRUE(QDir(home.filePath("Attachments")).entryList(QDir::Files).isEmpty());
}

TEST_F(ServerFixture, ExportedAttachmentsAreKeptWhenTheSettingSaysSo) {
    const auto& database = qox::test::TestDatabase::Get();
    database.ExecSuper(R"(CREATE TABLE IF NOT EXISTS firma1.export_pastrat (cod integer);
        GRANT ALL ON firma1.export_pastrat TO "RODODURAVA";)");
    StartServer("Postgres=1\nKeepExportedAttachments=1\n");
    UseTestDatabase();
    qox::test::SmtpSink sink;
    for (const char* kind : {"XLSX", "HTML"}) {
        Json request = MailRequest(sink.port(), "Tabel:");
        request["AttachTable"] = {{"DataBaseType", "PG"},
                                  {"ServerIP", database.host.toStdString()},
                                  {"ServerPort", std::to_string(database.port)},
                                  {"DBName", database.name.toStdString()},
                                  {"TableName", "firma1.export_pastrat"},
                                  {"AttachmentType", kind}};
        EXPECT_EQ(PostJson("/root/SendMail", QByteArray::fromStdString(request.dump()))["result"],
                  "ok");
    }
    ASSERT_EQ(sink.mails().size(), 2u);
    const QStringList kept = QDir(home.filePath("Attachments")).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << kept.join(' ').toStdString();
    const QRegularExpression xlsx("\\.XLSX$", QRegularExpression::CaseInsensitiveOption);
    EXPECT_EQ(kept.filter(xlsx).size(), 1) << kept.join(' ').toStdString();
}

TEST(AllowedDatabaseServer, EntriesWithPortsAndResolvedHosts) {
    QTemporaryDir home;
    qox::rtl::SetProgramFolder(home.path());
    auto settings = [&](const QByteArray& postgresql) {
        QFile ini(home.filePath("DBParams.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[POSTGRESQL]\nServerName=SERVER_ADDR\n" + postgresql);
    };
    struct Case {
        const char* host;
        const char* port;
        const char* address;  // empty: refused
    };
    settings("SERVER_ADDR=db1.invalid:5433\nAllowedServers=127.0.0.1; localhost:6000,[::1]:7000\n");
    const Case cases[] = {{"127.0.0.1", "5433", "127.0.0.1"},  // a bare host: the address's port
                          {"127.0.0.1", "5432", ""},
                          {"localhost", "5433", "127.0.0.1"},
                          {"127.0.0.1", "6000", "127.0.0.1"},
                          {"::1", "7000", "::1"},
                          {"::1", "5433", ""},
                          {"127.0.0.2", "5433", ""},
                          {"", "5433", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(qox::session::AllowedDatabaseServer(c.host, c.port), c.address)
            << c.host << ":" << c.port;
    settings("SERVER_ADDR=localhost\n");
    EXPECT_EQ(qox::session::AllowedDatabaseServer("127.0.0.1", ""), "127.0.0.1");
    EXPECT_EQ(qox::session::AllowedDatabaseServer("127.0.0.1", "5432"), "127.0.0.1");
    EXPECT_EQ(qox::session::AllowedDatabaseServer("127.0.0.1", "5433"), "");
    qox::rtl::SetProgramFolder({});
}

TEST(SendMailRecording, MailsAndAttachmentsAreRecordedInTheCompany) {
    const auto& database = qox::test::TestDatabase::Get();
    QTemporaryDir folder;
    for (const char* name : {"factura.pdf", "aviz.txt"}) {
        QFile attachment(folder.filePath(name));
        ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
        attachment.write(QByteArray("%PDF-1.4 ") + name);
    }
    qox::db::IsPostgreSQL = true;
    qox::db::TQormSQLConnection connection;
    database.SetConnectionParams(connection);
    connection.SetAdmin("firma1");
    connection.Open();

    qox::test::SmtpSink sink;
    TSendMail mail;
    mail.SM_ServerMail = "127.0.0.1";
    mail.SM_PortServer = sink.port();
    mail.SM_FromAddress = "a@firma.ro";
    mail.SM_ToAddress = "b@x.ro; c@x.ro";
    mail.SM_Subject = "Luna 3";
    mail.SM_Message = "m";
    mail.SM_Semnatura = "semnatura";
    mail.SM_AttachMents = ";" + folder.filePath("factura.pdf") + ";" + folder.filePath("lipsa.pdf") +
                          ";" + folder.filePath("aviz.txt");
    EXPECT_TRUE(mail.DoSendMail(&connection));
    sink.refuseRecipients = true;
    mail.SM_Subject = "Luna 4";
    mail.SM_AttachMents.clear();
    EXPECT_FALSE(mail.DoSendMail(&connection));

    auto rows = [&](const QString& sql) {
        qox::db::TQormDBSQLTable query(&connection);
        query.SetSQL(sql);
        query.Open();
        QStringList lines;
        for (query.First(); !query.Eof(); query.Next()) {
            QStringList cells;
            for (int i = 0; i < query.FieldCount(); ++i) cells << query.Fields(i).AsString();
            lines << cells.join('|');
        }
        return lines;
    };
    EXPECT_EQ(rows("SELECT subject, sender, recipients, host, port, domain, msg, webserver, eroare,"
                   " (datainreg IS NOT NULL)::int FROM firma1.mailuri ORDER BY id_mail"),
              QStringList({"Luna 3|a@firma.ro|b@x.ro; c@x.ro|127.0.0.1|" +
                               QString::number(sink.port()) + "||m|1|Ok|1",
                           "Luna 4|a@firma.ro|b@x.ro; c@x.ro|127.0.0.1|" +
                               QString::number(sink.port()) + "||m|1|RCPT failed: 550|1"}));
    EXPECT_EQ(rows("SELECT m.subject, f.filename, convert_from(f.attachfile, 'UTF8') FROM "
                   "firma1.mailuri1 f JOIN firma1.mailuri m USING (id_mail) ORDER BY f.filename"),
              QStringList({"Luna 3|aviz.txt|%PDF-1.4 aviz.txt",
                           "Luna 3|factura.pdf|%PDF-1.4 factura.pdf"}));
    // The work tables were taken over: a second call records nothing again.
    qox::db::TQormDBStoredProc post;
    post.SetSqlConnection(&connection);
    post.SetProcName("PKG_MAIL_UTILS.PostRecord_mail");
    post.ExecProc();
    EXPECT_EQ(rows("SELECT count(*) FROM firma1.mailuri"), QStringList({"2"}));
    qox::db::IsPostgreSQL = false;
}
