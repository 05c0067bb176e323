// Recording of list-job parameters on the real server: the stored call texts, their replay,
// the copied dynamic columns, the stored work tables, failures that are reported and rolled
// back; and the selection work table of list dialogs.
#include "TestDatabase.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/db/QormDBStoredProc.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "lists/JobParams.h"
#include "lists/ListWorkTables.h"
#include "lists/QormLista.h"
#include "platform/data/Params.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace qox::lists {
namespace {

using Rows = std::vector<QStringList>;

class JobParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        conn = std::make_unique<db::TQormSQLConnection>();
        qox::test::TestDatabase::Get().SetConnectionParams(*conn);
        conn->SetAdmin("firma1");
        conn->Open();
        conn->ExecuteDirect("DELETE FROM variabile_sesiune WHERE codjob1 BETWEEN 50 AND 59");
        RecordingJobParams = true;
    }
    void TearDown() override {
        RecordingJobParams = false;
        RecordingJobCode = 0;
        RecordingJobSubunit = 0;
    }

    // Runs a package member with the given arguments and records it for the job line.
    bool Record(const QString& proc, const QVariantList& args, qint64 job) {
        db::TQormDBStoredProc sp;
        sp.SetSqlConnection(conn.get());
        sp.SetProcName(proc);
        for (int i = 0; i < args.size(); ++i) sp.Argument(i).SetValue(args[i]);
        sp.ExecProc();
        return SaveJobSetParamsCall(sp, job);
    }
    Rows Query(const QString& sql) {
        db::TQormDBSQLTable q(conn.get());
        q.SetSQL(sql);
        q.Open();
        Rows rows;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? QStringLiteral("NULL") : q.Fields(i).AsString());
            rows.push_back(row);
        }
        return rows;
    }
    Rows Stored(qint64 job) {
        return Query("SELECT sql_exec, tip_sql, ordine FROM variabile_sesiune WHERE codjob1 = " +
                     QString::number(job) + " ORDER BY ordine");
    }

    std::unique_ptr<db::TQormSQLConnection> conn;
};

TEST_F(JobParamsTest, TheCallIsStoredAsTheOnlyRowOfTheJobLine) {
    struct Case {
        const char* proc;
        QVariantList args;
        const char* stored;
    };
    const Case cases[] = {
        {"PKG_LIST_BASE_NOMPART.SetParams", {1}, "FIRMA1.PKG_LIST_BASE_NOMPART_SETPARAMS(1)"},
        {"PKG_LIST_BASE_NART.SETPARAMS", {"it's", "01.03.2024"},
         "FIRMA1.PKG_LIST_BASE_NART_SETPARAMS('it''s','01.03.2024')"},
        {"PKG_LIST_BASE_NART.SETPARAMS", {"   ", QVariant()},
         "FIRMA1.PKG_LIST_BASE_NART_SETPARAMS(NULL,NULL)"},
        // A member with a result slot: the slot is an argument of the server function.
        {"PKG_GLOBALS.SETX", {"a,b"}, "FIRMA1.PKG_GLOBALS_SETX(NULL,'a,b')"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Record(c.proc, c.args, 57)) << c.proc;
        EXPECT_EQ(Stored(57), Rows({{c.stored, "0", "1"}}));
    }
}

TEST_F(JobParamsTest, NothingIsRecordedWithoutAJobLineOrOutsideRecording) {
    EXPECT_FALSE(Record("PKG_LIST_BASE_NOMPART.SetParams", {1}, 0));
    RecordingJobParams = false;
    EXPECT_FALSE(Record("PKG_LIST_BASE_NOMPART.SetParams", {1}, 57));
    SaveJobDinamicCols(*conn, 57);
    EXPECT_FALSE(SaveJobTmpValues(*conn, 2, 57));
    RecordingJobParams = true;
    SaveJobDinamicCols(*conn, 0);
    EXPECT_FALSE(SaveJobTmpValues(*conn, 2, 0));
    EXPECT_EQ(Query("SELECT count(*) FROM variabile_sesiune WHERE codjob1 IN (0, 57)"),
              Rows({{"0"}}));
    EXPECT_EQ(Query("SELECT count(*) FROM job_dinamic_cols WHERE tablename IN ('JCL0', 'JCL57')"),
              Rows({{"0"}}));
}

// A replayed call passes the data layer's package-name rewrite with its texts unchanged.
TEST_F(JobParamsTest, ReplayedCallsReachTheServerWithTheirDatesAndQuotes) {
    ASSERT_TRUE(Record("PKG_LIST_BASE_NART.SETPARAMS", {"it's", "01.03.2024"}, 57));
    auto job = std::make_unique<db::TQormSQLConnection>();
    qox::test::TestDatabase::Get().SetConnectionParams(*job);
    job->SetAdmin("firma1");
    job->Open();
    const QString call = Stored(57).at(0).at(0);
    job->ExecuteDirect("BEGIN <PERFORM> " + call + "; END;");
    EXPECT_EQ(job->ExecSQLScalar("SELECT current_setting('PKG_LIST_BASE_NART.DATA')").toString(),
              "01.03.2024");
    EXPECT_EQ(
        job->ExecSQLScalar("SELECT current_setting('PKG_LIST_BASE_NART.DENUMIRE')").toString(),
        "it's");
}

TEST_F(JobParamsTest, CallTextsOfBothDialects) {
    data::Params params;
    params.Add("QOX_RESULT", data::ParamType::Result);
    params.Add("P1").SetAsString("text");
    params.Add("P2").SetAsInteger(5);
    params.Add("P3").SetDataType(data::FieldType::String);
    params.Add("P4").SetAsBcd(data::Bcd::FromString("1.5"));
    params.Add("P5").SetAsDate(QDate(2024, 3, 1));
    params.Add("P6", data::ParamType::Output).SetAsInteger(9);
    EXPECT_EQ(JobCallText("S1.PKG_LIST_BASE_NART.SETPARAMS", params, false),
              "S1.PKG_LIST_BASE_NART.SETPARAMS(P1 => 'text',P2 => 5,P3 => NULL,P4 => 1.5,"
              "P5 => '2024-03-01')");
    EXPECT_EQ(JobCallText("S1.PKG_LIST_BASE_NART_SETPARAMS", params, true),
              "S1.PKG_LIST_BASE_NART_SETPARAMS('text',5,NULL,1.5,'2024-03-01')");
    data::Params none;
    EXPECT_EQ(JobCallText("S1.PKG_X_Y", none, true), "S1.PKG_X_Y()");
    // A text sent to a numeric parameter is quoted: it cannot change the call.
    data::Params hostile;
    data::Param& p = hostile.Add("P1");
    p.SetDataType(data::FieldType::FMTBcd);
    p.SetValue(QString("1); DROP TABLE npart; --"));
    EXPECT_EQ(JobCallText("S1.F", hostile, true), "S1.F('1); DROP TABLE npart; --')");
}

TEST_F(JobParamsTest, AFailedRecordingIsReportedAndRollsBackOnlyItsOwnWork) {
    ASSERT_TRUE(Record("PKG_LIST_BASE_NOMPART.SetParams", {0}, 57));
    conn->ExecuteDirect("ALTER TABLE variabile_sesiune ADD CONSTRAINT fara_refuzat "
                        "CHECK (sql_exec NOT LIKE '%REFUZAT%')");
    // Outside a transaction: the error is raised, the earlier recording stays.
    try {
        Record("PKG_LIST_BASE_NART.SETPARAMS", {"REFUZAT", QVariant()}, 57);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(
            "Parametrii listei nu au putut fi salvati pentru job (CODJOB1 = 57):#"))
            << e.message().toStdString();
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(Stored(57), Rows({{"FIRMA1.PKG_LIST_BASE_NOMPART_SETPARAMS(0)", "0", "1"}}));

    // Inside the caller's transaction: only the recording is undone, the caller goes on.
    conn->StartTransaction();
    conn->ExecuteDirect("INSERT INTO TMP_MANEVRA_LISTE (FILTRU, VALOARE) VALUES ('PART', '1')");
    EXPECT_THROW(Record("PKG_LIST_BASE_NART.SETPARAMS", {"REFUZAT", QVariant()}, 57), Error);
    EXPECT_TRUE(conn->InTransaction());
    EXPECT_EQ(Query("SELECT count(*) FROM TMP_MANEVRA_LISTE"), Rows({{"1"}}));
    // A recording that succeeds inside it commits with the caller.
    EXPECT_TRUE(Record("PKG_LIST_BASE_NOMPART.SetParams", {1}, 57));
    conn->Commit();
    EXPECT_EQ(Stored(57), Rows({{"FIRMA1.PKG_LIST_BASE_NOMPART_SETPARAMS(1)", "0", "1"}}));
    conn->ExecuteDirect("ALTER TABLE variabile_sesiune DROP CONSTRAINT fara_refuzat");
}

TEST_F(JobParamsTest, DynamicColumnsAreCopiedUnderTheJobLinesName) {
    conn->ExecuteDirect("INSERT INTO TMP_DINAMIC_COLS (FIELDNAME, DISPLAY, INDEXLOCAL, FTYPE, "
                        "FSIZE) VALUES ('L1', 'Ianuarie', 1, 3, 0), ('L2', 'Februarie', 2, 3, 0)");
    SaveJobDinamicCols(*conn, 57);
    SaveJobDinamicCols(*conn, 57);
    EXPECT_EQ(Query("SELECT tablename, fieldname, display, indexlocal, ftype, fsize FROM "
                    "job_dinamic_cols WHERE tablename = 'JCL57' ORDER BY indexlocal"),
              Rows({{"JCL57", "L1", "Ianuarie", "1", "3", "0"},
                    {"JCL57", "L2", "Februarie", "2", "3", "0"}}));
}

TEST_F(JobParamsTest, WorkTablesAreStoredAsRowsThatRunBeforeTheParameterCall) {
    ASSERT_TRUE(Record("PKG_LIST_BASE_NOMPART.SetParams", {1}, 57));
    ClearManevraListe(*conn, true, false);
    InsertManevraListe(*conn, "PART", "3501");
    InsertManevraListe(*conn, "GEST", "1", "2", "SUB");
    EXPECT_TRUE(SaveJobTmpValues(*conn, 1, 57));
    EXPECT_TRUE(SaveJobTmpValues(*conn, 2, 57));  // again: the rows are replaced
    const Rows stored = Stored(57);
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(stored[0], QStringList({"FIRMA1.PKG_ORA_LISTS_CLEAR_TMP('TMP_MANEVRA')", "1",
                                      "-999999"}));
    EXPECT_EQ(stored[1], QStringList({"FIRMA1.PKG_ORA_LISTS_CLEAR_TMP('TMP_MANEVRA_LISTE')", "1",
                                      "-999998"}));
    EXPECT_EQ(stored[2][0],
              "INSERT INTO TMP_MANEVRA_LISTE(FILTRU,FILTRU1,FILTRU2,FILTRU3,VALOARE,VALOARE1,"
              "VALOARE2,VALOARE3) VALUES ('GEST','SUB','','','1','2','','')");
    EXPECT_EQ(stored[3][0],
              "INSERT INTO TMP_MANEVRA_LISTE(FILTRU,FILTRU1,FILTRU2,FILTRU3,VALOARE,VALOARE1,"
              "VALOARE2,VALOARE3) VALUES ('PART','','','','3501','','','')");
    EXPECT_EQ(stored[3][2], "-999996");
    EXPECT_EQ(stored[4][0], "FIRMA1.PKG_LIST_BASE_NOMPART_SETPARAMS(1)");

    // A list that clears its parameters while a line is recorded stores them too.
    conn->ExecuteDirect("DELETE FROM variabile_sesiune WHERE codjob1 = 58");
    RecordingJobCode = 58;
    TQormLista list(TQormLista::Offline{}, 8, 0, conn.get());
    list.ClearParams();
    EXPECT_EQ(Stored(58).size(), 4u);  // two tables emptied, the two chosen rows

    // Replayed in a new session, the rows refill the work table; an unknown table is refused.
    auto job = std::make_unique<db::TQormSQLConnection>();
    qox::test::TestDatabase::Get().SetConnectionParams(*job);
    job->SetAdmin("firma1");
    job->Open();
    job->ExecuteDirect("INSERT INTO TMP_MANEVRA_LISTE (FILTRU, VALOARE) VALUES ('VECHI', '1')");
    job->ExecuteDirect("BEGIN <PERFORM> " + stored[1][0] + "; " + stored[2][0] + "; " +
                       stored[3][0] + "; END;");
    EXPECT_EQ(job->ExecSQLScalar("SELECT string_agg(filtru || '=' || valoare, ',' ORDER BY filtru) "
                                 "FROM TMP_MANEVRA_LISTE")
                  .toString(),
              "GEST=1,PART=3501");
    EXPECT_THROW(job->ExecuteDirect("BEGIN <PERFORM> FIRMA1.PKG_ORA_LISTS_CLEAR_TMP('NPART'); END;"),
                 std::exception);
}

TEST_F(JobParamsTest, SelectionRowsAreWrittenInTheCallersSession) {
    ClearManevraListe(*conn, false, false);
    InsertManevraListe(*conn, "CODGEST", "O'Neil");
    InsertManevraListe(*conn, "CODDOC", "10", "11", "CODDOC1", "12", "CODDOC2", "13", "CODDOC3");
    EXPECT_EQ(Query("SELECT filtru, valoare, filtru1, valoare1, filtru2, valoare2, filtru3, "
                    "valoare3 FROM TMP_MANEVRA_LISTE ORDER BY filtru DESC"),
              Rows({{"CODGEST", "O'Neil", "", "", "", "", "", ""},
                    {"CODDOC", "10", "CODDOC1", "11", "CODDOC2", "12", "CODDOC3", "13"}}));
    conn->StartTransaction();
    ClearManevraListe(*conn, true, true);  // autonomous: a DELETE in this session
    EXPECT_EQ(Query("SELECT count(*) FROM TMP_MANEVRA_LISTE"), Rows({{"0"}}));
    conn->Rollback();
    EXPECT_EQ(Query("SELECT count(*) FROM TMP_MANEVRA_LISTE"), Rows({{"2"}}));
    EXPECT_EQ(ClearManevraListeText(true, false), "TRUNCATE TABLE  TMP_MANEVRA_LISTE");
    EXPECT_EQ(ClearManevraListeText(false, false), "DELETE FROM  TMP_MANEVRA_LISTE");
    db::IsPostgreSQL = false;
    EXPECT_EQ(ClearManevraListeText(true, true),
              "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\nDELETE FROM  TMP_MANEVRA_LISTE;\n"
              "COMMIT;\nEND;\n");
    db::IsPostgreSQL = true;
}

TEST_F(JobParamsTest, TheStoredProcedureOfAListId) {
    QString name = "x";
    EXPECT_EQ(GetListStoredProc(*conn, 8, name), "PKG_LIST_BASE_NOMPART.PROCESSLIST");
    EXPECT_EQ(name, "Parteneri");
    EXPECT_EQ(GetListStoredProc(*conn, 571, name), "");
    EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace qox::lists
