// Blocks that must commit on their own do so on PostgreSQL, also inside the caller's
// transaction that is rolled back afterwards.
#include "PgFixture.h"

namespace qox::db::test {
namespace {

using AutonomousTest = PgFixture;

const QString kBlock =
    "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN INSERT INTO qormadmin.qo_jurnal (text) VALUES "
    "('%1'); COMMIT; END;";

int Count(TQormSQLConnection& c, const QString& text) {
    return c
        .ExecSQLScalar("SELECT count(*) FROM qormadmin.qo_jurnal WHERE text = :T",
                       QVariantMap{{"T", text}})
        .toInt();
}

TEST_F(AutonomousTest, CommitsOnItsOwnInsideARolledBackTransaction) {
    auto c = Connect();
    auto observer = Connect();
    c->StartTransaction();
    c->ExecuteDirect("INSERT INTO qormadmin.qo_jurnal (text) VALUES ('caller')");
    c->ExecuteDirect(kBlock.arg("inside"));
    EXPECT_TRUE(c->InTransaction());
    EXPECT_EQ(Count(*observer, "inside"), 1);
    c->Rollback();
    EXPECT_EQ(Count(*observer, "inside"), 1);
    EXPECT_EQ(Count(*observer, "caller"), 0);
}

TEST_F(AutonomousTest, CommitsWithoutTransactionOfTheCaller) {
    auto c = Connect();
    auto observer = Connect();
    c->ExecuteDirect(kBlock.arg("alone"));
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Count(*observer, "alone"), 1);
}

TEST_F(AutonomousTest, FailingBlockLeavesNothing) {
    auto c = Connect();
    EXPECT_ANY_THROW(c->ExecuteDirect(
        "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN INSERT INTO qormadmin.qo_jurnal (text) "
        "VALUES ('half'); RAISE EXCEPTION 'stop'; COMMIT; END;"));
    EXPECT_FALSE(c->InTransaction());
    EXPECT_EQ(Count(*c, "half"), 0);
}

TEST_F(AutonomousTest, ServerCodeCommitsOnItsOwnThroughDblink) {
    auto c = Connect();
    c->StartTransaction();
    c->ExecSQL(
        "SELECT qormadmin.qo_exec_autonom(:C, 'INSERT INTO qormadmin.qo_jurnal (text) "
        "VALUES (''dblink'')')",
        QVariantMap{{"C", QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo())}});
    c->Rollback();
    EXPECT_EQ(Count(*c, "dblink"), 1);
}

}  // namespace
}  // namespace qox::db::test
