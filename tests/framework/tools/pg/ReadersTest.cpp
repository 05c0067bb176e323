// One-query readers and work tables on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/TableReaders.h"
#include "framework/tools/WorkTables.h"
#include "platform/data/MemTable.h"

namespace qox::tools::test {
namespace {

using Readers = ToolsFixture;

TEST_F(Readers, KeyReaderRunsTheSelectWithTheKeyInDecimal) {
    StartTrace();
    EXPECT_EQ(GetStrFromTable(-5, "CODPART", "BLOCATFURN", "NPART"), "");
    EXPECT_TRUE(TraceLines().contains("SELECT BLOCATFURN FROM NPART WHERE CODPART = -5"))
        << TraceLines().join("\n").toStdString();
}

TEST_F(Readers, ReadersAnswerTheFirstRowOrNothing) {
    EXPECT_EQ(GetStrFromTable(201, "CODPART", "DEN_PART", "NPART"), "FURNIZOR BLOCAT SRL");
    EXPECT_EQ(GetStrFromTable(201, "CODPART", "BLOCATFURN", "NPART"), "1");
    EXPECT_EQ(GetIntFromTable(201, "CODPART", "BLOCATFURN", "NPART"), 1);
    EXPECT_EQ(GetIntFromTable(202, "CODPART", "BLOCATFURN", "NPART"), 0);  // null
    EXPECT_EQ(GetIntFromTable(999, "CODPART", "BLOCATFURN", "NPART"), 0);  // no row
    EXPECT_DOUBLE_EQ(GetFloatFromTable(1001, "CODOBIECT", "MASA", "NARTOBJ"), 1.25);
    EXPECT_DOUBLE_EQ(GetFloatFromTable(1002, "CODOBIECT", "MASA", "NARTOBJ"), 0);
    EXPECT_TRUE(ExistaInTable(201, "CODPART", "NPART"));
    EXPECT_FALSE(ExistaInTable(0, "CODPART", "NPART"));
}

TEST_F(Readers, ReadersUseTheConnectionTheyAreGiven) {
    auto other = ConnectAs(2);
    db::AppConnection = nullptr;
    EXPECT_EQ(GetStrFromTable(201, "CODPART", "DEN_PART", "NPART", other.get()),
              "FURNIZOR BLOCAT SRL");
    EXPECT_ANY_THROW(GetStrFromTable(201, "CODPART", "DEN_PART", "NPART"));
}

TEST_F(Readers, TextKeyIsTrimmedUpperCasedAndBound) {
    // Stored codes: "ABC  " (1001), "  DUP" (1002) and "DUP" twice (1003, 1004).
    EXPECT_EQ(GetIntFromTableByText("  abc ", "CODOBIECT", "CODEXTERN", "NARTOBJ"), 1001);
    EXPECT_EQ(GetIntFromTableByText("dup", "CODOBIECT", "CODEXTERN", "NARTOBJ", nullptr, true), 0);
    EXPECT_NE(GetIntFromTableByText("dup", "CODOBIECT", "CODEXTERN", "NARTOBJ"), 0);
    EXPECT_NE(GetIntFromTableByText("dup", "CODOBIECT", "CODEXTERN", "NARTOBJ"), 1002);
    EXPECT_EQ(GetIntFromTableByText("x' OR '1'='1", "CODOBIECT", "CODEXTERN", "NARTOBJ"), 0);
}

TEST_F(Readers, ServerErrorsReachTheCaller) {
    EXPECT_ANY_THROW(GetStrFromTable(1, "CODPART", "NU_EXISTA", "NPART"));
}

std::unique_ptr<data::MemTable> Codes(std::initializer_list<qint64> values) {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs().push_back({"COD", data::FieldType::LargeInt});
    t->CreateDataSet();
    for (qint64 v : values) t->AppendRecord({qlonglong(v)});
    return t;
}

QStringList Manevra(db::TQormSQLConnection& c) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&c);
    q.SetSQL("SELECT CODUNIC FROM TMP_MANEVRA ORDER BY 1");
    q.Open();
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    return out;
}

using WorkTables = ToolsFixture;

TEST_F(WorkTables, DistinctFillInsertsEachCodeOnceInOneStatement) {
    auto codes = Codes({5, 7, 5});
    StartTrace();
    FillTmpManevra(*codes, "COD", true, false);
    int inserts = 0;
    for (const QString& line : TraceLines()) inserts += line.contains("INSERT INTO TMP_MANEVRA");
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(Manevra(App()), QStringList({"5", "7"}));
    EXPECT_TRUE(codes->Eof());
}

TEST_F(WorkTables, AppendKeepsEarlierRowsAndDoesNotRemoveTheirDuplicates) {
    auto first = Codes({5, 7});
    auto second = Codes({7, 9});
    FillTmpManevra(*first, "COD", true, false);
    FillTmpManevra(*second, "COD", true, true);
    EXPECT_EQ(Manevra(App()), QStringList({"5", "7", "7", "9"}));
    FillTmpManevra(*second, "COD", true, false);
    EXPECT_EQ(Manevra(App()), QStringList({"7", "9"}));
}

TEST_F(WorkTables, WithoutDistinctOnlyTheCurrentRowGoesAndTheFilterIsIgnored) {
    auto codes = Codes({5, 7, 8});
    codes->First();
    codes->Next();
    FillTmpManevra(*codes, "COD", false, false, [](qint64) { return false; });
    EXPECT_EQ(Manevra(App()), QStringList({"7"}));
    EXPECT_EQ(codes->RecNo(), 2);
}

TEST_F(WorkTables, FilterThatRefusesEveryRowInsertsNothing) {
    auto codes = Codes({5, 7});
    FillTmpManevra(*codes, "COD", true, false);
    StartTrace();
    FillTmpManevra(*codes, "COD", true, true, [](qint64) { return false; });
    for (const QString& line : TraceLines()) EXPECT_FALSE(line.contains("INSERT")) << line.toStdString();
    EXPECT_EQ(Manevra(App()), QStringList({"5", "7"}));
    FillTmpManevra(*codes, "COD", true, false, [](qint64 c) { return c > 5; });
    EXPECT_EQ(Manevra(App()), QStringList({"7"}));
}

TEST_F(WorkTables, RowsStayInTheCallersSessionAndTransaction) {
    auto other = ConnectAs(2);
    auto codes = Codes({11});
    App().StartTransaction();
    FillTmpManevra(*codes, "COD", false, false);
    InsertAutonomTranz("TMP_MANEVRA", "CODUNIC", 12, &App());
    EXPECT_EQ(Manevra(App()), QStringList({"11", "12"}));
    App().Rollback();
    EXPECT_TRUE(Manevra(App()).isEmpty());
    FillTmpManevra(*codes, "COD", true, false, {}, other.get());
    EXPECT_EQ(Manevra(*other), QStringList({"11"}));
    EXPECT_TRUE(Manevra(App()).isEmpty());
    ClearTempTable("TMP_MANEVRA", other.get());
    EXPECT_TRUE(Manevra(*other).isEmpty());
}

TEST_F(WorkTables, AutonomousInsertIntoASharedTableCommitsOnItsOwn) {
    auto observer = ConnectAs(2);
    App().StartTransaction();
    InsertAutonomTranz("NC", "CODNC", 77, &App());
    EXPECT_EQ(Count(*observer, "SELECT count(*) FROM nc WHERE codnc = 77"), 1);
    App().Rollback();
    EXPECT_EQ(Count(*observer, "SELECT count(*) FROM nc WHERE codnc = 77"), 1);
    observer->ExecuteDirect("DELETE FROM nc WHERE codnc = 77");
}

TEST_F(WorkTables, ClearingATableTakesItsNameAsAnIdentifier) {
    EXPECT_ANY_THROW(ClearTempTable("TMP_MANEVRA; DROP TABLE NPART"));
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM npart WHERE codpart = 201"), 1);
}

TEST_F(WorkTables, EnsureEditStateKeepsAnInsertedRow) {
    auto codes = Codes({5});
    codes->Append();
    codes->FieldByName("COD").SetAsInteger(6);
    EnsureEditState(*codes);
    EXPECT_EQ(codes->State(), data::DataSetState::Insert);
    codes->Post();
    codes->First();
    EnsureEditState(*codes);
    EXPECT_EQ(codes->State(), data::DataSetState::Edit);
    data::MemTable closed;
    EXPECT_ANY_THROW(EnsureEditState(closed));
}

}  // namespace
}  // namespace qox::tools::test
