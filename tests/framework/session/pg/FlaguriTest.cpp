// The month-record flags, the short journal, the user's default sub-unit and the cost-centre
// filling of lines on the demo company (February 2024, user 1).
#include "SessionFixture.h"
#include "platform/data/MemTable.h"

namespace qox::session::test {
namespace {

class FlaguriTest : public KConstFixture {
protected:
    void SetUp() override {
        KConstFixture::SetUp();
        app->VS.g_UserID = 1;
        app->VS.g_FirmaCurenta = 1;
    }
};

// The sub-unit flag is never read from the row, so the month configuration is rebuilt even
// when every flag column of the user's row is 1.
TEST_F(FlaguriTest, FlagsRebuildEvenWhenEveryColumnIsSet) {
    app->ExecSQL("DELETE FROM luna_records_flags WHERE userid = 1");
    QStringList columns;
    for (const char* c :
         {"nart", "nartobj", "ioart", "ntva", "ntaxe", "iopart", "iopers", "iofilial", "iobank"})
        columns << QString(c) + "_flg" << QString(c) + "_flg_conta";
    columns += QStringList{"tarife_flg", "pretm_flg",  "npart1_flg",
                           "nbank1_flg", "npers1_flg", "ngest1_flg"};
    QStringList ones;
    for (int i = 0; i < columns.size(); ++i) ones << "1";
    app->ExecSQL("INSERT INTO luna_records_flags (userid, " + columns.join(", ") + ") VALUES (1, " +
                 ones.join(", ") + ")");
    StartTrace();
    EXPECT_TRUE(k->FlaguriSchimbate());
    EXPECT_TRUE(Calls().contains("PKG_STOC_GENERARE_FACTURI_MAKE_CONFIG_LUNA"));
    EXPECT_TRUE(k->NART_FLG);
    EXPECT_TRUE(k->NPART1_FLG);
    EXPECT_FALSE(k->NSUBU1_FLG);
}

TEST_F(FlaguriTest, ShortJournalTags) {
    EXPECT_TRUE(k->IsJurnalShort(3));
    EXPECT_TRUE(k->IsJurnalShort(12));
    EXPECT_FALSE(k->IsJurnalShort(7));
    Change("UPDATE jurnalshort SET taguri = '3,7'", "UPDATE jurnalshort SET taguri = ',3,12,'");
    TKConst other(nullptr, app.get());
    EXPECT_FALSE(other.IsJurnalShort(7));  // 7 without commas around it
    Change("DELETE FROM jurnalshort", "INSERT INTO jurnalshort (taguri) VALUES (',3,12,')");
    TKConst empty(nullptr, app.get());
    EXPECT_FALSE(empty.IsJurnalShort(3));
}

TEST_F(FlaguriTest, DefaultSubunitIsAtLeastTwo) {
    // The administrator's row names sub-unit 1 (the company as a whole).
    IncarcaSubunitateImplicita(*app);
    EXPECT_EQ(SubunitateImplicita, 2);
    EXPECT_EQ(DenSubunitateImplicita, "FIRMA DEMO SRL PUNCT CLUJ");
    app->VS.g_UserID = 2;  // ana: sub-unit 2
    app->ExecSQL("SELECT pkg_globals_setuserid(NULL, 2)");
    IncarcaSubunitateImplicita(*app);
    EXPECT_EQ(SubunitateImplicita, 2);
}

TEST_F(FlaguriTest, CostCentresOfLinesOnlyForTheirButtonKinds) {
    SetValoare(34, "3");
    k->ResetValues();
    data::MemTable lines;
    lines.GetFieldDefs() = {{"CodCentru", data::FieldType::LargeInt},
                            {"TipLinie", data::FieldType::String, 2},
                            {"CodObiect", data::FieldType::LargeInt},
                            {"ContServ", data::FieldType::LargeInt},
                            {"GestAct", data::FieldType::LargeInt}};
    lines.CreateDataSet();
    for (const char* kind : {"=", "S", "X"}) {
        lines.Append();
        lines.FieldByName("CodCentru").SetAsLargeInt(0);
        lines.FieldByName("TipLinie").SetAsString(kind);
        lines.FieldByName("ContServ").SetAsLargeInt(607);
        lines.FieldByName("GestAct").SetAsLargeInt(10);
        lines.Post();
    }
    k->CompleteazaCCLinii(lines, nullptr, nullptr, "C");
    for (lines.First(); !lines.Eof(); lines.Next())
        EXPECT_EQ(lines.FieldByName("CodCentru").AsLargeInt(), 0);
    // Kind 6: a service line takes the centre of its account and warehouse.
    SetValoare(34, "6");
    k->ResetValues();
    k->CompleteazaCCLinii(lines, nullptr, nullptr, "C");
    lines.Last();
    EXPECT_EQ(lines.FieldByName("CodCentru").AsLargeInt(), 7);
}

}  // namespace
}  // namespace qox::session::test
