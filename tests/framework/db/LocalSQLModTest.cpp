// The local SQL module: document tables as SQL tables of an in-memory SQLite database.
#include "framework/db/LocalSQLMod.h"

#include <gtest/gtest.h>

namespace qox::db {
namespace {

void Fill(data::MemTable& table) {
    table.GetFieldDefs() = {{"NRCRT", data::FieldType::Integer},
                            {"DENART", data::FieldType::String, 40},
                            {"CANT", data::FieldType::Float}};
    table.CreateDataSet();
    table.AppendRecord({1, "Surub", 10.0});
    table.AppendRecord({2, "Piulita", QVariant()});
    table.AppendRecord({3, "Saiba", 2.5});
}

TEST(LocalSQLMod, QueriesJoinTheDocumentTables) {
    data::MemTable detail, master;
    Fill(detail);
    master.GetFieldDefs() = {{"CODDOC", data::FieldType::Integer},
                             {"NRDOC", data::FieldType::String, 10}};
    master.CreateDataSet();
    master.AppendRecord({5, "A-100"});
    master.AppendRecord({6, "A-101"});
    master.First();
    master.Next();

    TLocalSQLMod mod;
    mod.AddCursor(detail, "DOCDET");
    mod.CloneCursor(master, "DOC");
    EXPECT_EQ(mod.Cursor(1).RecordCount(), 1);
    mod.RunSql(
        "SELECT d.NRDOC, SUM(COALESCE(t.CANT, 0)) AS TOTAL, COUNT(*) AS N FROM DOC d, DOCDET t "
        "GROUP BY d.NRDOC",
        false);
    data::MemTable& q = mod.Query();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("NRDOC").AsString(), "A-101");
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL").AsFloat(), 12.5);
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
}

TEST(LocalSQLMod, CommandsChangeTheMemoryTables) {
    data::MemTable detail;
    Fill(detail);
    TLocalSQLMod mod;
    data::MemTable& cursor = mod.AddCursor(detail, "DOCDET");
    mod.RunSql("UPDATE DOCDET SET CANT = NVL(CANT, 0) + 1 WHERE NRCRT >= 2", true);
    ASSERT_TRUE(cursor.Locate("NRCRT", 2));
    EXPECT_DOUBLE_EQ(cursor.FieldByName("CANT").AsFloat(), 1.0);
    ASSERT_TRUE(cursor.Locate("NRCRT", 3));
    EXPECT_DOUBLE_EQ(cursor.FieldByName("CANT").AsFloat(), 3.5);
    EXPECT_EQ(detail.RecordCount(), 3);
    mod.ClearCursors();
    EXPECT_EQ(mod.CursorCount(), 0);
    EXPECT_ANY_THROW(mod.RunSql("SELECT * FROM DOCDET", false));
}

}  // namespace
}  // namespace qox::db
