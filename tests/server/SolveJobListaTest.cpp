// SolveJobLista over HTTP against the demo company: the checks of the request and of the
// company it names, the job line that does not exist, and the texts of a job run (session
// statements, the replay block, export names).
#include "CompanyFixture.h"
#include "TestDatabase.h"
#include "framework/db/DirectText.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/ListEnvironment.h"
#include "lists/QormLista.h"
#include "peers/SmtpSink.h"
#include "server/JobRunner.h"

#include <QDir>
#include <QThread>
#include <QRegularExpression>

using qox::server::TSyncDoJob;
using Json = nlohmann::json;

namespace {

struct Dialect {
    explicit Dialect(bool postgres) : saved(qox::db::IsPostgreSQL) { qox::db::IsPostgreSQL = postgres; }
    ~Dialect() { qox::db::IsPostgreSQL = saved; }
    bool saved;
};

TEST(JobTexts, SessionStatementsAsTheServerRunsThem) {
    {
        Dialect oracle(false);
        QStringList texts;
        for (const QString& text : TSyncDoJob::SesiuneJobTexts("FIRMA1", 420, 1, 2024, 1, 2024, 2)) {
            qox::db::DirectTextOptions options;
            options.admin = "FIRMA1";
            texts << qox::db::PrepareDirectText(text, options).text;
        }
        EXPECT_EQ(texts,
                  QStringList({"begin  FIRMA1.pkg_globals.SetUserid      (420); end;", "COMMIT",
                               "begin  FIRMA1.PKG_GLOBALS.SetFirmaName   ('FIRMA1'); end;", "COMMIT",
                               "begin  FIRMA1.PKG_GLOBALS.SetSubunitate  (1); end;", "COMMIT",
                               "begin  FIRMA1.PKG_SETLUNI.SetLunaInitiala(2024,1); end;", "COMMIT",
                               "begin  FIRMA1.PKG_GLOBALS.SetLunaLucru   (2024,2,1); end;"}));
    }
    // On PostgreSQL the five statements leave the job's session on the server.
    Dialect pg(true);
    qox::db::TQormSQLConnection c;
    qox::test::TestDatabase::Get().SetConnectionParams(c);
    c.SetAdmin("firma1");
    c.Open();
    for (const QString& text : TSyncDoJob::SesiuneJobTexts("firma1", 420, 2, 2024, 1, 2024, 2))
        c.ExecuteDirect(text);
    EXPECT_EQ(c.ExecSQLScalar("SELECT pkg_globals_get('USERID') || '/' || "
                              "pkg_globals_get('SUBUNITATE') || '/' || pkg_globals_get('FIRMANAME') "
                              "|| '/' || pkg_globals_get('ANLUCRU') || pkg_globals_get('LUNALUCRU')")
                  .toString(),
              "420/2/firma1/20242");
}

TEST(JobTexts, ReplayBlockPerformsCallsAndRunsInserts) {
    EXPECT_EQ(TSyncDoJob::ReplayBlock({}), "");
    EXPECT_EQ(TSyncDoJob::ReplayBlock({"PKG_LIST_BASE_X.SetParams(1, '01.03.2024')",
                                       "insert into tmp_manevra_liste (filtru) values ('P')"}),
              "BEGIN \r<PERFORM> PKG_LIST_BASE_X.SetParams(1, '01.03.2024');\r"
              "insert into tmp_manevra_liste (filtru) values ('P');\r END;");
}

TEST(JobTexts, ExportNamesWithMacros) {
    const QDate day(2024, 3, 5);
    struct Case {
        QString path, expected;
    };
    const Case cases[] = {
        {"/l/Raport_<AALLZZ>.xlsx", "/l/Raport_240305.xlsx"},
        {"/l/raport_<aall>_<aa>.csv", "/l/raport_2403_24.csv"},
        {"/l/Stoc<UNIC>.pdf", "/l/Stoc_1234.pdf"},
        // Without an extension nothing is replaced.
        {"/l/Raport_<AALLZZ>", "/l/Raport_<AALLZZ>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSyncDoJob::ParseNumeExport(c.path, "1234", day), c.expected)
            << c.path.toStdString();
}

// The test list of the job lines: the demo sales (PKG_LIST_BASE_DEMO) with a partner, value,
// date and group; any other list id is unknown.
class DemoCatalogue : public qox::lists::TListCatalogue {
public:
    void SetListModule(qox::lists::TQormLista& l) override { l.Modul = "@"; }
    bool DefineListStructure(qox::lists::TQormLista& l) override {
        using T = qox::lists::TQormListColumnType;
        if (l.FID != 9001) return false;
        l.AddField("DEN", "Partener", qox::data::FieldType::String, 50, {T::ctStandard});
        l.AddField("VAL", "Valoare", qox::data::FieldType::Bcd, 0, {T::ctStandard});
        l.AddField("D", "Data", qox::data::FieldType::TimeStamp, 0, {T::ctStandard});
        l.AddField("GRUPA", "Grupa", qox::data::FieldType::String, 30, {T::ctStandard});
        return true;
    }
    bool JobCuColDinamice(qox::lists::TQormLista& l) override { return l.CuColDinamice; }
    QString FormatMonthText(int y, int m) override { return QString("%1/%2").arg(m).arg(y); }
    QString FormatPeriodText(QDate a, QDate b) override {
        return a.toString("dd.MM.yyyy") + "-" + b.toString("dd.MM.yyyy");
    }
};

class SolveJobLista : public qox::test::CompanyFixture {
protected:
    void Start() { StartCompany(); }
    void TearDown() override {
        CompanyFixture::TearDown();
        qox::lists::ListEnvironment().Catalogue = std::make_shared<qox::lists::NoCatalogue>();
    }
    // The demo list as list 9001 of the catalogue, the folder of exported lists and job 4201
    // of raportor with one line.
    void Prepare(int listaId, const QString& fisier, const QString& email) {
        qox::lists::ListEnvironment().Catalogue = std::make_shared<DemoCatalogue>();
        Change("INSERT INTO qormadmin.lists (codlists, listid, listver, codset, name, "
               "storedprocname) VALUES (nextval('qormadmin.seq_lists_codlists'), 9001, 0, 1, "
               "'Vanzari demo', 'PKG_LIST_BASE_DEMO.PROCESSLIST')",
               "DELETE FROM qormadmin.lists WHERE listid = 9001");
        Change("INSERT INTO qormadmin.listcols (codlistcols, listid, listver, fieldnr, visible, "
               "fieldname, display, fieldtype, numericfield) SELECT "
               "nextval('qormadmin.seq_listcols_codlistcols'), 9001, 0, n, 'T', f, d, t, "
               "CASE WHEN t = 1 THEN 'T' ELSE 'F' END FROM (VALUES (0, 'DEN', 'Partener', 0), "
               "(1, 'VAL', 'Valoare', 1), (2, 'D', 'Data', 2), (3, 'GRUPA', 'Grupa', 0)) v(n, f, d, t)",
               "DELETE FROM qormadmin.listcols WHERE listid = 9001");
        QDir(home.path()).mkpath("Liste");
        SetConstant("CaleListeLocale", home.filePath("Liste"));
        Change("INSERT INTO jobliste (codjob, denumire, userid, codorar, tipjob) VALUES (4201, "
               "'Vanzari zilnice', 420, 1, 0)",
               "DELETE FROM jobliste WHERE codjob = 4201");
        Change(QString("INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver, printare, "
                       "fisier_export, export, obs, email, tabla) VALUES (4201, 4201, %1, 0, 0, "
                       "%2, 1, 'Linia de test', %3, 'V_VANZARI_JOB')")
                   .arg(listaId)
                   .arg(fisier.isNull() ? "NULL" : "'" + fisier + "'")
                   .arg(email.isNull() ? "NULL" : "'" + email + "'"),
               "DELETE FROM joblistefin WHERE codjob1 = 4201; DROP VIEW IF EXISTS v_vanzari_job");
    }
    Json Run(int codJob1 = 4201) {
        return PostJson("/root/SolveJobLista",
                        QByteArray::fromStdString(Json{{"JobInfo", Info(codJob1)}}.dump()));
    }
    static Json Info(const Json& codJob1) {
        Json info = Company();
        info["CodJob1"] = codJob1;
        return info;
    }
};

TEST_F(SolveJobLista, RequestsThatCannotRun) {
    Start();
    Json otherServer = Info(1);
    otherServer["ServerIP"] = "10.20.30.40";
    Json oracle = Info(1);
    oracle["DataBaseType"] = "pg";
    struct Case {
        std::string body;
        Json erori;
    };
    const Case cases[] = {
        {"", Errors({"Structura pachetului este invalida"})},
        {"nu e json", Errors({"Structura pachetului este invalida"})},
        {"{}", Errors({"Nu ai trimis parametrul JobInfo "})},
        {R"({"jobinfo":null})", Errors({"Nu ai trimis parametrul JobInfo "})},
        {R"({"JobInfo":{}})", Errors({"Nu ma pot conecta la firma "})},
        {Json{{"JobInfo", otherServer}}.dump(), Errors({"Nu ma pot conecta la firma firma1"})},
        {Json{{"JobInfo", oracle}}.dump(), Errors({"Nu ma pot conecta la firma firma1"})},
        // A line that does not exist: nothing to do.
        {Json{{"JobInfo", Info(999999)}}.dump(), Json::array()},
        // A code that is no number stops the run: "error" without a text.
        {Json{{"JobInfo", Info("abc")}}.dump(), Json::array()},
    };
    for (const Case& c : cases) {
        const Json answer = PostJson("/root/SolveJobLista", QByteArray::fromStdString(c.body));
        EXPECT_EQ(answer["erori"], c.erori) << c.body;
        EXPECT_EQ(answer["result"], c.body.find("abc") == std::string::npos && c.erori.empty()
                                        ? "ok"
                                        : "error")
            << c.body;
    }
    const QString text = log.join('\n');
    EXPECT_TRUE(text.contains("]  JobListe1.RecordCount = 0"));
    EXPECT_TRUE(text.contains("]  Start DoSyncronize"));
    EXPECT_TRUE(text.contains("]  End DoSyncronize"));
    EXPECT_FALSE(text.contains(qox::test::TestDatabase::Get().password));
}

TEST_F(SolveJobLista, ALineGeneratesItsListExportsTheFileAndMailsIt) {
    Start();
    Prepare(9001, "Raport_<AALLZZ>.csv", "sef@firma-demo.ro");
    const QString before = Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 4201");
    EXPECT_EQ(Run(), Json::parse(R"({"result":"ok","erori":[]})"));
    // A new stored result, published as the line's view.
    EXPECT_EQ(Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 4201").toInt(),
              before.toInt() + 1);
    const QString tabla = Scalar("SELECT tabla FROM joblistefin WHERE codjob1 = 4201 ORDER BY "
                                 "codjoblistefin DESC LIMIT 1");
    EXPECT_TRUE(QRegularExpression("^J9001_0_\\d+$").match(tabla).hasMatch()) << tabla.toStdString();
    EXPECT_EQ(Scalar("SELECT count(*) FROM v_vanzari_job WHERE nrcrt = 1"), "1");
    // The file named by the macros, in CaleListeLocale.
    const QString name = "Raport_" + QDate::currentDate().toString("yyMMdd") + ".csv";
    QFile file(home.filePath("Liste/" + name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << QDir(home.filePath("Liste")).entryList().join(",").toStdString();
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(csv.contains("ALFA SRL")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("EPSILON"));
    // The mail with the file attached, to the line's address, named after the job.
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, QStringList{"sef@firma-demo.ro"});
    EXPECT_EQ(mails[0].mailFrom, "rapoarte@firma-demo.ro");
    const QString data = QString::fromUtf8(mails[0].data);
    EXPECT_TRUE(data.contains("Subject: Vanzari zilnice")) << data.toStdString();
    EXPECT_TRUE(data.contains("filename=\"" + name + "\"")) << data.toStdString();
    EXPECT_TRUE(data.contains(QString::fromLatin1(csv.left(57).toBase64())));
    // The log from the start of the run to its end, the steps in order.
    const QStringList steps = {"]  Start DoSyncronize", "]  JobListe1.RecordCount = 1",
                               "] start getvariabilesesiune ", "] start SetVariabileSesiune",
                               "]  Start GoListare ", "]  Test LISTAINIT ",
                               "]  fJOBLISTE1_Export = 1", "]  fJOBLISTE1_Printare = 0",
                               "]  Start BVizualizClick ", "]  start CREATE_VIEW_4_LAST_JOB ",
                               "]  EXISTA DIRECTORUL : " + home.filePath("Liste"),
                               "]  DoExport ", "]  TransmisieMail ", "]  End TransmisieMail ",
                               "]  End GoListare ", "]  End DoSyncronize"};
    int at = 0;
    for (const QString& step : steps) {
        while (at < log.size() && !log[at].endsWith(step)) ++at;
        EXPECT_LT(at, log.size()) << step.toStdString();
    }
    EXPECT_FALSE(log.join('\n').contains("parola-demo"));
}

// An exported HTML file is the mail's text, with nothing attached.
TEST_F(SolveJobLista, AnHtmlExportIsTheMailsBody) {
    Start();
    Prepare(9001, "Raport.html", "sef@firma-demo.ro");
    EXPECT_EQ(Run(), Json::parse(R"({"result":"ok","erori":[]})"));
    const auto mails = sink.mails();
    ASSERT_EQ(mails.size(), 1u);
    const QString data = QString::fromUtf8(mails[0].data);
    EXPECT_FALSE(data.contains("filename=")) << data.toStdString();
    const QString text = QString(data).remove("=\r\n").replace("=3D", "=");
    EXPECT_TRUE(text.contains("ALFA SRL")) << data.toStdString();
    EXPECT_TRUE(text.contains("<table") || text.contains("<TABLE")) << data.toStdString();
}

TEST_F(SolveJobLista, ErrorsOfTheLine) {
    Start();
    // A list the catalogue cannot define: an error, and no older result goes out as new.
    Prepare(9099, "Raport.csv", "sef@firma-demo.ro");
    Json answer = Run();
    ASSERT_EQ(answer["erori"].size(), 1u) << answer.dump();
    EXPECT_EQ(answer["erori"][0].get<std::string>().rfind("Err executie lista:", 0), 0u);
    EXPECT_TRUE(sink.mails().empty());
    EXPECT_FALSE(log.join('\n').contains("]  Start BVizualizClick "));
}

TEST_F(SolveJobLista, MissingMailSettingsAreNamed) {
    Start();
    Prepare(9001, "Raport.csv", "sef@firma-demo.ro");
    Change("UPDATE qormadmin.servmail SET servermail = NULL WHERE codservmail = 1",
           "UPDATE qormadmin.servmail SET servermail = '127.0.0.1' WHERE codservmail = 1");
    EXPECT_EQ(Run()["erori"], Errors({"Nu ai setat parametrul  ServerMail "}));
    EXPECT_TRUE(QFile::exists(home.filePath("Liste/Raport.csv")));
    EXPECT_TRUE(sink.mails().empty());
}

TEST_F(SolveJobLista, ExportWithoutMailAndExportNamesThatLeaveTheFolder) {
    Start();
    Prepare(9001, "../../evadare.csv", QString());
    EXPECT_EQ(Run(), Json::parse(R"({"result":"ok","erori":[]})"));
    EXPECT_TRUE(QFile::exists(home.filePath("Liste/evadare.csv")));
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath("../evadare.csv")));
    EXPECT_TRUE(sink.mails().empty());
}

// Two job requests and an action alert arriving together: each answers, and the runs take turns
// in the main thread, never overlapping.
TEST_F(SolveJobLista, JobsAndAlertsArrivingTogetherRunOneAtATimeInTheMainThread) {
    Start();
    Prepare(9001, "Raport.csv", QString());
    QStringList offMain;
    QThread* const main = QThread::currentThread();
    qox::server::SetLogSink([&](const QString& line) {
        log << line;
        if (QThread::currentThread() != main &&
            (line.contains("Start DoSyncronize") || line.contains("Start Synchronize")))
            offMain << line;
    });
    const QString jobs = Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 4201");
    const QString alerts = Scalar("SELECT count(*) FROM alerte_info WHERE codalerta = 2");
    auto post = [this](const char* method, const Json& body) {
        qox::net::HttpClientRequest request;
        request.url = QString("http://127.0.0.1:%1/root/%2").arg(control.Port()).arg(method);
        request.body = QByteArray::fromStdString(body.dump());
        request.timeoutMs = 120000;
        return std::async(std::launch::async, [request] { return qox::net::HttpSend(request); });
    };
    Json alert = {{"AlertaInfo", Company()}};
    alert["AlertaInfo"]["CodAlerta"] = 2;
    std::vector<std::future<qox::net::HttpClientResponse>> pending;
    pending.push_back(post("SolveJobLista", Json{{"JobInfo", Info(4201)}}));
    pending.push_back(post("SolveAlerta", alert));
    pending.push_back(post("SolveJobLista", Json{{"JobInfo", Info(4201)}}));
    auto ready = [&] {
        for (auto& p : pending)
            if (p.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) return false;
        return true;
    };
    while (!ready()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    qox::server::SetLogSink([this](const QString& line) { log << line; });
    for (auto& p : pending) {
        const auto answer = p.get();
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(Json::parse(answer.body.toStdString(), nullptr, false),
                  Json::parse(R"({"result":"ok","erori":[]})"))
            << answer.body.toStdString();
    }
    EXPECT_EQ(Scalar("SELECT count(*) FROM joblistefin WHERE codjob1 = 4201").toInt(),
              jobs.toInt() + 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM alerte_info WHERE codalerta = 2").toInt(),
              alerts.toInt() + 1);
    int open = 0, runs = 0;
    for (const QString& line : log) {
        if (line.endsWith("]  Start DoSyncronize") || line.endsWith("]  Start Synchronize")) {
            EXPECT_EQ(++open, 1) << line.toStdString();
            ++runs;
        }
        if (line.endsWith("]  End DoSyncronize") || line.endsWith("]  End Synchronize")) --open;
    }
    EXPECT_EQ(open, 0);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(offMain.isEmpty()) << offMain.join('\n').toStdString();
}

// The statements stored for the line give its list its parameters before it runs: calls behind
// the procedure-call keyword, INSERT rows as they are, in their order; rows that mention
// PKG_GLOBALS never run (this one would stop the block).
TEST_F(SolveJobLista, TheLineReplaysItsStoredParametersBeforeItsList) {
    Start();
    qox::test::TestDatabase::Get().ExecSuper(
        "CREATE OR REPLACE FUNCTION firma1.pkg_list_base_jobtest_setparams(p_grupa varchar) "
        "RETURNS void LANGUAGE plpgsql AS $$ BEGIN PERFORM set_config('qox_jobtest.grupa', "
        "p_grupa, false); END $$;"
        "CREATE OR REPLACE FUNCTION firma1.pkg_list_base_jobtest_processlist(INOUT qox_result "
        "integer, p_table varchar, p_listid numeric, p_listver numeric) LANGUAGE plpgsql SET "
        "search_path = firma1, public AS $$ BEGIN PERFORM pkg_list_struct_filltmp(NULL, p_table, "
        "'(den, grupa, val, d) SELECT den, grupa, val, d FROM lista_demo WHERE grupa = "
        "current_setting(''qox_jobtest.grupa'', true) AND den NOT IN (SELECT valoare FROM "
        "tmp_manevra_liste WHERE filtru = ''EXCLUS'')'); END $$;");
    Prepare(9001, "Parametri.csv", QString());
    db->ExecuteDirect("UPDATE qormadmin.lists SET storedprocname = "
                      "'PKG_LIST_BASE_JOBTEST.PROCESSLIST' WHERE listid = 9001");
    Change("INSERT INTO variabile_sesiune (codjob1, sql_exec, tip_sql, ordine) VALUES "
           "(4201, 'firma1.PKG_LIST_BASE_JOBTEST.SETPARAMS(''CLIENTI'')', 0, 1), "
           "(4201, 'firma1.PKG_GLOBALS.NuExista(1)', 0, 0), "
           "(4201, 'INSERT INTO tmp_manevra_liste (filtru, valoare) VALUES (''EXCLUS'', "
           "''BETA SA'')', 1, 0)",
           "DELETE FROM variabile_sesiune WHERE codjob1 = 4201");
    EXPECT_EQ(Run(), Json::parse(R"({"result":"ok","erori":[]})"));
    QFile file(home.filePath("Liste/Parametri.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_TRUE(csv.contains("ALFA SRL")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("BETA SA")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("GAMMA")) << csv.toStdString();
    EXPECT_FALSE(log.join('\n').contains("Eroare SetVariabilePeServer"));
}

}  // namespace
