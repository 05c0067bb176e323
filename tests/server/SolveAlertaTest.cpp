// SolveAlerta over HTTP against the demo company, with the SMTP sink as the company's mail
// server and an HTTP fake as the SMS provider: the list alert's mails (the whole result to the
// fixed recipients, each A_MAILTO address only its rows), its SMS, its run in ALERTE_INFO and its
// postings; the action alert; the errors of requests, settings and results; the pause between
// groups of mails; the texts of mails and files.
#include "CompanyFixture.h"
#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "peers/HttpFake.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"
#include "peers/SmtpSink.h"
#include "platform/data/MemTable.h"
#include "server/AlertRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <future>
#include <thread>
#include <map>
#include <zip.h>

using Json = nlohmann::json;
using qox::server::TSyncDoAlerta;

namespace {

// The attached files of a mail as sent: name to content.
std::map<QString, QByteArray> Attachments(const QByteArray& mail) {
    std::map<QString, QByteArray> files;
    static const QRegularExpression part(
        QStringLiteral("filename=\"([^\"]*)\"\r\n\r\n([A-Za-z0-9+/=\r\n]*)"));
    auto it = part.globalMatch(QString::fromUtf8(mail));
    while (it.hasNext()) {
        const auto m = it.next();
        files[m.captured(1)] = QByteArray::fromBase64(m.captured(2).remove("\r\n").toLatin1());
    }
    return files;
}

// Every file of a zip archive in memory, one after the other (empty when it is no archive).
QByteArray Unzipped(const QByteArray& archive) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.constData(), archive.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    QByteArray content;
    if (!zip) {
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return content;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        if (zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0)) {
            char buffer[4096];
            zip_int64_t n;
            while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) content.append(buffer, n);
            zip_fclose(file);
        }
    }
    zip_close(zip);
    zip_error_fini(&error);
    return content;
}

QString Body(const QByteArray& mail) {
    // The text part is quoted-printable: soft breaks removed and "=3D" read back is enough here.
    QString text = QString::fromUtf8(mail);
    text.remove("=\r\n");
    return text.replace("=3D", "=");
}

const qox::test::ReceivedMail* MailTo(const std::vector<qox::test::ReceivedMail>& mails,
                                      const QString& address) {
    for (const auto& m : mails)
        if (m.recipients.contains(address)) return &m;
    return nullptr;
}

class SolveAlerta : public qox::test::CompanyFixture {
protected:
    qox::test::HttpFake sms{[](const qox::test::FakeRequest&) {
        return qox::test::FakeAnswer{200, "application/json", R"({"successMessage":"trimis"})"};
    }};

    void Start(const QString& settings = {}) {
        StartCompany("UrlAdvert=" + sms.url() + "\n" + settings);
        SetConstant("ProviderSMS", "2");
        SetConstant("AdvertAuthKey", "Bearer cheie-sms");
    }

    Json Request(const Json& codAlerta) const {
        Json info = Company();
        info["CodAlerta"] = codAlerta;
        return {{"AlertaInfo", info}};
    }
    Json Run(const Json& request) {
        return PostJson("/root/SolveAlerta", QByteArray::fromStdString(request.dump()));
    }
    Json Run(int codAlerta) { return Run(Request(codAlerta)); }

    // A list alert of its own over the demo sales.
    void NewAlert(int code, const QString& sql, int tipExport = 3) {
        Change(QString("INSERT INTO alerte (codalerta, denumire, obs, activ, sql, userid, "
                       "tipalerta, webserver, tipexport, titluxls, customsubject, custommessage, "
                       "customfooter) VALUES (%1, 'TEST_%1', 'Test %1', 1, $q$%2$q$, 420, 0, 1, "
                       "%3, 'Fisier <&GRUPA>', 'Subiect <&GRUPA>', 'Antet', 'Final')")
                   .arg(code)
                   .arg(sql)
                   .arg(tipExport),
               QString("DELETE FROM alerte WHERE codalerta = %1").arg(code));
        // The export's layout: partner and group.
        Change(QString("INSERT INTO qormadmin.listcols (codlistcols, listid, listver, fieldnr, "
                       "visible, fieldname, usercolumn, display, fieldsize, fieldtype) SELECT "
                       "nextval('qormadmin.seq_listcols_codlistcols'), -1, %1, n, 'T', f, 1, f, "
                       "200, 0 FROM (VALUES (0, 'A_PARTENER'), (1, 'A_GRUPA')) v(n, f)")
                   .arg(code),
               QString("DELETE FROM qormadmin.listcols WHERE listid = -1 AND listver = %1")
                   .arg(code));
    }
};

TEST(AlertTexts, MarkersOfMailTextsAndFileNames) {
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 30));
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"Vanzari %LUNA% %ANUL%", "Vanzari Martie 2024"},
        {"%sysdate% %Ziua% la %ORA%:%MIN% (%ORA:MIN%)", "05.03.2024 5 la 09:07 (09:07)"},
        {"a|b||c", "a\r\nb\r\n\r\nc"},
        // Without a result every column name stands for itself.
        {"Grupa <&GRUPA> si <&grupa>", "Grupa GRUPA si GRUPA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSyncDoAlerta::InlocuireMarcaje(c.text, nullptr, now, false), c.expected)
            << c.text.toStdString();
    EXPECT_EQ(TSyncDoAlerta::CurataNumeFisier("a|b/c\\d*e\x01"), "a_b_c_dxe");
    EXPECT_EQ(TSyncDoAlerta::BlocActiune("SELECT 1", " v integer; ", "\r\n  x := 1; %SQL%; \t"),
              "Declare\rv integer;\rBegin\rx := 1; SELECT 1;\rEnd;");
    EXPECT_EQ(TSyncDoAlerta::BlocActiune("SELECT 1", "", "%SQL%;"), "Begin\rSELECT 1;\rEnd;");
    EXPECT_EQ(TSyncDoAlerta::BlocActiune("SELECT 1", "v int;", " \r\n"), "SELECT 1");
}

TEST_F(SolveAlerta, RequestsThatCannotRun) {
    Start();
    struct Case {
        std::string body;
        Json erori;
    };
    Json request = Request(1);
    request["AlertaInfo"]["ServerIP"] = "10.20.30.40";
    Json badSchema = Request(1);
    badSchema["AlertaInfo"]["Skema"] = "firma1; drop table alerte";
    const Case cases[] = {
        {"", Errors({"Structura pachetului este invalida"})},
        {"[1", Errors({"Structura pachetului este invalida"})},
        {"{}", Errors({"Nu ai trimis parametrul \"AlertaInfo\" "})},
        {R"({"alertainfo":""})", Errors({"Nu ai trimis parametrul \"AlertaInfo\" "})},
        {request.dump(),
         Json::array({"Eroare deschidere conexiune la baza de date  : Serverul de baze de date "
                      "\"10.20.30.40:" + std::to_string(qox::test::TestDatabase::Get().port) +
                          "\" nu este permis",
                      "Nu ma pot conecta la firma firma1"})},
        {badSchema.dump(),
         Errors({"Eroare deschidere conexiune la baza de date  : Schema \"firma1; drop table "
                 "alerte\" nu este un nume valid",
                 "Nu ma pot conecta la firma firma1; drop table alerte"})},
        // An alert that does not exist runs nothing and reports nothing.
        {Request(999).dump(), Json::array()},
    };
    for (const Case& c : cases) {
        const Json answer = PostJson("/root/SolveAlerta", QByteArray::fromStdString(c.body));
        EXPECT_EQ(answer["erori"], c.erori) << c.body;
        EXPECT_EQ(answer["result"], c.erori.empty() ? "ok" : "error") << c.body;
    }
    EXPECT_TRUE(sink.mails().empty());
    EXPECT_EQ(Scalar("SELECT count(*) FROM alerte WHERE codalerta = 1"), "1");
    // The application user's password never reaches the log.
    EXPECT_FALSE(log.join('\n').contains(qox::test::TestDatabase::Get().password));
}

TEST_F(SolveAlerta, ListAlertMailsEachAddressItsRowsSendsSmsAndRecordsTheRun) {
    Start();
    Change("UPDATE alerte SET tipexport = 3 WHERE codalerta = 1",
           "UPDATE alerte SET tipexport = 1 WHERE codalerta = 1");
    const QString runs = Scalar("SELECT count(*) FROM alerte_info WHERE codalerta = 1");
    EXPECT_EQ(Run(1), Json::parse(R"({"result":"ok","erori":[]})"));

    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 3u);
    const qox::test::ReceivedMail* fixed = MailTo(mails, "admin@firma-demo.ro");
    const qox::test::ReceivedMail* clienti = MailTo(mails, "clienti@firma-demo.ro");
    const qox::test::ReceivedMail* distribuitori = MailTo(mails, "distribuitori@firma-demo.ro");
    ASSERT_TRUE(fixed && clienti && distribuitori);
    EXPECT_EQ(fixed->mailFrom, "rapoarte@firma-demo.ro");
    EXPECT_EQ(fixed->user, "rapoarte@firma-demo.ro");
    EXPECT_EQ(fixed->password, "parola-demo");
    const QString idx = Scalar("SELECT max(codrulare) FROM alerte_info WHERE codalerta = 1");
    // The fixed recipients get the whole result, named by the alert's explanation.
    auto files = Attachments(fixed->data);
    ASSERT_EQ(files.count("Vanzari pe grupe.CSV"), 1u) << fixed->data.toStdString();
    const QByteArray all = files["Vanzari pe grupe.CSV"];
    for (const char* partner : {"ALFA SRL", "BETA SA", "GAMMA & FIU", "DELTA <IMPEX>"})
        EXPECT_TRUE(all.contains(partner)) << partner;
    EXPECT_TRUE(Body(fixed->data).contains("Subject: Vanzari pe grupe/Vanzari %LUNA% %ANUL%"))
        << fixed->data.toStdString();
    // Each address gets only its rows, in a file named by the export title.
    files = Attachments(clienti->data);
    const QString clientiFile = "Vanzari CLIENTI _" + idx + ".CSV";
    ASSERT_EQ(files.count(clientiFile), 1u) << clienti->data.toStdString();
    EXPECT_TRUE(files[clientiFile].contains("ALFA SRL"));
    EXPECT_TRUE(files[clientiFile].contains("BETA SA"));
    EXPECT_FALSE(files[clientiFile].contains("GAMMA"));
    files = Attachments(distribuitori->data);
    const QString distribuitoriFile = "Vanzari DISTRIBUITORI _" + idx + ".CSV";
    ASSERT_EQ(files.count(distribuitoriFile), 1u);
    EXPECT_TRUE(files[distribuitoriFile].contains("GAMMA & FIU"));
    EXPECT_FALSE(files[distribuitoriFile].contains("ALFA"));
    const QDate today = QDate::currentDate();
    static const char* const luni[] = {"Ianuarie", "Februarie", "Martie", "Aprilie",
                                       "Mai", "Iunie", "Iulie", "August", "Septembrie",
                                       "Octombrie", "Noiembrie", "Decembrie"};
    const QString body = Body(clienti->data);
    EXPECT_TRUE(body.contains(QString("Subject: Vanzari %1 %2").arg(luni[today.month() - 1]).arg(today.year())))
        << body.toStdString();
    EXPECT_TRUE(body.contains("Buna ziua,<br>Vanzarile grupei CLIENTI:<br>")) << body.toStdString();
    EXPECT_TRUE(body.contains("Raport generat la " + today.toString("dd.MM.yyyy")));

    // One SMS per row to the row's number, with the row's text.
    const auto requests = sms.requests();
    ASSERT_EQ(requests.size(), 5u);
    std::multimap<std::string, std::string> sent;
    for (const auto& r : requests) {
        EXPECT_EQ(r.header("authorization"), "Bearer cheie-sms");
        const Json b = Json::parse(r.body.toStdString());
        sent.emplace(b["phone"], b["shortTextMessage"]);
    }
    EXPECT_EQ(sent.count("0740000001"), 3u);
    EXPECT_EQ(sent.count("0740000002"), 2u);
    EXPECT_EQ(sent.find("0740000002")->second.rfind("Vanzare ", 0), 0u);

    // The run: its row in ALERTE_INFO, its postings, its log.
    EXPECT_EQ(Scalar("SELECT count(*) FROM alerte_info WHERE codalerta = 1").toInt(),
              runs.toInt() + 1);
    EXPECT_EQ(Scalar("SELECT rezultat FROM alerte_info WHERE codrulare = " + idx),
              "Result count:5");
    const QString info = Scalar("SELECT info_filtre FROM alerte_info WHERE codrulare = " + idx);
    EXPECT_TRUE(info.startsWith(QString("Vanzari pe grupe[VANZARI_GRUPE] \rAn = %1 Luna = %2\rData rulare ")
                                    .arg(today.year())
                                    .arg(today.month())))
        << info.toStdString();
    EXPECT_EQ(Scalar("SELECT string_agg(tip || username, ',' ORDER BY tip) FROM alerte_postari "
                     "WHERE codrulare = " + idx),
              "Mana,Tana");
    const QString text = log.join('\n');
    EXPECT_TRUE(text.contains("]  MailAlert: destinatar comun = True, adrese MAILTO = 2"));
    EXPECT_TRUE(text.contains("]  Filter : 1 = A_MailTo = 'clienti@firma-demo.ro'"));
    EXPECT_TRUE(text.contains("]  SMSAlert: numere de telefon (SMSTO) = 2, randuri = 5"));
    EXPECT_TRUE(text.contains("]  SMSAlert: telefoanele din ALERTE0 (0740000009) nu primesc SMS"));
    EXPECT_FALSE(text.contains("parola-demo"));
    EXPECT_FALSE(text.contains("cheie-sms"));
    // The list's work tables are gone.
    EXPECT_EQ(Scalar("SELECT count(*) FROM pg_tables WHERE schemaname = 'firma1' AND tablename "
                     "LIKE 'tmp_alert%'"),
              "0");
}

TEST_F(SolveAlerta, AnAddressGetsOnlyItsOwnRowsWhateverItsCharacters) {
    Start();
    // "_" and "%" would match other addresses as a pattern.
    NewAlert(4201,
             "SELECT den AS partener, grupa, CASE WHEN val > 1000 THEN 'a_b@x.ro' WHEN val > 50 "
             "THEN 'axb@x.ro' ELSE 'a%b@x.ro' END AS mailto, '?' AS smsto FROM lista_demo");
    EXPECT_EQ(Run(4201), Json::parse(R"({"result":"ok","erori":[]})"));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 3u);
    struct Case {
        QString address;
        QStringList own, others;
    };
    const Case cases[] = {
        {"a_b@x.ro", {"ALFA SRL", "GAMMA & FIU"}, {"BETA SA", "DELTA", "EPSILON"}},
        {"axb@x.ro", {"BETA SA", "EPSILON"}, {"ALFA SRL", "GAMMA", "DELTA"}},
        {"a%b@x.ro", {"DELTA"}, {"ALFA SRL", "BETA SA", "GAMMA", "EPSILON"}},
    };
    for (const Case& c : cases) {
        const auto* mail = MailTo(mails, c.address);
        ASSERT_TRUE(mail) << c.address.toStdString();
        const auto files = Attachments(mail->data);
        ASSERT_EQ(files.size(), 1u);
        const QByteArray rows = files.begin()->second;
        for (const QString& p : c.own) EXPECT_TRUE(rows.contains(p.toUtf8())) << p.toStdString();
        for (const QString& p : c.others) EXPECT_FALSE(rows.contains(p.toUtf8())) << p.toStdString();
    }
}

TEST_F(SolveAlerta, ResultsSettingsAndSmsErrors) {
    Start();
    struct Case {
        const char* name;
        QString sql;
        std::vector<std::pair<QString, QString>> constants;
        Json erori;
    };
    const QString none = "SELECT den AS partener, grupa, 'x@y.ro' AS mailto, '?' AS smsto "
                         "FROM lista_demo WHERE den = 'NIMENI'";
    const QString sms = "SELECT den AS partener, grupa, '0740' AS smsto FROM lista_demo";
    const Case cases[] = {
        {"an empty result", none, {}, Errors({"NoResults..."})},
        {"provider not set", sms, {{"ProviderSMS", "0"}},
         Errors({"Nu ai setat constanta  \"ProviderSMS\" ", "Eroare la trimitere SMS"})},
        {"provider not a number", sms, {{"ProviderSMS", "doi"}},
         Errors({"Nu ai setat constanta  \"ProviderSMS\" ", "Eroare la trimitere SMS"})},
        {"provider unknown", sms, {{"ProviderSMS", "4"}},
         Errors({"Valoare eronata pentru constanta  \"ProviderSMS\" ", "Eroare la trimitere SMS"})},
        {"provider keys missing", sms, {{"ProviderSMS", "3"}},
         Errors({"Nu ai setat constanta  \"NotificaAuthKey\" ",
                 "Nu ai setat constanta  \"NotificaAPISecret\" ", "Eroare la trimitere SMS"})},
    };
    int code = 4210;
    for (const Case& c : cases) {
        NewAlert(code, c.sql);
        for (const auto& [simbol, value] : c.constants) SetConstant(simbol, value);
        const Json answer = Run(code);
        EXPECT_EQ(answer["erori"], c.erori) << c.name;
        EXPECT_EQ(answer["result"], "error") << c.name;
        ++code;
    }
    // A query without SMSTO: the SMS step reports the server's error.
    NewAlert(code, "SELECT den AS partener, grupa FROM lista_demo");
    Change("INSERT INTO alerte0 (codalerta, email, recipient) VALUES (" + QString::number(code) +
               ", 1, 'fix@x.ro')",
           "DELETE FROM alerte0 WHERE codalerta = " + QString::number(code));
    const Json answer = Run(code);
    ASSERT_EQ(answer["erori"].size(), 2u) << answer.dump();
    EXPECT_EQ(answer["erori"][0].get<std::string>().rfind("Eroare SMSAlert : ", 0), 0u);
    EXPECT_NE(answer["erori"][0].get<std::string>().find("smsto"), std::string::npos);
    EXPECT_EQ(answer["erori"][1], "Eroare la trimitere SMS");
    EXPECT_EQ(sink.mails().size(), 1u);
}

// Deliberately unlike the rule that counts one row as none: a single finding is mailed.
TEST_F(SolveAlerta, OneRowIsAResult) {
    Start();
    NewAlert(4218, "SELECT den AS partener, grupa, 'x@y.ro' AS mailto, '?' AS smsto FROM "
                   "lista_demo WHERE den = 'ALFA SRL'");
    EXPECT_EQ(Run(4218), Json::parse(R"({"result":"ok","erori":[]})"));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto files = Attachments(mails[0].data);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files.begin()->second.contains("ALFA SRL"));
    EXPECT_FALSE(files.begin()->second.contains("BETA"));
    EXPECT_EQ(Scalar("SELECT rezultat FROM alerte_info WHERE codalerta = 4218 ORDER BY "
                     "codalertainfo DESC LIMIT 1"),
              "Result count:1");
}

TEST_F(SolveAlerta, MissingMailSettingsAreNamed) {
    Start();
    Change("UPDATE qormadmin.usermail SET username = '', fromaddress = NULL WHERE userid = 420",
           "UPDATE qormadmin.usermail SET username = 'rapoarte@firma-demo.ro', fromaddress = "
           "'rapoarte@firma-demo.ro' WHERE userid = 420");
    Change("UPDATE qormadmin.servmail SET servermail = NULL WHERE codservmail = 1",
           "UPDATE qormadmin.servmail SET servermail = '127.0.0.1' WHERE codservmail = 1");
    NewAlert(4220, "SELECT den AS partener, grupa, 'x@y.ro' AS mailto, '?' AS smsto FROM "
                   "lista_demo");
    EXPECT_EQ(Run(4220)["erori"],
              Errors({"Nu ai setat parametrul  ServerMail ", "Nu ai setat parametrul FromAddress ",
                      "Nu ai setat parametrul UserName", "Err initializare credentiale...",
                      "Eroare la trimitere Mail"}));
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(SolveAlerta, ExportRecipientsSaveInsideTheAlertsFolder) {
    Start();
    // An address of the result and a fixed recipient that export; "?" and blank recipients.
    NewAlert(4230, "SELECT den AS partener, grupa, 'EXPORT:../../adresa' AS mailto, '?' AS smsto "
                   "FROM lista_demo");
    Change("INSERT INTO alerte0 (codalerta, email, recipient) VALUES (4230, 1, "
           "'EXPORT:../../../iesire'), (4230, 1, '?'), (4230, 1, '  ')",
           "DELETE FROM alerte0 WHERE codalerta = 4230");
    Change("UPDATE alerte SET denumire = '../../evadare' WHERE codalerta = 4230",
           "UPDATE alerte SET denumire = 'TEST_4230' WHERE codalerta = 4230");
    EXPECT_EQ(Run(4230), Json::parse(R"({"result":"ok","erori":[]})"));
    EXPECT_TRUE(sink.mails().empty());
    QStringList files;
    QDirIterator it(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(home.path()).relativeFilePath(it.next());
    files.sort();
    // The fixed recipients' folder has no name of the alert.
    EXPECT_TRUE(files.contains("Attachments/Alert_/.._.._.._IESIRE.CSV")) << files.join(", ").toStdString();
    EXPECT_TRUE(files.contains("Attachments/Alert_.._.._evadare/.._.._ADRESA.CSV"))
        << files.join(", ").toStdString();
    for (const QString& f : files) EXPECT_FALSE(f.startsWith("..")) << f.toStdString();
}

TEST_F(SolveAlerta, ActionAlertRunsItsBlockAndRecordsTheRun) {
    Start();
    const QString before = Scalar("SELECT count(*) FROM alerte_numarare");
    EXPECT_EQ(Run(2), Json::parse(R"({"result":"ok","erori":[]})"));
    EXPECT_EQ(Scalar("SELECT count(*) FROM alerte_numarare").toInt(), before.toInt() + 1);
    EXPECT_EQ(Scalar("SELECT nr FROM alerte_numarare ORDER BY datarul DESC LIMIT 1"), "5");
    EXPECT_EQ(Scalar("SELECT rezultat FROM alerte_info WHERE codalerta = 2 ORDER BY "
                     "codalertainfo DESC LIMIT 1"),
              "Result count:0");
    // Two runs, two run indexes.
    EXPECT_EQ(Run(2)["result"], "ok");
    EXPECT_EQ(Scalar("SELECT count(DISTINCT codrulare) FROM alerte_info WHERE codalerta = 2"),
              "2");
    EXPECT_TRUE(sink.mails().empty());
    EXPECT_TRUE(sms.requests().empty());
}

// Mails go in groups of MaxNumarMail with a pause of DelaySendMail seconds after each group;
// meanwhile the server answers other requests (their log lines pass the main thread), while a
// second alert waits for the first to end.
TEST_F(SolveAlerta, ThePauseBetweenMailsLetsOtherRequestsThroughButNotOtherAlerts) {
    Start("MaxNumarMail=1\nDelaySendMail=2\n");
    NewAlert(4240, "SELECT den AS partener, grupa, lower(grupa) || '@x.ro' AS mailto, '?' AS "
                   "smsto FROM lista_demo");
    auto post = [this](const QString& method, const QByteArray& body) {
        qox::net::HttpClientRequest request;
        request.url = QString("http://127.0.0.1:%1/root/%2").arg(control.Port()).arg(method);
        request.body = body;
        request.timeoutMs = 60000;
        return qox::net::HttpSend(request);
    };
    const QByteArray body = QByteArray::fromStdString(Request(4240).dump());
    using Clock = std::chrono::steady_clock;
    auto first = std::async(std::launch::async, [&] {
        post("SolveAlerta", body);
        return Clock::now();
    });
    auto others = std::async(std::launch::async, [&] {
        while (sink.mails().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The first alert pauses now.
        auto second = std::async(std::launch::async, [&] { return post("SolveAlerta", body); });
        const auto faCeva = post("FaCeva", "{}");
        const auto answered = Clock::now();
        EXPECT_TRUE(faCeva.body.contains("Maria"));
        EXPECT_EQ(second.get().status, 200);
        return answered;
    });
    while (first.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready ||
           others.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const auto firstDone = first.get();
    EXPECT_LT(others.get(), firstDone) << "the pause held the other request";
    EXPECT_EQ(sink.mails().size(), 4u);
    // The runs never overlap.
    int open = 0;
    for (const QString& line : log) {
        if (line.endsWith("]  Start Synchronize")) {
            EXPECT_EQ(++open, 1);
        }
        if (line.endsWith("]  End Synchronize")) --open;
    }
    EXPECT_EQ(open, 0);
}

TEST_F(SolveAlerta, ANegativePauseCountsAsNone) {
    Start("MaxNumarMail=1\nDelaySendMail=-5\n");
    NewAlert(4250, "SELECT den AS partener, grupa, lower(grupa) || '@x.ro' AS mailto, '?' AS "
                   "smsto FROM lista_demo");
    EXPECT_EQ(Run(4250), Json::parse(R"({"result":"ok","erori":[]})"));
    EXPECT_EQ(sink.mails().size(), 2u);
}

// A PDF writer standing in for the list printer: the file it writes names the rows it got.
class RowsPrinter : public qox::lists::TListPrinter {
public:
    void PrintQuiet(qox::lists::TQormLista&) override {}
    void ExportPdf(qox::lists::TQormLista& list, const QString& path) override {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write("%PDF-1.4");
        for (list.FDataSet->First(); !list.FDataSet->Eof(); list.FDataSet->Next())
            file.write(" " + list.FDataSet->FieldByName("A_PARTENER").AsString().toUtf8());
    }
};

// The export kinds of an alert: XLSX and PDF (by the list printer) attached, HTML as the body.
TEST_F(SolveAlerta, TheExportKindsOfTheResult) {
    Start();
    auto& environment = qox::lists::ListEnvironment();
    const auto printer = environment.Printer;
    environment.Printer = std::make_shared<RowsPrinter>();
    struct Restore {
        std::shared_ptr<qox::lists::TListPrinter> printer;
        ~Restore() { qox::lists::ListEnvironment().Printer = printer; }
    } restore{printer};
    const QString sql = "SELECT den AS partener, grupa, 'x@y.ro' AS mailto, '?' AS smsto FROM "
                        "lista_demo WHERE den IN ('ALFA SRL', 'GAMMA & FIU')";
    struct Case {
        int tipExport;
        QString extension;  // of the attachment; empty: the result is the mail's body
    };
    const Case cases[] = {{1, ".XLSX"}, {2, ""}, {4, ".PDF"}};
    int code = 4261;
    for (const Case& c : cases) {
        const size_t before = sink.mails().size();
        NewAlert(code, sql, c.tipExport);
        EXPECT_EQ(Run(code), Json::parse(R"({"result":"ok","erori":[]})")) << c.tipExport;
        const auto mails = sink.mails();
        ASSERT_EQ(mails.size(), before + 1) << c.tipExport;
        const auto files = Attachments(mails.back().data);
        if (c.extension.isEmpty()) {
            EXPECT_TRUE(files.empty());
            const QString body = Body(mails.back().data);
            EXPECT_TRUE(body.contains("ALFA SRL")) << body.toStdString();
            EXPECT_TRUE(body.contains("GAMMA &amp; FIU")) << body.toStdString();
        } else {
            ASSERT_EQ(files.size(), 1u) << c.tipExport;
            EXPECT_TRUE(files.begin()->first.endsWith(c.extension))
                << files.begin()->first.toStdString();
            const QByteArray& file = files.begin()->second;
            const QByteArray text = c.extension == ".XLSX" ? Unzipped(file) : file;
            EXPECT_TRUE(file.startsWith(c.extension == ".XLSX" ? "PK" : "%PDF")) << c.tipExport;
            EXPECT_TRUE(text.contains("ALFA SRL")) << c.tipExport;
            EXPECT_TRUE(text.contains("GAMMA &amp; FIU") || text.contains("GAMMA & FIU"));
            EXPECT_FALSE(text.contains("BETA")) << c.tipExport;
        }
        ++code;
    }
}

}  // namespace
