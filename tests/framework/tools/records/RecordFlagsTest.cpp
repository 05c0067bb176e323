// Month-record flags cleared on their own transaction, and work tables emptied and opened.
#include "ToolsFixture.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/tools/records/RecordFlags.h"
#include "platform/rtl/Exceptions.h"

using namespace qox;

class RecordFlags : public tools::test::ToolsFixture {
protected:
    int Flag(db::TQormSQLConnection& c, const QString& column) {
        return Count(c, "SELECT coalesce(sum(" + column + "), 0) FROM luna_records_flags");
    }
};

TEST_F(RecordFlags, CompanionFlagsFollowWhateverTheCase) {
    EXPECT_EQ(tools::ResetLunaRecordsFlagsText("nart_flg"),
              "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n UPDATE LUNA_RECORDS_FLAGS SET "
              "nart_flg = 0;  UPDATE LUNA_RECORDS_FLAGS SET nart_flg_CONTA = 0; COMMIT;\nEND;\n");
    EXPECT_EQ(tools::ResetLunaRecordsFlagsText("PRETM_FLG"),
              "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN\n UPDATE LUNA_RECORDS_FLAGS SET "
              "PRETM_FLG = 0; COMMIT;\nEND;\n");
}

TEST_F(RecordFlags, ClearedForEveryUserAndCommittedOnTheirOwn) {
    App().ExecSQL("INSERT INTO luna_records_flags (userid, nart_flg, nart_flg_conta, pretm_flg) "
                  "VALUES (7001, 1, 1, 1), (7002, 1, 1, 1) ON CONFLICT (userid) DO UPDATE SET "
                  "nart_flg = 1, nart_flg_conta = 1, pretm_flg = 1");
    auto other = ConnectAs(2);
    App().StartTransaction();
    tools::ResetLunaRecordsFlags("nart_flg");
    // Another session sees the flags cleared before the caller commits, and they stay cleared
    // when the caller rolls back.
    EXPECT_EQ(Flag(*other, "nart_flg") + Flag(*other, "nart_flg_conta"), 0);
    EXPECT_EQ(Flag(*other, "pretm_flg"), Count(*other, "SELECT count(*) FROM luna_records_flags "
                                                       "WHERE pretm_flg = 1"));
    App().Rollback();
    EXPECT_EQ(Flag(App(), "nart_flg"), 0);
    EXPECT_THROW(tools::ResetLunaRecordsFlags("x; DROP TABLE npart"), Error);
}

TEST_F(RecordFlags, EmptyWorkTableOpensEmpty) {
    App().ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (1), (2)");
    auto query = tools::DeschideTabelaGoala("TMP_MANEVRA");
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->RecordCount(), 0);
    EXPECT_EQ(query->FieldCount(), 1);
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM tmp_manevra"), 0);
    EXPECT_THROW(tools::DeschideTabelaGoala("tmp_manevra;"), Error);
}
