// Direct execution and package calls both ways on the real server.
#include "PgFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormErrors.h"
#include "framework/db/SqlPackageCalls.h"
#include "platform/data/DatabaseError.h"

namespace qox::db::test {
namespace {

using ExecuteDirectTest = PgFixture;

QString GetX(TQormSQLConnection& c) {
    TQormDBSQLTable q(&c);
    q.SetSQL("SELECT " + SqlPkgFunction("PKG_GLOBALS.GETX", "NULL") + " AS X");
    q.Open();
    return q.FieldByName("X").AsString();
}

TEST_F(ExecuteDirectTest, BlockWithPerformRunsAsDoBlockAndKeepsDates) {
    auto c = Connect();
    EXPECT_EQ(c->ExecuteDirect("BEGIN <PERFORM> pkg_globals.setx(<NULL> '01.03.2024'); END;"), 0);
    EXPECT_EQ(GetX(*c), "01.03.2024");
    c->ExecuteDirect(
        "begin <perform> PKG_GLOBALS.SETX(<null> 'a.b'); <PERFORM> "
        "pkg_globals.setlunalucru(<NULL> 2024, 3, 0); end;");
    EXPECT_EQ(GetX(*c), "a.b");
    EXPECT_EQ(Scalar(*c, "SELECT QOX_RESULT FROM PKG_GLOBALS_GETLUNALUCRU(NULL)"), "3");
    c->ExecuteDirect("BEGIN EXECUTE $$SELECT pkg_globals_setx(NULL, 'dolar')$$; END;");
    EXPECT_EQ(GetX(*c), "dolar");
}

TEST_F(ExecuteDirectTest, BeginInsideANameIsNoBlock) {
    auto c = Connect();
    c->ExecuteDirect("CREATE TEMPORARY TABLE t_begin (databegin date, begin_x int)");
    c->ExecuteDirect("INSERT INTO t_begin (databegin, begin_x) VALUES ('01.03.2024', 1)");
    EXPECT_EQ(Scalar(*c, "SELECT to_char(databegin, 'YYYY-MM-DD') FROM t_begin"), "2024-03-01");
}

TEST_F(ExecuteDirectTest, CommitWithoutTransactionRunsNothing) {
    auto c = Connect();
    StartTrace();
    EXPECT_EQ(c->ExecuteDirect(" Commit ; "), 0);
    EXPECT_TRUE(TraceLines().isEmpty());
}

TEST_F(ExecuteDirectTest, ServerMessageBetweenBarsReachesTheUser) {
    auto c = Connect();
    try {
        c->ExecuteDirect(
            "BEGIN RAISE EXCEPTION '|Documentul este validat si nu mai poate fi "
            "modificat|'; END;");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(TQormGlobalException::WordMessage(e),
                  "Documentul este validat si nu mai poate fi modificat");
    }
}

TEST_F(ExecuteDirectTest, AFailureIsTracedAndReachesTheCaller) {
    auto c = Connect();
    auto& log = ui::TraceLog::Instance();
    log.Clear();
    log.SetTraceMode(true);
    log.SetActive(true);
    EXPECT_THROW(c->ExecuteDirect("UPDATE no_such_table SET x = 1"), data::DatabaseError);
    const QStringList lines = TraceLines().filter("ExecuteDirect ");
    ASSERT_EQ(lines.size(), 1) << TraceLines().join("\n").toStdString();
    EXPECT_TRUE(lines[0].endsWith("does not existExecuteDirect ")) << lines[0].toStdString();
}

TEST_F(ExecuteDirectTest, StoredProcNameGetsSchemaAndPackageFunction) {
    auto c = Connect("FIRMA1");
    TQormDBStoredProc proc;
    proc.SetSqlConnection(c.get());
    proc.SetProcName("pkg_globals.setx");
    EXPECT_EQ(proc.ProcName(), "FIRMA1.PKG_GLOBALS_SETX");
    ASSERT_EQ(proc.GetParams().Count(), 2);
    proc.GetParams()[1].SetAsString("din procedura");
    proc.ExecProc();
    EXPECT_EQ(GetX(*c), "din procedura");

    TQormDBStoredProc get;
    get.SetSqlConnection(c.get());
    get.SetProcName("PKG_GLOBALS.GETX");
    get.ExecProc();
    EXPECT_EQ(get.GetParams()[0].AsString(), "din procedura");
}

TEST_F(ExecuteDirectTest, StoredProcNamesOfTheAdministrationSchemaGetNoPrefix) {
    auto c = Connect("firma1");
    struct Case {
        QString name;
        bool forceSkema;
        QString procName;
    };
    for (const Case& k : std::vector<Case>{
             {"qormadmin.pkg_qo_val.getsesiune", false, "QORMADMIN.PKG_QO_VAL_GETSESIUNE"},
             {"firma1.pkg_globals.getx", false, "FIRMA1.PKG_GLOBALS_GETX"},
             {"pkg_globals_getx", true, "PKG_GLOBALS_GETX"}}) {
        TQormDBStoredProc proc;
        proc.ForceSkema = k.forceSkema;
        proc.SetSqlConnection(c.get());
        proc.SetProcName(k.name);
        EXPECT_EQ(proc.ProcName(), k.procName);
    }
}

TEST_F(ExecuteDirectTest, ProcedureFailingOnItsThreadRaisesTheServerMessage) {
    auto c = Connect();
    TQormDBStoredProc proc;
    proc.SetSqlConnection(c.get());
    proc.SetProcName("PKG_GLOBALS.SETLUNALUCRU");
    proc.RunOnThread = true;
    proc.GetParams()[1].SetAsInteger(2024);
    proc.GetParams()[2].SetAsInteger(13);
    proc.GetParams()[3].SetAsInteger(0);
    try {
        proc.ExecProc();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "|Luna de lucru invalida: 13|");
    }
}

TEST_F(ExecuteDirectTest, QueryOwnerPlaceholderIsDroppedOnPostgres) {
    auto c = Connect();
    TQormDBSQLTable q(c.get());
    q.SetSQL("SELECT den_part FROM <owner>.NPART WHERE codpart = :COD");
    q.ParamByName("COD").SetAsInteger(100);
    q.Open();
    EXPECT_EQ(q.FieldByName("DEN_PART").AsString(), "REPREZENTANT FISCAL SRL");
    EXPECT_FALSE(c->InTransaction());
}

TEST_F(ExecuteDirectTest, QueryInItsOwnTransactionEndsItEitherWay) {
    auto c = Connect();
    for (const QString sql : {"SELECT 1 AS X", "SELECT 1 / 0 AS X"}) {
        TQormDBSQLTable q(c.get());
        q.Tranzactional = true;
        q.SetSQL(sql);
        try {
            q.Open();
        } catch (const data::DatabaseError&) {
        }
        EXPECT_FALSE(c->InTransaction()) << sql.toStdString();
    }
}

}  // namespace
}  // namespace qox::db::test
