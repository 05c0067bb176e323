// Data modules shared by use count, module variables per connection, data view descriptions
// handing out views, and the statements of the fast apply of cached updates.
#include "DialectScope.h"
#include "framework/db/FastApplyUpdates.h"
#include "framework/db/QormDBDataConnection.h"
#include "framework/db/QormDBDataModule.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SessionLink.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qox::db {
namespace {

// A module with two variables and a document's tables and views (never opened here).
class TTestDB : public TQormDBModule {
public:
    enum { CodObiectCurent = 1, UMPrincipala = 2 };
    TTestDB() {
        Name = "TestDB";
        Master = &Add<TQormDBMasterTable>("Master");
        Master->SetTableName("TMP_IESIRI");
        VDetailed = &Add<TQormDBDataViewInfo>("VDetailed");
        VDetailed->Detailed = true;
        VDetailed->GetViewClosed = true;
        VDetailed->Table = Master;
        VList = &Add<TQormDBDataViewInfo>("VList");
        VList->ViewMode = TQormDBViewMode::vmTable;
        VList->SQL = "NPART";
    }
    TQormDBMasterTable* Master;
    TQormDBDataViewInfo* VDetailed;
    TQormDBDataViewInfo* VList;

protected:
    std::vector<std::pair<int, QString>> ModuleVariables() const override {
        return {{CodObiectCurent, "CodObiectCurent"}, {UMPrincipala, "UMPrincipala"}};
    }
};

TQormSQLConnection& Company(TQormSQLConnection& c, const QString& admin) {
    c.SetAdmin(admin);
    return c;
}

TEST(DataModule, TwoAllocationsShareOneInstance) {
    TQormSQLConnection c;
    Company(c, "firma1");
    TTestDB* holder = nullptr;
    int allocs = 0;
    TTestDB* first = TQormDBModule::AllocModule(holder, &c);
    first->OnAlloc = [&](TQormDBModule&) { ++allocs; };
    TTestDB* second = TQormDBModule::AllocModule(holder, &c);
    EXPECT_EQ(first, second);
    EXPECT_EQ(holder->UseCount(), 2);
    EXPECT_EQ(allocs, 1);
    EXPECT_EQ(holder->LastAdmin, "firma1");
    const int live = TQormDBModule::LiveModules();
    TQormDBModule::ReleaseModule(holder);
    EXPECT_EQ(holder, first);
    TQormDBModule::ReleaseModule(holder);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(TQormDBModule::LiveModules(), live - 1);
    TQormDBModule::ReleaseModule(holder);  // nothing on an empty holder
}

TEST(DataModule, AnotherCompanyGivesANewInstanceWithoutFreeingTheOneInUse) {
    TQormSQLConnection c1, c2;
    Company(c1, "firma1");
    Company(c2, "firma2");
    TTestDB* holder = nullptr;
    TTestDB* old = TQormDBModule::AllocModule(holder, &c1);
    TQormDBModule::AllocModule(holder, &c1);  // two users of the first company's module
    int allocs = 0;
    old->OnAlloc = [&](TQormDBModule&) { ++allocs; };
    const int live = TQormDBModule::LiveModules();
    TTestDB* fresh = TQormDBModule::AllocModule(holder, &c2);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(holder, fresh);
    EXPECT_EQ(fresh->UseCount(), 1);
    EXPECT_EQ(fresh->LastAdmin, "firma2");
    EXPECT_EQ(allocs, 0);
    // The old module still serves its users; released by instance, it goes without touching
    // the holder that now holds the new one.
    EXPECT_EQ(TQormDBModule::LiveModules(), live + 1);
    EXPECT_EQ(old->UseCount(), 2);
    TQormDBModule::ReleaseInstance(old);
    TQormDBModule::ReleaseInstance(old);
    EXPECT_EQ(TQormDBModule::LiveModules(), live);
    EXPECT_EQ(holder, fresh);
    TQormDBModule::ReleaseModule(holder);
    EXPECT_EQ(holder, nullptr);
}

TEST(DataModule, FreedThroughASecondVariableClearsTheHolderOfItsCreation) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &c);
    TTestDB* other = holder;
    TQormDBModule::ReleaseModule(other);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(holder, nullptr);
}

TEST(DataModule, ScopedUseReleasesTheInstanceItAllocated) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    {
        ModuleUse<TTestDB> use(holder, &c);
        EXPECT_EQ(use.get(), holder);
        EXPECT_EQ(holder->UseCount(), 1);
    }
    EXPECT_EQ(holder, nullptr);
}

TEST(DataModule, VariablesAreKeptPerConnection) {
    TQormSQLConnection a, b, unnamed1, unnamed2;
    EXPECT_NE(unnamed1.Name, unnamed2.Name);  // every connection is named apart
    EXPECT_FALSE(unnamed1.Name.isEmpty());
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &a);
    holder->SetIntVar(TTestDB::CodObiectCurent, 10);
    holder->SetStrVar(TTestDB::UMPrincipala, "KG");
    holder->SetSQLConnection(&b);
    EXPECT_EQ(holder->GetIntVar(TTestDB::CodObiectCurent), 0);
    EXPECT_EQ(holder->GetStrVar(TTestDB::UMPrincipala), "");
    holder->SetIntVar(TTestDB::CodObiectCurent, 20);
    holder->SetSQLConnection(&a);
    EXPECT_EQ(holder->GetIntVar(TTestDB::CodObiectCurent), 10);
    EXPECT_EQ(holder->GetStrVar(TTestDB::UMPrincipala), "KG");
    EXPECT_FALSE(holder->GetBoolVar(TTestDB::UMPrincipala));
    EXPECT_EQ(holder->GetDateVar(TTestDB::UMPrincipala), 0);
    // Two request connections without a name of their own do not share values.
    holder->SetSQLConnection(&unnamed1);
    holder->SetIntVar(TTestDB::CodObiectCurent, 1);
    holder->SetSQLConnection(&unnamed2);
    EXPECT_EQ(holder->GetIntVar(TTestDB::CodObiectCurent), 0);
    // Indexes of no property share the key made of "|" and the connection's name.
    EXPECT_EQ(holder->GetPropNameByIndex(99), "");
    holder->SetIntVar(98, 5);
    EXPECT_EQ(holder->GetIntVar(99), 5);
    TQormDBModule::ReleaseModule(holder);
}

TEST(DataModule, MasterTableAndExtensionReset) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &c);
    EXPECT_EQ(holder->MasterTable(), holder->Master);
    auto& ext = holder->Add<TQormDBDetailTable>("Ext");
    holder->Master->SetTblExtensie(&ext);
    EXPECT_TRUE(ext.isCustomTable);
    holder->Reset_TblExtensions();
    EXPECT_EQ(holder->Master->TblExtensie(), nullptr);
    EXPECT_FALSE(ext.isCustomTable);
    TQormDBModule::ReleaseModule(holder);
}

TEST(DataView, DetailedViewsAreKeptPerIdentifierOthersAreNew) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &c);
    data::DataSet* a = holder->VDetailed->GetView(5);
    EXPECT_EQ(holder->VDetailed->GetView(5), a);
    EXPECT_NE(holder->VDetailed->GetView(6), a);
    EXPECT_EQ(holder->Master->CurrentViewDataset(), holder->VDetailed->FindView(6));
    EXPECT_EQ(GetViewProps(a)->FormIdent(), 5);
    EXPECT_EQ(holder->Tag, 6);

    std::unique_ptr<data::DataSet> l1(holder->VList->GetView(1));
    std::unique_ptr<data::DataSet> l2(holder->VList->GetView(1));
    EXPECT_NE(l1.get(), l2.get());
    auto* direct = dynamic_cast<TQormDBDirectDataView*>(l1.get());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->SQL(), "SELECT * FROM NPART");
    EXPECT_FALSE(direct->Active());  // not detailed: opened by its user

    holder->VDetailed->RemoveView(77);
    holder->VDetailed->ReleaseView(77);
    EXPECT_EQ(holder->VDetailed->FindView(5), a);
    TQormDBModule::ReleaseModule(holder);
}

TEST(DataView, ViewModesMakeTheirDataSets) {
    TQormDBDataViewInfo info;
    info.GetViewClosed = true;
    info.ViewMode = TQormDBViewMode::vmUnknown;
    EXPECT_EQ(info.GetView(1), nullptr);
    info.ViewMode = TQormDBViewMode::vmTable;
    info.SQL = "select * from npart where 1 = 1";
    std::unique_ptr<data::DataSet> v(info.GetView(1));
    EXPECT_EQ(dynamic_cast<TQormDBSQLTable&>(*v).SQL(), "select * from npart where 1 = 1");
    info.SQLFiltered = true;
    info.SQL = "NPART";
    std::unique_ptr<data::DataSet> f(info.GetView(2));
    auto* filtered = dynamic_cast<TQormDBFilteredDirectDataView*>(f.get());
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(filtered->SQL(), "SELECT * FROM (SELECT * FROM NPART) QF WHERE 1=0");
    GetViewProps(filtered)->SetSQLFilterText("codpart > 10");
    EXPECT_EQ(filtered->SQL(), "SELECT * FROM (SELECT * FROM NPART) QF WHERE codpart > 10");
    info.EditMode = eoEdit;
    EXPECT_THROW(info.GetView(3), Error);  // edit modes without a table
    TQormDBDataViewProps* props = GetViewProps(filtered);
    EXPECT_EQ(props->ViewMode(), TQormDBViewMode::vmTable);
    props->SetInfo(nullptr);
    EXPECT_EQ(props->ViewMode(), TQormDBViewMode::vmUnknown);
    props->SetEditMode(eoAdd);
    EXPECT_EQ(props->EditMode(), 0);
    EXPECT_EQ(GetViewProps(nullptr), nullptr);
}

TEST(DataView, DestroyingADetailedViewReleasesAModuleUse) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &c);
    TQormDBModule::AllocModule(holder, &c);
    holder->VDetailed->GetView(1);
    holder->VDetailed->ReleaseView(1);
    EXPECT_EQ(holder->UseCount(), 1);
    EXPECT_EQ(holder->VDetailed->FindView(1), nullptr);
    EXPECT_EQ(holder->Master->CurrentView(), nullptr);
    TQormDBModule::ReleaseModule(holder);
}

// Texts of the fast apply of cached updates, as the Part writes them.
TEST(FastApply, StatementTextsOfBothDialects) {
    const QStringList fields = {"ID", "DEN", "VAL"};
    const QString CR = "\r";
    auto text = [&](FastApplyPhase phase, bool autonomous) {
        return [=] { return FastApplyStatementText(phase, "T", fields, autonomous); };
    };
    test::ExpectBothDialects({
        {"delete", text(FastApplyPhase::Delete, false), "DELETE FROM T WHERE ID = :P0",
         "DELETE FROM T WHERE ID = :P0"},
        {"insert", text(FastApplyPhase::Insert, false), "INSERT INTO T VALUES (:P0,:P1,:P2)",
         "INSERT INTO T VALUES (:P0,:P1,:P2)"},
        {"update", text(FastApplyPhase::Update, false),
         "UPDATE T SET   (  ID,DEN,VAL) = (SELECT :P0,:P1,:P2 )" + CR + "WHERE " + CR + "ID=:P3",
         "UPDATE T SET   (  ID,DEN,VAL) = (SELECT :P0,:P1,:P2 FROM DUAL)" + CR + "WHERE " + CR +
             "ID=:P3"},
        {"autonomous delete", text(FastApplyPhase::Delete, true), "DELETE FROM T WHERE ID = :P0",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + CR + "BEGIN" + CR +
             "  DELETE FROM T WHERE ID = :P0;" + CR + "  COMMIT;" + CR + "END; "},
        {"autonomous insert", text(FastApplyPhase::Insert, true),
         "INSERT INTO T VALUES (:P0,:P1,:P2)",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + CR + "BEGIN" + CR +
             "  INSERT INTO T VALUES (:P0,:P1,:P2); " + CR + "  COMMIT;" + CR + "END; "},
        {"autonomous update", text(FastApplyPhase::Update, true),
         "UPDATE T SET   (  ID,DEN,VAL) = (SELECT :P0,:P1,:P2 )" + CR + "WHERE " + CR + "ID=:P3",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;" + CR + "BEGIN" + CR +
             "  UPDATE T SET   (  ID,DEN,VAL) = (SELECT :P0,:P1,:P2 FROM DUAL)" + CR + "  WHERE " +
             CR + "ID=:P3; " + CR + " COMMIT;" + CR + "END; "},
    });
    test::DialectScope pg(true);
    EXPECT_EQ(FastApplyBatchSize(), 1000);
    test::DialectScope ora(false);
    EXPECT_EQ(FastApplyBatchSize(), 10000);
}

TEST(EditableTable, NumeTablaIsTheBaseTableOfAWorkTable) {
    struct Case {
        const char* tableName;
        const char* numeTabla;
    } cases[] = {{"TMP_IESIRI", "IESIRI"}, {"IESIRI", ""}, {"X.TMP_NC", "NC"}, {"tmp_nc", "NC"}};
    for (const Case& c : cases) {
        TQormDBMasterTable t;
        t.SetTableName(c.tableName);
        EXPECT_EQ(t.NumeTabla(), c.numeTabla) << c.tableName;
    }
}

}  // namespace
}  // namespace qox::db

namespace qox::db {
namespace {

TEST(MasterTable, DetailsKeepTheirSlotsAndOpenDeepestFirst) {
    TQormDBMasterTable master;
    TQormDBDetailTable a, b, c;
    a.SetLevel(0);
    b.SetLevel(2);
    c.SetLevel(1);
    for (TQormDBDetailTable* d : {&a, &b, &c}) d->SetMasterTable(&master);
    a.SetMasterTable(&master);  // already listed: once
    EXPECT_EQ(master.DetailCount(), 3);
    master.SortDetailsByLevel();
    EXPECT_EQ(master.GetDetail(0), &b);
    EXPECT_EQ(master.GetDetail(1), &c);
    EXPECT_EQ(master.GetDetail(2), &a);
    master.ReleaseDetail(&c);  // its slot stays, empty
    EXPECT_EQ(master.DetailCount(), 3);
    EXPECT_EQ(master.GetDetail(1), nullptr);
    EXPECT_EQ(c.MasterTable(), nullptr);
    master.RemoveDetail(1);  // an empty slot is not removed
    EXPECT_EQ(master.DetailCount(), 3);
    EXPECT_EQ(master.GetDetail(7), nullptr);
    TQormDBMasterTable other;
    a.SetMasterTable(&other);  // moves to the other master
    EXPECT_EQ(master.DetailCount(), 2);
    EXPECT_EQ(other.GetDetail(0), &a);

    TQormDBMasterTable same;
    TQormDBDetailTable x, y;
    x.SetMasterTable(&same);
    y.SetMasterTable(&same);
    same.SortDetailsByLevel();  // all at level -1: registration order
    EXPECT_EQ(same.GetDetail(0), &x);
    EXPECT_EQ(same.GetDetail(1), &y);
}

// Exposes the lock's document name of a table.
struct LockName : TQormDBMasterTable {
    using TQormDBMasterTable::LockDocumentName;
};

TEST(EditableTable, LockDocumentNames) {
    LockName t;
    for (auto [table, document] :
         {std::pair{"TMP_NPARTTR_2", "NPARTTR"}, std::pair{"tmp_iesiri", "IESIRI"},
          std::pair{"NPART", "NPART"}}) {
        t.SetTableName(table);
        EXPECT_EQ(t.LockDocumentName(), document) << table;
    }
}

TEST(DataConnection, OnlyViewsOfPlainDescriptionsConnect) {
    TQormSQLConnection c;
    TTestDB* holder = nullptr;
    TQormDBModule::AllocModule(holder, &c);
    TQormDBModule::AllocModule(holder, &c);  // the data connection's use
    TQormDBDataConnection dc;
    data::MemTable plain;
    dc.SetDataSet(&plain);
    EXPECT_EQ(dc.GetDataSet(), nullptr);
    EXPECT_EQ(dc.Props(), nullptr);
    data::DataSet* detailed = holder->VDetailed->GetView(1);
    dc.SetDataSet(detailed);
    EXPECT_NE(dc.Props(), nullptr);
    EXPECT_EQ(dc.GetDataSet(), nullptr);
    EXPECT_EQ(dc.Module(), nullptr);
    data::DataSet* view = holder->VList->GetView(2);
    dc.SetDataSet(view);
    EXPECT_EQ(dc.GetDataSet(), view);
    EXPECT_EQ(dc.Module(), holder);
    dc.ReleaseDataConnection();  // frees the view, releases one use
    EXPECT_EQ(holder->UseCount(), 1);
    EXPECT_EQ(dc.GetDataSet(), nullptr);
    dc.ReleaseDataConnection();  // nothing more
    EXPECT_EQ(holder->UseCount(), 1);
    TQormDBDataConnection never;
    int connects = 0;
    never.OnConnect = [&](TQormDBDataConnection&) { ++connects; };
    never.Loaded();
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(GetDataConnectionByID(5), nullptr);
    DesignAddClick(1, nullptr, nullptr, nullptr);
    TQormDBModule::ReleaseModule(holder);
}

struct FakeGrid : GridControl {
    bool enabled = true;
    int options = 0;
    void SetEnabled(bool e) override { enabled = e; }
    int Options() const override { return options; }
    void SetOptions(int o) override { options = o; }
};

TEST(StateLinks, TheGridSelectsRowsWhileBrowsingAndEditsCells) {
    data::MemTable t;
    t.GetFieldDefs() = {{"A", data::FieldType::Integer}};
    data::DataSource source;
    source.SetDataSet(&t);
    FakeGrid grid;
    TQormDBGridStateDataLink link(grid);
    link.SetDataSource(&source);
    EXPECT_FALSE(grid.enabled);
    t.CreateDataSet();
    EXPECT_TRUE(grid.enabled);
    EXPECT_EQ(grid.options, GridControl::RowSelect);
    t.Append();
    EXPECT_EQ(grid.options, GridControl::Editing | GridControl::AlwaysShowEditor);
    t.Cancel();
    EXPECT_EQ(grid.options, GridControl::RowSelect);
}

TEST(DataView, SQLConfigOfTheDesignFile) {
    QTemporaryDir dir;
    SessionLink link;
    link.userConfigFolder = [&] { return dir.path() + "/"; };
    SetSessionLink(link);
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    TQormDBDataViewInfo info;
    info.SaveName = "VArticole";
    info.SetIsCustomForm(true);
    info.LoadSQLConfig();  // no file yet: tried again next time
    EXPECT_FALSE(info.ConfigLoaded);
    write("VArticole_Design", "<SuplimCols\r\nA.X,\r\nA.Y\r\nSuplimCols>");
    info.LoadSQLConfig();
    EXPECT_TRUE(info.ConfigLoaded);
    EXPECT_EQ(info.SuplimCols, ", A.X, A.Y");
    EXPECT_EQ(info.SuplimJoins, "");
    EXPECT_EQ(info.SuplimColsAlias, "");
    EXPECT_EQ(info.SuplimColsDisplay, "");

    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    auto previous = ui::SetUserInterface(ui);
    SafeModeOnce = true;
    TQormDBDataViewInfo first, second;
    for (TQormDBDataViewInfo* i : {&first, &second}) {
        i->SaveName = "VArticole";
        i->SetIsCustomForm(true);
    }
    ui->AnswerMessage(ui::ModalResult::Ok);
    first.LoadSQLConfig();
    EXPECT_TRUE(first.ConfigLoaded);
    EXPECT_EQ(first.SuplimCols, "");
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text,
              "View-ul va fi deschis in SafeMODE, fara coloane suplimentare.");
    second.LoadSQLConfig();
    EXPECT_EQ(second.SuplimCols, ", A.X, A.Y");
    EXPECT_FALSE(SafeModeOnce);
    ui::SetUserInterface(previous);
    SetSessionLink({});
}

}  // namespace
}  // namespace qox::db
