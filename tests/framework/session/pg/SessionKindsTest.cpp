// The kinds of the current operation told to the server, the document variables and the small
// wrappers of the session on the demo company.
#include "SessionFixture.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/session/SessionKinds.h"

namespace qox::session::test {
namespace {

class SessionKindsTest : public KConstFixture {
protected:
    QString Member(const QString& member) {
        return app->ExecSQLScalar("SELECT " + db::SqlPkgFunction(member, "NULL")).toString();
    }
};

TEST_F(SessionKindsTest, KindIsKeptOnlyAfterTheServerTookIt) {
    TipIesire = 0;
    SetTipIesire(3);
    EXPECT_EQ(TipIesire, 3);
    EXPECT_EQ(Member("PKG_GLOBALS.GETTIPIESIRE"), "3");
    Change("ALTER FUNCTION pkg_globals_settipiesire(integer, integer) RENAME TO settipiesire_x",
           "ALTER FUNCTION settipiesire_x(integer, integer) RENAME TO pkg_globals_settipiesire");
    EXPECT_ANY_THROW(SetTipIesire(5));
    EXPECT_EQ(TipIesire, 3);
    TipIesire = 0;
}

TEST_F(SessionKindsTest, DocumentVariablesNameTheSchemaWithoutItsPoint) {
    SetVariabileDocument(77, 1);
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_CODDOC"), "77");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_TIPDOC"), "1");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_SKEMA"), "firma1");
    SetVariabileDocument(78, 54);  // a task: the schema of the tasks
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_SKEMA"), "firma1");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_TIPDOC"), "54");
}

TEST_F(SessionKindsTest, ServiceVersionKeepsEveryDecimal) {
    EXPECT_DOUBLE_EQ(GetServiceVersion(), 26.11);
    Change("INSERT INTO qormadmin.qo_setari (cheie, valoare) VALUES ('SERVICE_VERSION', '261123')",
           "DELETE FROM qormadmin.qo_setari WHERE cheie = 'SERVICE_VERSION'");
    EXPECT_DOUBLE_EQ(GetServiceVersion(), 26.1123);
}

// Waiting for another user's journal rebuild: the message closes by itself (answer 0) and the
// journal is asked again; Abort gives up; the auto-close time comes back on every way out.
TEST_F(SessionKindsTest, WaitingForAnotherUsersJournalRebuild) {
    app->VS.g_UserID = 1;
    MsgDlgAutoClose = 3;
    app->ExecSQL("INSERT INTO jurnrefac (userid, tip, anluna) VALUES (2, 0, 24290)");
    EXPECT_FALSE(NimeniNuRefaceJurnal());
    ui->AnswerMessage(0);
    ui->AnswerMessage(ui::ModalResult::Abort);
    EXPECT_FALSE(AsteaptaRefacereJurnal());
    EXPECT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[0].text,
              "REFACERE JURNAL IN CURS DE EXECUTIE.\n  Asteapta !\n sau apasa butonul "
              "abandon...\n JURNAL de inregistrari contabile");
    EXPECT_EQ(MsgDlgAutoClose, 3);
    app->ExecSQL("DELETE FROM jurnrefac");
    ui->AnswerMessage(0);
    EXPECT_TRUE(AsteaptaRefacereJurnal());
    EXPECT_EQ(ui->Messages().size(), 3u);
    EXPECT_EQ(MsgDlgAutoClose, 3);
    MsgDlgAutoClose = 0;
}

// Monitoring events carry the session's user; releasing the user's records leaves the other
// users' locks, and does nothing before a company is open.
TEST_F(SessionKindsTest, MonitoringAndTheUsersRecordLocks) {
    DoMonitor("Jurnal", "refacere", 7);
    EXPECT_EQ(
        Scalar("SELECT text1 || '/' || text2 || '/' || valoare || '/' || userid FROM monitor"),
        "Jurnal/refacere/7/1");
    app->ExecSQL(
        "INSERT INTO qo_doceditat (document, codrecord, userid, pid) VALUES "
        "('FACTURI', 1, 1, 0), ('FACTURI', 2, 2, 0)");
    app->SetAdmin({});
    UnlockUserRecords();  // no company: nothing
    EXPECT_EQ(Scalar("SELECT count(*) FROM qo_doceditat"), "2");
    app->SetAdmin("firma1");
    UnlockUserRecords();
    EXPECT_EQ(Scalar("SELECT string_agg(userid::text, ',') FROM qo_doceditat"), "2");
    app->ExecSQL("DELETE FROM qo_doceditat");
    app->ExecSQL("DELETE FROM monitor");
}

TEST(DenumireTipDoc, CaptionsOfTheSpecialKinds) {
    struct Case {
        int tip;
        bool arenda;
        const char* text;
    };
    const Case cases[] = {{0, false, ""},         {0, true, ""},
                          {4, false, "~?"},       {4, true, "~?"},
                          {20, true, "~ARENDA"},  {20, false, "~Plata in natura"},
                          {2, false, "~Leasing"}, {3, true, "~Leasing"},
                          {21, false, "~``RATE"}, {99, false, "~?"}};
    for (const Case& c : cases) EXPECT_EQ(DenumireTipDoc(c.tip, c.arenda), c.text) << c.tip;
}

}  // namespace
}  // namespace qox::session::test
