// The values of a typed constant valid in a month, the list set of a list version and the
// default constants object (Parts 4.201, 4.117, 4.101).
#include "ToolsFixture.h"
#include "framework/tools/MonthRecords.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/TableReaders.h"
#include "platform/data/MemTable.h"

namespace qox::tools::test {
namespace {

class ConstantValues : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Sterge();
        // A general constant with versions from 01.2024 and 06.2024 (two values), and a
        // per-user one with a version of user 1 and one of user 2.
        App().ExecuteDirect(
            "INSERT INTO const1 (codconst1, codcateg, simbol) VALUES (99001, 1, 'TestValCursor'), "
            "(99002, 2, 'TestValCursorU'); "
            "INSERT INTO constluna (codconstluna, codconst1, userid, anstart, lunastart) VALUES "
            "(99001, 99001, 0, 2024, 1), (99002, 99001, 0, 2024, 6), (99003, 99002, 1, 2024, 1), "
            "(99004, 99002, 2, 2024, 2); "
            "INSERT INTO constval (codconstluna, valoare) VALUES (99001, 'IAN'), (99002, 'IUN1'), "
            "(99002, 'IUN2'), (99003, 'USER1'), (99004, 'USER2')");
    }
    void TearDown() override {
        Sterge();
        ToolsFixture::TearDown();
    }
    void Sterge() {
        App().ExecuteDirect(
            "DELETE FROM constval WHERE codconstluna BETWEEN 99001 AND 99004; "
            "DELETE FROM constluna WHERE codconstluna BETWEEN 99001 AND 99004; "
            "DELETE FROM const1 WHERE codconst1 IN (99001, 99002); "
            "DELETE FROM qormadmin.lists WHERE codlists = 99001");
    }
    QStringList Valori(const QString& simbol, int an, int luna) {
        data::MemTable t;
        GetValConstantaInCursor(simbol, an, luna, t);
        EXPECT_TRUE(t.Active());
        QStringList valori;
        for (t.First(); !t.Eof(); t.Next()) valori << t.Fields(0).AsString();
        return valori;
    }
};

TEST_F(ConstantValues, TheVersionOfTheMonthOnly) {
    EXPECT_EQ(Valori("TESTVALCURSOR", 2024, 8), QStringList({"IUN1", "IUN2"}));
    EXPECT_EQ(Valori("testvalcursor", 2024, 5), QStringList({"IAN"}));
    EXPECT_EQ(Valori("TestValCursor", 2023, 12), QStringList());
    EXPECT_EQ(Valori("Nimic", 2024, 8), QStringList());
}

TEST_F(ConstantValues, NotBeforeTheCompanysInitialMonth) {
    session::LuniSesiune().LunaInitiala = {2024, 6};
    EXPECT_EQ(Valori("TestValCursor", 2024, 1), QStringList({"IUN1", "IUN2"}));
}

TEST_F(ConstantValues, APerUserCategoryReadsTheSessionUsersVersion) {
    EXPECT_EQ(Valori("TestValCursorU", 2024, 3), QStringList({"USER1"}));
    App().VS.g_UserID = 2;
    EXPECT_EQ(Valori("TestValCursorU", 2024, 3), QStringList({"USER2"}));
    App().VS.g_UserID = 3;
    EXPECT_EQ(Valori("TestValCursorU", 2024, 3), QStringList());
}

TEST_F(ConstantValues, TheListSetOfAListVersion) {
    App().ExecuteDirect("INSERT INTO qormadmin.lists (codlists, listid, listver, codset) "
                        "VALUES (99001, 99001, 2, 7)");
    EXPECT_EQ(GetCodSetLista(99001, 2), 7);
    EXPECT_EQ(GetCodSetLista(99001, 3), 0);
    auto other = ConnectAs(2);
    EXPECT_EQ(GetCodSetLista(99001, 2, other.get()), 7);
}

TEST_F(ConstantValues, TheDefaultConstantsObject) {
    EXPECT_EQ(GetKConstOrDefault(nullptr), &KConst());
    session::TKConst own(nullptr, &App());
    EXPECT_EQ(GetKConstOrDefault(&own), &own);
}

}  // namespace
}  // namespace qox::tools::test
