// SolveJobLista over HTTP against the demo company: the checks of the request and of the
// company it names, the job line that does not exist, and the texts of a job run (session
// statements, the replay block, export names).
#include "ServerFixture.h"
#include "TestDatabase.h"
#include "framework/db/DirectText.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "server/JobRunner.h"

using qox::server::TSyncDoJob;
using qox::test::ServerFixture;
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

class SolveJobLista : public ServerFixture {
protected:
    void Start() {
        qox::db::IsPostgreSQL = true;
        StartServer("Postgres=1\n");
        UseTestDatabase();
    }
    static Json Info(const Json& codJob1) {
        const auto& database = qox::test::TestDatabase::Get();
        return {{"DataBaseType", "PG"},
                {"ServerIP", database.host.toStdString()},
                {"ServerPort", std::to_string(database.port)},
                {"DBName", database.name.toStdString()},
                {"Skema", "firma1"},
                {"CodJob1", codJob1}};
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

}  // namespace
