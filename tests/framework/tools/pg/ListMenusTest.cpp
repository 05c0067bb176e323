// The menus of lists of a program with the dashboards' menus on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/ListMenus.h"
#include "platform/data/MemTable.h"

namespace qox::tools::test {
namespace {

using ListMenus = ToolsFixture;

QList<qint64> Coduri(data::MemTable& t) {
    QList<qint64> coduri;
    for (t.First(); !t.Eof(); t.Next()) coduri << t.Fields(0).AsLargeInt();
    return coduri;
}

TEST_F(ListMenus, TheMainProgramKeepsTheMenusOfProgramZero) {
    data::MemTable t;
    EXPECT_TRUE(GetMeniuListe(t, 1));
    EXPECT_EQ(Coduri(t), QList<qint64>({2, 1, 7}));  // by module, menu and order; then dashboards
    t.Last();
    EXPECT_EQ(t.FieldByName("LISTID").AsLargeInt(), -100007);
    EXPECT_EQ(t.FieldByName("ORDINE").AsInteger(), 0);
    EXPECT_EQ(t.FieldByName("DIALOG").AsInteger(), 999);
    EXPECT_EQ(t.FieldByName("CAPTION").AsString(), "Panou vanzari");
    EXPECT_EQ(t.FieldByName("MODUL").AsString(), "STOC");
    EXPECT_EQ(t.FieldByName("MENU").AsString(), "Panouri");
    EXPECT_EQ(t.FieldByName("PROG").AsInteger(), 1);
}

TEST_F(ListMenus, TheServerProgramDropsThem) {
    data::MemTable t;
    EXPECT_TRUE(GetMeniuListe(t, 13));
    EXPECT_EQ(Coduri(t), QList<qint64>({3, 8}));
    t.Last();
    EXPECT_EQ(t.FieldByName("LISTID").AsLargeInt(), -100008);
    EXPECT_EQ(t.FieldByName("UNI").AsInteger(), 1);
    EXPECT_TRUE(GetMeniuListe(t, 5));
    EXPECT_EQ(Coduri(t), QList<qint64>({4}));
}

TEST_F(ListMenus, DashboardsAloneAnswerTrueAndNothingAnswersFalse) {
    data::MemTable t;
    EXPECT_TRUE(GetMeniuListe(t, 20));
    EXPECT_EQ(Coduri(t), QList<qint64>({9}));
    EXPECT_FALSE(GetMeniuListe(t, 9));
    EXPECT_TRUE(t.Active());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.FieldCount(), 9);
}

}  // namespace
}  // namespace qox::tools::test
