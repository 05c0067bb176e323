// The data layer's helpers without a server: field checks, configured-text parsing, rights of
// data views, the multi-form list, the state links, the persistence of control properties,
// the local lookup database and the marker filling of SQL on change.
#include "framework/db/ConnectionList.h"
#include "framework/db/LocalSQLDB.h"
#include "framework/db/MultiForms.h"
#include "framework/db/QormDBDataSource.h"
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormPersistent.h"
#include "framework/db/SessionLink.h"
#include "framework/db/TableHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace qox::db {
namespace {

// Installs a scripted user interface for a test.
class WithUi : public ::testing::Test {
protected:
    WithUi() : ui_(std::make_shared<ui::ScriptedUserInterface>()) {
        previous_ = ui::SetUserInterface(ui_);
    }
    ~WithUi() override { ui::SetUserInterface(previous_); }
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<ui::UserInterface> previous_;
};

std::unique_ptr<data::MemTable> OneRow(const data::FieldDefs& defs, const QVariantList& values) {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs() = defs;
    t->CreateDataSet();
    t->AppendRecord(values);
    return t;
}

using FieldChecks = WithUi;

TEST_F(FieldChecks, ForbiddenValuesShowTheMessageAndFocusTheField) {
    auto t = OneRow({{"N", data::FieldType::Integer},
                     {"S", data::FieldType::String, 10},
                     {"T", data::FieldType::String, 10}},
                    {0, "   ", "07:05:09"});
    int focused = 0;
    FieldControls controls;
    controls.focusField = [&](data::Field&) { ++focused; };
    SetFieldControls(controls);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(CheckFieldInt(t->FieldByName("N"), 0, "Lipseste N"));
    EXPECT_EQ(focused, 1);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Lipseste N");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
    EXPECT_TRUE(CheckFieldInt(t->FieldByName("N"), 5, "nu"));
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(CheckFieldStr(t->FieldByName("S"), "", "Lipseste S"));
    EXPECT_TRUE(CheckFieldTime(t->FieldByName("T"), "ora"));
    struct Case {
        const char* text;
        bool valid;
    } times[] = {{"07:05:09", true}, {"25:00:00", false}, {"12:30", false}, {"ab:00:00", false}};
    for (const Case& c : times) {
        t->Edit();
        t->FieldByName("T").SetAsString(c.text);
        t->Post();
        if (!c.valid) ui_->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(CheckFieldTime(t->FieldByName("T"), "ora"), c.valid) << c.text;
    }
    SetFieldControls({});
}

TEST(DesignerHooks, EveryRoutineAnswersNothingBeforeTheDesignerRegisters) {
    SetDesignerHooks({});
    EXPECT_EQ(GetTableFieldsSet(), nullptr);
    EXPECT_EQ(GetCfgPredefSet(), nullptr);
    EXPECT_EQ(GetMaketeSet(), nullptr);
    EXPECT_EQ(GetCfgActionsSet(), nullptr);
    EXPECT_EQ(GetCfgActCountSet(), nullptr);
    EXPECT_EQ(GetExtObligPredef(), 0);
    ResetDConnections();
}

TEST(TablesInEdit, RelatedDocumentTablesCount) {
    EXPECT_FALSE(IsTableInEdit("TMP_NC"));
    RegisterTableInEdit("TMP_IESIRI", true);
    EXPECT_TRUE(IsTableInEdit("tmp_iesiri"));
    EXPECT_TRUE(IsTableInEdit("TMP_NC"));
    EXPECT_TRUE(IsTableInEdit("TMP_COMANDA"));
    EXPECT_FALSE(IsTableInEdit("TMP_TRANSF"));
    RegisterTableInEdit("TMP_IESIRI", false);
    EXPECT_FALSE(IsTableInEdit("TMP_COMANDA"));
}

// A master and a detail named like a document, never opened.
struct Document {
    TQormDBMasterTable master;
    TQormDBDetailTable lines;
    Document() {
        master.SetTableName("TMP_IESIRI");
        lines.SetTableName("TMP_IESIRI1");
        lines.SetMasterTable(&master);
    }
};

TEST(ConfiguredSql, MarkersNameFieldsOfTheDocumentsTables) {
    Document d;
    d.master.FilterFieldsToReplaceFldList(
        "select 1 from x where a <> <IESIRI.CodPart> and b = <iesiri1.cantitate> "
        "and c = <IESIRI.CODPART> and d = <NC.SUMA> and e = <IESIRI1.PRET");
    const auto& list = d.master.GetReplaceFldList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, &d.master);
    EXPECT_EQ(list[0].second, QStringList({"CODPART"}));
    EXPECT_EQ(list[1].first, &d.lines);
    EXPECT_EQ(list[1].second, QStringList({"CANTITATE", "PRET"}));
    EXPECT_EQ(d.master.MarkStart(), "<");

    Document doubled;
    doubled.master.FilterFieldsToReplaceFldList("x = <<IESIRI.NRDOC>> and y = <IESIRI.CODPART>");
    ASSERT_EQ(doubled.master.GetReplaceFldList().size(), 1u);
    EXPECT_EQ(doubled.master.GetReplaceFldList()[0].second, QStringList({"NRDOC"}));
    EXPECT_EQ(doubled.master.MarkStop(), ">>");
}

TEST(ConfiguredSql, UserPlaceholdersAndUnclosedBrackets) {
    SessionLink link;
    link.currentUserId = [] { return qint64(7); };
    link.currentUserGroup = [] { return qint64(3); };
    SetSessionLink(link);
    EXPECT_EQ(TQormDBMasterTable::ReplaceUserPlaceholders(
                  "\r\n  where u = <user_id> and g = <USER_GROUP> and s = 'Abc' \t"),
              "where u = 7 and g = 3 and s = 'Abc'");
    SetSessionLink({});
    Document d;
    EXPECT_EQ(d.master.EvalLocalSubqueries("Select 'a[b' from t"), "Select 'a[b' from t");
    EXPECT_EQ(d.master.EvalLocalSubqueries("x ] y [ z"), "x ] y [ z");
}

using DataViewRights = WithUi;

TEST_F(DataViewRights, RightsBitsRemoveOperations) {
    int level = 0;
    QStringList denied;
    SessionLink link;
    link.getDreptFunctie = [&](const QString&) { return level; };
    link.showAccesInterzis = [&](const QString& code, const QString&) { denied << code; };
    SetSessionLink(link);
    struct Case {
        int level;
        bool allowed;
        TQormDBEditMode mode;
        bool filtruVid;
    } cases[] = {
        {0x7fffffff, true, AllEditOperations, true},
        {1 | 2 | 8, true, eoView | eoEdit, false},
        {1 | 2 | 4 | 8 | 32, true, eoView | eoEdit | eoAdd | eoAddChild, true},
        {1 | 4 | 16, true, eoAdd | eoAddChild | eoDelete, false},
        {2 | 4 | 8 | 16, false, AllEditOperations, false},
    };
    for (const Case& c : cases) {
        TQormDBDataViewInfo info;
        info.PermissionName = "NPART";
        info.EditMode = AllEditOperations;
        level = c.level;
        QString caption = "x";
        EXPECT_EQ(info.InitDrepturi(caption), c.allowed) << c.level;
        EXPECT_EQ(info.EditMode, c.mode) << c.level;
        EXPECT_EQ(info.FiltruVid, c.filtruVid) << c.level;
        EXPECT_EQ(caption, "");
    }
    EXPECT_EQ(denied, QStringList({"NPART"}));
    TQormDBDataViewInfo noCode;
    QString caption;
    EXPECT_FALSE(noCode.InitDrepturi(caption));
    EXPECT_EQ(denied.last(), "?");
    // A workstation whose date disagrees with the server's refuses every description.
    EditAllowed = false;
    TQormDBDataViewInfo info;
    info.PermissionName = "NPART";
    level = 0x7fffffff;
    EXPECT_FALSE(info.InitDrepturi(caption));
    EditAllowed = true;
    ApplicationTag = 999;
    EXPECT_TRUE(noCode.InitDrepturi(caption));
    EXPECT_TRUE(noCode.FiltruVid);
    ApplicationTag = 0;
    SetSessionLink({});
}

// Slots of the search form's panel, recording what the list does to them.
struct FakeButton : MultiFormButton {
    bool down = false;
    QString caption;
    void SetDown(bool d) override { down = d; }
    void SetCaption(const QString& c) override { caption = c; }
};
struct FakeSlot : MultiFormSlot {
    int tag;
    Rgb color;
    bool enabled = false;
    FakeButton button;
    explicit FakeSlot(int t) : tag(t) {}
    int Tag() const override { return tag; }
    void SetColor(const Rgb& c) override { color = c; }
    void SetParentColor() override { color = {}; }
    void SetEnabled(bool e) override { enabled = e; }
    MultiFormButton* Button() override { return &button; }
};
struct FakePanel : MultiFormPanel {
    std::vector<std::unique_ptr<FakeSlot>> slotList;
    FakePanel() {
        for (int i = 0; i < 8; ++i) slotList.push_back(std::make_unique<FakeSlot>(i));
    }
    std::vector<MultiFormSlot*> Slots() override {
        std::vector<MultiFormSlot*> out;
        for (auto& s : slotList) out.push_back(s.get());
        return out;
    }
};

using MultiForms = WithUi;

TEST_F(MultiForms, EightDocumentsAtMostAndFreedSlotsAreReused) {
    TQormSQLConnection app, doc;
    AppConnection = &app;
    FakePanel panel;
    TMultiFormsObj list(nullptr, nullptr);
    list.PBtn = &panel;
    std::vector<std::unique_ptr<TMultiFormsItem>> items;
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(list.TooManyForms());
        items.push_back(std::make_unique<TMultiFormsItem>(&list));
        list.NewItem(items.back().get());
    }
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(list.TooManyForms());
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Maxim 8 documente!");
    EXPECT_EQ(ui_->Messages()[0].caption, "ATENTIE !");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Warning);

    items[3]->Connection = &doc;
    list.EngageCurrent(items[3].get());
    EXPECT_EQ(list.CurrentItem, items[3].get());
    EXPECT_EQ(AppConnection, &doc);
    // The panel of the slot the last NewItem chose takes the engaged item's colour.
    EXPECT_EQ(panel.slotList[7]->color, (Rgb{123, 119, 164}));
    EXPECT_EQ(MultiFormSlotColor(7), (Rgb{119, 196, 174}));
    EXPECT_TRUE(panel.slotList[7]->button.down);

    items[1].reset();  // a non-current item still clears the current one
    EXPECT_EQ(list.CurrentItem, nullptr);
    EXPECT_EQ(list.ItemsCount(), 7);
    auto again = std::make_unique<TMultiFormsItem>(&list);
    list.NewItem(again.get());
    EXPECT_EQ(again->Index, 1);

    TMultiFormsItem noButton(&list);
    AppConnection = &app;
    list.SelectItem(&noButton, true);
    EXPECT_EQ(AppConnection, &app);
    AppConnection = nullptr;
}

struct FakeStateControl : StateControl {
    bool enabled = true;
    void SetEnabled(bool e) override { enabled = e; }
};

TEST(StateLinks, ButtonsFollowTheEditState) {
    data::MemTable t;
    t.GetFieldDefs() = {{"A", data::FieldType::Integer}};
    data::DataSource source;
    FakeStateControl normal, inverted;
    TQormDBButtonStateDataLink link(normal), invertedLink(inverted);
    invertedLink.Inverted = true;
    link.SetDataSource(&source);
    invertedLink.SetDataSource(&source);
    EXPECT_FALSE(normal.enabled);  // a source without data set
    source.SetDataSet(&t);
    t.CreateDataSet();
    EXPECT_FALSE(normal.enabled);
    EXPECT_TRUE(inverted.enabled);
    t.Append();
    EXPECT_TRUE(normal.enabled);
    EXPECT_FALSE(inverted.enabled);
    t.Cancel();
    EXPECT_FALSE(normal.enabled);

    TQormDBEventProxy proxy;
    t.AppendRecord({1});
    proxy.FieldChanged(nullptr, t.Fields(0));  // no stub: nothing
    TQormDBEventStub stub;
    int heard = 0;
    proxy.Stub = &stub;
    proxy.FieldChanged(nullptr, t.Fields(0));
    stub.OnFieldChanged = [&](void*, data::Field& f) { heard += int(f.AsInteger()); };
    proxy.FieldChanged(nullptr, t.Fields(0));
    EXPECT_EQ(heard, 1);
}

TEST(Persistence, PropertiesAreStoredByUpperCaseKeyAndName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("grid1.cfg");
    TQormPersistenceConfig::SetPersistencePath(path);
    IQormWriter& w = TQormPersistenceConfig::GetWriter();
    w.WriteProperty("grid1", "Width", "120");
    w.WriteProperty("grid1", "Color", "red");
    w.WriteProperty("grid1", "Color", "");   // deletes the row
    w.WriteProperty("grid1", "Height", "");  // adds nothing
    w.Flush();
    TQormPersistenceConfig::ReleaseWriter();
    QString value;
    IQormReader& r = TQormPersistenceConfig::GetReader();
    r.ReadProperty("Grid1", "width", value);
    EXPECT_EQ(value, "120");
    r.ReadProperty("GRID1", "COLOR", value);
    EXPECT_EQ(value, "");
    TQormPersistenceConfig::ReleaseReader();

    // Changing the path frees the writer: writes not flushed are lost.
    TQormPersistenceConfig::GetWriter().WriteProperty("g", "p", "v");
    TQormPersistenceConfig::SetPersistencePath(dir.filePath("other.cfg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("other.cfg")));
    TQormPersistenceConfig::GetReader().ReadProperty("g", "p", value);
    EXPECT_EQ(value, "");

    // A damaged file is deleted at the first read.
    const QString damaged = dir.filePath("damaged.cfg");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a store");
    f.close();
    TQormPersistenceConfig::SetPersistencePath(damaged);
    TQormPersistenceConfig::GetReader().ReadProperty("g", "p", value);
    EXPECT_EQ(value, "");
    EXPECT_FALSE(QFile::exists(damaged));
    TQormPersistenceConfig::SetPersistencePath({});
}

TEST(Persistence, AClassOfTheWrongKindIsRefused) {
    struct NotAFileWriter : IQormWriter {
        void WriteProperty(const QString&, int, const QString&) override {}
        void WriteProperty(const QString&, const QObject*, const QString&) override {}
        void WriteProperty(const QString&, const QString&, const QString&) override {}
        void Flush() override {}
    };
    TQormPersistenceConfig::SetWriterClass("Other",
                                           [] { return std::make_unique<NotAFileWriter>(); });
    try {
        TQormPersistenceConfig::GetWriter();
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Unknown persistence class!");
    }
    TQormPersistenceConfig::SetWriterClass(
        "TQormXMLControlWriter", [] { return std::make_unique<TQormXMLControlWriter>(); });
}

TEST(LocalLookupDatabase, ViewsRunOnTheirMemoryTable) {
    TDBLocalSql* module = nullptr;
    TQormDBModule::AllocModule(module, static_cast<TQormSQLConnection*>(nullptr));
    EXPECT_EQ(module->ViewCount(), 27);
    EXPECT_EQ(module->TableCount(), 28);
    EXPECT_NE(module->Table("TransilvaniaLocalit"), nullptr);
    data::MemTable& services = *module->Table("CT_UtilityServices");
    services.GetFieldDefs() = {{"service_supplier", data::FieldType::String, 50},
                               {"service_name", data::FieldType::String, 50}};
    services.CreateDataSet();
    services.AppendRecord({"Zeta", "Apa"});
    services.AppendRecord({"Alfa", "Gaz"});
    TLocalSqlViewInfo* info = module->View("VCT_UtilityServices");
    EXPECT_EQ(info->Caption(), "Furnizori servicii ");
    EXPECT_EQ(info->PermissionName, "TARI");
    EXPECT_EQ(info->Columns[0].Title, "Furnizor");
    std::unique_ptr<data::DataSet> view(info->GetView(1));
    view->Open();
    ASSERT_EQ(view->RecordCount(), 2);
    EXPECT_EQ(view->Fields(0).AsString(), "Alfa");
    EXPECT_EQ(GetViewProps(view.get())->Info(), info);
    TQormDBModule::ReleaseModule(module);
}

TEST(SqlOnChange, MarkersAreFilledFromTheRecord) {
    auto t = OneRow({{"CANT", data::FieldType::Float},
                     {"DEN", data::FieldType::String, 20},
                     {"DATA", data::FieldType::Date},
                     {"COD", data::FieldType::Integer}},
                    {12.5, "O'Neil", QVariant(), 4});
    TQormDBDataSource source;
    source.SetDataSet(t.get());
    EXPECT_EQ(source.FillSQLonChange("select [<CANT>], [<den>], [<DATA>], <field>", t->Fields(3)),
              "select 12.5, 'O''Neil',  to_date ('01.01.1900','dd.mm.yyyy') , 4");
    // A placeholder naming no field stops the replacing; the rest stays as written.
    EXPECT_EQ(source.FillSQLonChange("select [<NIMIC>], [<CANT>]", t->Fields(3)),
              "select [<NIMIC>], [<CANT>]");
    EXPECT_EQ(source.FillSQLonChange("select >] [<CANT", t->Fields(3)), "select >] [<CANT");
}

}  // namespace
}  // namespace qox::db
