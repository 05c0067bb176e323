// The change log of monitored changes on the administration schema: logged only for the codes
// set for the user, written on the session's login connection, and never disturbing the caller.
#include "Vederi.h"
#include "framework/session/QoLogClass.h"
#include "framework/tools/queries/PostLog.h"

using namespace qox;

namespace {

class PostLog : public tools::test::ToolsFixture {};

}  // namespace

TEST_F(PostLog, DoarCodurileMonitorizateSeScriu) {
    tools::test::Sql(App(), "DELETE FROM qormadmin.postlogmonitor; INSERT INTO "
                            "qormadmin.postlogmonitor (codutilizator, codmonitor) VALUES (1, 'MON_48'), "
                            "(0, 'MON_64')");
    EXPECT_TRUE(tools::ValidPostLog("MON_48"));
    EXPECT_TRUE(tools::ValidPostLog("MON_64"));  // every user
    EXPECT_FALSE(tools::ValidPostLog("MON_99"));
    auto altul = ConnectAs(2);
    // The user asked about is the application connection's, whatever connection runs the call.
    EXPECT_TRUE(tools::ValidPostLog("MON_48", altul.get()));

    tools::PostLogCuCommit("EVIDENTAMF", "ADMIN", "M", 42, "FIRMA1", 2, "20.03.2024", "INV-7",
                           "stergere: Amortizare - Doc: MF 12 20.03.2024", session::VersiuneProgram);
    // Committed: another session reads it.
    EXPECT_EQ(Value(*altul, "SELECT tabela || '|' || username || '|' || operatie || '|' || codrecord "
                            "|| '|' || firma || '|' || subunitate || '|' || datamodif || '|' || "
                            "identificare || '|' || descriere || '|' || versiune FROM qormadmin.postlog"),
              "EVIDENTAMF|ADMIN|M|42|FIRMA1|2|20.03.2024|INV-7|stergere: Amortizare - Doc: MF 12 "
              "20.03.2024|" + session::VersiuneProgram);
}

TEST_F(PostLog, PeConexiuneaDeLoginSiFaraEroriCatreApelant) {
    // Without a connection the session's login connection is used, also while the caller works
    // on another one.
    auto login = ConnectAs(1);
    session::TQoLogClass sesiune(login.get());
    session::SetSesiuneCurenta(&sesiune);
    tools::test::Sql(*login, "INSERT INTO qormadmin.postlogmonitor (codutilizator, codmonitor) "
                             "VALUES (1, 'MON_50') ON CONFLICT DO NOTHING");
    App().StartTransaction();
    tools::PostLogCuCommit("CONSTLUNA", "ADMIN", "M", 7, "FIRMA1", 2, "20.03.2024", "", "", "1");
    App().Rollback();  // the caller's work is undone, the line stays
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM qormadmin.postlog WHERE codrecord = 7"), 1);
    EXPECT_TRUE(tools::ValidPostLog("MON_50"));
    session::SetSesiuneCurenta(nullptr);

    // A missing package answers false and lets the caller go on.
    tools::test::Sql(App(), "ALTER FUNCTION qormadmin.pkg_userfirme_validpostlog(integer, numeric, "
                            "varchar) RENAME TO validpostlog_ascunsa");
    EXPECT_FALSE(tools::ValidPostLog("MON_48"));
    tools::test::Sql(App(), "ALTER FUNCTION qormadmin.validpostlog_ascunsa(integer, numeric, "
                            "varchar) RENAME TO pkg_userfirme_validpostlog");
    EXPECT_EQ(Count(App(), "SELECT 1"), 1);  // the connection still works
}
