// Session getters with their fallback, copying session variables, the memory table helpers and
// the marker-file switches.
#include "framework/db/QormDBMemTable.h"
#include "framework/db/QormSQLConnection.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace qox::db {
namespace {

TEST(SessionVariables, GettersFallBackToTheApplicationConnection) {
    TQormSQLConnection app, request;
    app.VS.SysNumeFirma = "FIRMA APP";
    app.VS.g_DenFirmaPresc = "FIRMA1";
    app.VS.g_Subunitate = 3;
    request.VS.SysNumeFirma = "FIRMA CERERE";
    EXPECT_EQ(GetVS_SysNumeFirma(), "");
    AppConnection = &app;
    EXPECT_EQ(GetVS_SysNumeFirma(), "FIRMA APP");
    EXPECT_EQ(GetVS_SysNumeFirma(&request), "FIRMA CERERE");
    EXPECT_EQ(GetDenFirmaPrescSubunit(false), "FIRMA1");
    EXPECT_EQ(GetDenFirmaPrescSubunit(true), "FIRMA1_S3");
    AppConnection = nullptr;
}

TEST(SessionVariables, CloningCopiesTheCompanyButNotTheWorkMonth) {
    TQormSQLConnection source, target;
    source.VS.SysCodFiscal = "RO1";
    source.VS.g_UserID = 7;
    source.VS.AnLucru = 2024;
    source.VS.g_denSubunitate = "SEDIU";
    source.VS.SysNumeFirmaH = "H";
    target.VS.AnLucru = 2020;
    target.VS.LunaLucru = 5;
    target.CloneVariabileSesiune(source.VS);
    EXPECT_EQ(target.VS.SysCodFiscal, "RO1");
    EXPECT_EQ(target.VS.g_UserID, 7);
    EXPECT_EQ(target.VS.AnLucru, 2020);
    EXPECT_EQ(target.VS.LunaLucru, 5);
    EXPECT_EQ(target.VS.g_denSubunitate, "");
    EXPECT_EQ(target.VS.SysNumeFirmaH, "");
}

TEST(SessionVariables, RequestConnectionsAreCountedOnce) {
    TQormSQLConnection app;
    const int before = RequestCount;
    {
        TQormSQLConnection request;
        request.CloneProperties(app);
        request.CloneProperties(app);
        EXPECT_EQ(RequestCount, before + 1);
        request.NuNumaraCaCerere();
        EXPECT_EQ(RequestCount, before);
        request.CloneProperties(app);
    }
    EXPECT_EQ(RequestCount, before);
}

data::MemTable& Source(data::MemTable& table) {
    table.GetFieldDefs() = {{"COD", data::FieldType::Integer},
                            {"DEN", data::FieldType::String, 20}};
    table.CreateDataSet();
    table.AppendRecord({1, "unu"});
    table.AppendRecord({2, "doi"});
    return table;
}

TEST(MemTableHelpers, ProviderCopyAndCloneLifetime) {
    data::MemTable source;
    TQormDBMemTable table;
    table.SetProvider(Source(source));
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.FieldByName("DEN").AsString(), "unu");
    source.Edit();
    source.FieldByName("DEN").SetAsString("schimbat");
    source.Post();
    EXPECT_EQ(table.FieldByName("DEN").AsString(), "unu");

    data::MemTable& clone = table.Clone();
    EXPECT_EQ(&table.Clone(), &clone);
    EXPECT_EQ(clone.RecordCount(), 2);
    table.AddIndex("IxDen", "DEN");
    int afterClose = 0;
    table.AfterClose = [&](data::DataSet&) { ++afterClose; };
    table.Close();
    EXPECT_FALSE(table.HasClone());
    EXPECT_TRUE(table.IndexDefs().empty());
    EXPECT_EQ(afterClose, 0);
}

TEST(MemTableHelpers, DetailLinesAreRenumbered) {
    struct Case {
        const char* field;
        std::vector<int> after;
    };
    for (const Case& c : std::vector<Case>{{"NrCrt", {1, 2, 3}},
                                           {"Autonumbering", {1, 3, 4}},
                                           {"", {1, 3, 4}},
                                           {"Lipsa", {1, 3, 4}}}) {
        data::MemTable lines;
        lines.GetFieldDefs() = {{"NRCRT", data::FieldType::Integer},
                                {"DEN", data::FieldType::String, 10}};
        lines.CreateDataSet();
        lines.AppendRecord({1, "a"});
        lines.AppendRecord({3, "b"});
        lines.AppendRecord({4, "c"});
        lines.SetCachedUpdates(true);
        lines.Locate("DEN", "b");
        RenumberAutoNumbering(lines, c.field);
        EXPECT_EQ(lines.FieldByName("DEN").AsString(), "b") << c.field;
        std::vector<int> numbers;
        for (lines.First(); !lines.Eof(); lines.Next())
            numbers.push_back(lines.FieldByName("NRCRT").AsInteger());
        EXPECT_EQ(numbers, c.after) << c.field;
        EXPECT_EQ(TableChanged(lines), c.after[1] == 2) << c.field;
    }
}

TEST(MemTableHelpers, FieldDefList) {
    TFieldDefList list;
    list.AddField("ID", data::FieldType::Integer, 0, 0);
    list.AddField("NAME", data::FieldType::String, 50, 0);
    list.AddField("VAL", data::FieldType::FMTBcd, 2, 15);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items()[1].size, 50);
    EXPECT_EQ(list.Items()[2].precision, 15);
}

TEST(MemTableHelpers, MarkerFilesSwitchTableBehaviours) {
    QTemporaryDir dir;
    TableSwitches none = ReadTableSwitches(dir.path());
    EXPECT_FALSE(none.UseOldCommitUpdate);
    EXPECT_TRUE(none.FastApplyEnabled);
    EXPECT_FALSE(none.TestNetPostMode);
    for (const char* name :
         {"OldCommitUpdate.dat", "SkipFastApplyUpdates.dat", "TestNetPost.dat"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TableSwitches all = ReadTableSwitches(dir.path());
    EXPECT_TRUE(all.UseOldCommitUpdate);
    EXPECT_FALSE(all.FastApplyEnabled);
    EXPECT_TRUE(all.TestNetPostMode);
}

}  // namespace
}  // namespace qox::db
