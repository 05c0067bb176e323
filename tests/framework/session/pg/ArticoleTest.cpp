// The item caches of the constants object on the demo items: one server call per distinct
// code, the current row as the answer, month caches rebuilt with the work month, bulk loads
// through TMP_MANEVRA, and the rounding to a unit's decimals.
#include "SessionFixture.h"
#include "framework/session/KConst.h"
#include "platform/data/Field.h"

namespace qox::session::test {
namespace {

class ArticoleTest : public SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        app->VS.AnLucru = 2024;
        app->VS.LunaLucru = 3;
        app->VS.g_Subunitate = 2;
        app->ExecSQL("SELECT pkg_globals_setlunalucru(NULL, 2024, 3, 0)");
        LuniSesiune().LunaLucru = {2024, 3};
        k = std::make_unique<TKConst>(nullptr, app.get());
    }
    void TearDown() override {
        k.reset();
        SessionFixture::TearDown();
    }
    int ServerReads() {
        int n = 0;
        for (const QString& line : TraceLines())
            if (line.contains("NARTOBJ", Qt::CaseInsensitive) || line.contains("NART ", Qt::CaseInsensitive))
                ++n;
        return n;
    }
    std::unique_ptr<TKConst> k;
};

TEST_F(ArticoleTest, PositioningReadsACodeOnceAndKeepsItsRow) {
    ASSERT_TRUE(k->SetRecordNartObj(1003));
    EXPECT_EQ(k->NArtObj().FieldByName("DENUMIRE").AsString(), "ZAHAR 1KG");
    ASSERT_TRUE(k->SetRecordNartObj(1001));
    StartTrace();
    EXPECT_TRUE(k->SetRecordNartObj(1001));  // the current row: no lookup
    EXPECT_TRUE(k->SetRecordNartObj(1003));  // cached: found by the index
    EXPECT_EQ(k->NArtObj().FieldByName("DENUMIRE").AsString(), "ZAHAR 1KG");
    EXPECT_EQ(ServerReads(), 0);
    EXPECT_EQ(k->NArtObj().RecordCount(), 2);
    EXPECT_FALSE(k->SetRecordNartObj(999999));
    EXPECT_EQ(k->NArtObj().RecordCount(), 2);
    EXPECT_EQ(k->NArtObj().FieldByName("CODOBIECT").AsLargeInt(), 1003);  // unchanged
}

TEST_F(ArticoleTest, CodeZeroOnAnEmptyCacheAnswersTrue) {
    EXPECT_TRUE(k->SetRecordNart(0));
    EXPECT_EQ(k->NArt().RecordCount(), 0);
}

// The caches belong to the company they were read in: another schema name (here the same
// schema spelled in capitals) empties them at their next use.
TEST_F(ArticoleTest, AnotherCompanyEmptiesTheCachesAtTheirNextUse) {
    ASSERT_TRUE(k->SetRecordNart(1));
    ASSERT_TRUE(k->SetRecordNartObj(1003));
    ASSERT_TRUE(k->SetRecordNart1(1, 2024, 3));
    app->SetAdmin("FIRMA1");
    EXPECT_EQ(k->NArt().RecordCount(), 0);
    EXPECT_EQ(k->NArtObj().RecordCount(), 0);
    EXPECT_EQ(k->NArt1().RecordCount(), 0);
    EXPECT_TRUE(k->SetRecordNart(1));
    EXPECT_EQ(k->NArt().RecordCount(), 1);
    app->SetAdmin("firma1");
}

TEST_F(ArticoleTest, MonthCachesFollowTheWorkMonth) {
    ASSERT_TRUE(k->SetRecordNart(1));
    ASSERT_TRUE(k->SetRecordNart1(1, 2024, 3));
    EXPECT_EQ(k->NArt1().RecordCount(), 1);
    app->VS.LunaLucru = 4;
    EXPECT_EQ(k->NArt1().RecordCount(), 0);  // built again for the new month
    EXPECT_EQ(k->NArt().RecordCount(), 1);   // items keep their rows
    EXPECT_TRUE(k->SetRecordNart1(1, 2024, 4));
}

TEST_F(ArticoleTest, RemovingACodeMakesTheNextPositioningReadItAgain) {
    ASSERT_TRUE(k->SetRecordNart(2));
    k->ResetRecordNart(2);
    EXPECT_EQ(k->NArt().RecordCount(), 0);
    k->ResetArticole();
    EXPECT_TRUE(k->SetRecordNart(2));
    EXPECT_EQ(k->NArt().FieldByName("DEN_ARTICOL").AsString(), "ZAHAR");
}

TEST_F(ArticoleTest, BulkLoadsTakeTheListedObjectsOnce) {
    app->StartTransaction();
    app->ExecSQL("DELETE FROM tmp_manevra");
    app->ExecSQL("INSERT INTO tmp_manevra (codunic) VALUES (1001), (1002), (1004)");
    k->GetNartObjInCash(false);
    k->GetNartInCash();
    app->Commit();
    EXPECT_EQ(k->NArtObj().RecordCount(), 3);
    // Two objects of item 1: the item is cached once.
    EXPECT_EQ(k->NArt().RecordCount(), 2);
    StartTrace();
    EXPECT_TRUE(k->SetRecordNartObj(1002));
    EXPECT_EQ(k->NArtObj().FieldByName("DENUMIRE").AsString(), "CIOCOLATA ALBA 100G");
    EXPECT_EQ(ServerReads(), 0);
    // A bulk load of an object already cached leaves its row.
    k->ActualizareNArturi(1004);
    EXPECT_EQ(k->NArtObj().RecordCount(), 3);
    k->ActualizareNArturi(1003);
    EXPECT_EQ(k->NArtObj().RecordCount(), 4);
    EXPECT_TRUE(k->NArt().FindKey({2}));
}

TEST_F(ArticoleTest, RoundingToTheDecimalsOfAUnit) {
    SetGlobalKConst(k.get());
    k->ResetNUM1();
    Change("UPDATE num1 SET zecimale = 3 WHERE codum1 = 21",
           "UPDATE num1 SET zecimale = 2 WHERE codum1 = 21");
    k->ResetNUM1();
    EXPECT_DOUBLE_EQ(RoundToUMDecimals(1.23456789, 0, false), 1.234568);
    EXPECT_DOUBLE_EQ(RoundToUMDecimals(1.23456789, 999, false), 1.234568);
    EXPECT_DOUBLE_EQ(RoundToUMDecimals(1.23456789, 21, false), 1.235);
    EXPECT_DOUBLE_EQ(RoundToUMDecimals(1.23456789, 1, true), 1.23);  // base row of unit 1
    EXPECT_EQ(k->NUM1().IndexName(), "CODUMP");
    SetGlobalKConst(nullptr);
}

}  // namespace
}  // namespace qox::session::test
