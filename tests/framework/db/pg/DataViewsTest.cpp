// The run-time properties of view data sets over the demo documents: positioning by code,
// the code column, the search form, the refresh of the current record after a post and the
// lists of recent records.
#include "DocDemo.h"

namespace qox::db::test {
namespace {

// A search form of the test: records what the view does with it.
class FakeSearchForm : public SearchFormLink {
public:
    Kind FormKind() const override { return Kind::Extended; }
    void SetView(TQormDBDataViewProps&) override { ++views; }
    int ShowForm(int width, int height) override {
        shownKey = Key;
        return 1;
    }
    QString GetTextFromGrid() const override { return "rand"; }
    int views = 0;
    QChar shownKey;
};

class DataViews : public DocFixture {
protected:
    DataViews() {
        TQormDBModule::AllocModule(module_, app_.get());
        SetSearchFormFactory([](const QString&, bool, TQormDBDataViewProps&) {
            return std::make_unique<FakeSearchForm>();
        });
    }
    ~DataViews() override {
        SetSearchFormFactory({});
        TQormDBModule::ReleaseModule(module_);
        CodeFieldIndex = 0;
    }
    TDocDemoDB* module_ = nullptr;
};

TEST_F(DataViews, PositioningByCodeAndTheCodeColumn) {
    data::DataSet* view = module_->VDocs->GetView(1);
    TQormDBDataViewProps& props = *GetViewProps(view);
    ASSERT_TRUE(props.SetToPos(QChar(13), 2));
    EXPECT_EQ(props.CrtRecCod(), 2);
    EXPECT_FALSE(props.SetToPos(QChar('a'), 1));
    EXPECT_EQ(props.CrtRecCod(), 2);
    EXPECT_FALSE(props.SetToPos(QChar(13), 987654));  // not there: the first record
    EXPECT_EQ(view->RecNo(), 1);
    CodeFieldIndex = 1;  // the code is read from the second column
    EXPECT_EQ(props.CrtRecCod(), 0);  // NRDOC "D-1" reads as no number
    CodeFieldIndex = 0;
    EXPECT_TRUE(props.IsBof());
}

TEST_F(DataViews, ShowSearchWithKeyOneOpensOnAllRecords) {
    data::DataSet* view = module_->VDocs->GetView(1);
    TQormDBDataViewProps& props = *GetViewProps(view);
    QChar key(1);
    module_->VDocs->FiltruVid = false;
    rights_ = 1 | 2;  // no list without filter: the key asks for it anyway
    EXPECT_EQ(props.ShowSearch(key, 0, 0, -1), 1);
    EXPECT_TRUE(module_->VDocs->FiltruVid);
    EXPECT_EQ(key, QChar(13));
    auto* form = static_cast<FakeSearchForm*>(props.SearchForm());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownKey, QChar(13));
    EXPECT_EQ(form->views, 1);
    EXPECT_EQ(form->HelpContext, DefaultHelpContext);
}

TEST_F(DataViews, EditedRecordsGoToTheRecentListNewestFirst) {
    data::DataSet* view = module_->VDocs->GetView(1);
    TQormDBDataViewProps& props = *GetViewProps(view);
    QChar key(13);
    props.ShowSearch(key, 0, 0, -1);
    RecentEditList().clear();
    TQormDBMasterTable& docs = *module_->Docs;
    view->Locate("CODDOC", 2);
    docs.Open();
    docs.NetEdit();
    for (int i = 0; i < 12; ++i) props.RefreshCrtRecord(2, false);
    docs.NetCancel();
    ASSERT_EQ(RecentEditList().size(), 11);
    const QString mark = QString::fromLatin1("\xEF\xBF\xBD");
    EXPECT_EQ(RecentEditList().first(), "rand" + mark + "2/1" + mark);
    RecentEditList().clear();
}

TEST_F(DataViews, ADirectViewRefreshedWithoutCodeKeepsItsRecordNumber) {
    TQormDBDataViewInfo& info = module_->Add<TQormDBDataViewInfo>("VList");
    info.ViewMode = TQormDBViewMode::vmQuery;
    info.SQL = "SELECT coddoc, nrdoc FROM docdemo WHERE coddoc IN (1, 2) ORDER BY coddoc";
    info.Table = module_->Docs;
    std::unique_ptr<data::DataSet> view(info.GetView(4));
    view->Open();
    view->Last();
    GetViewProps(view.get())->RefreshCrtRecord(-1, false);
    EXPECT_TRUE(view->Active());
    EXPECT_EQ(view->RecNo(), 2);
    EXPECT_EQ(view->Fields(0).AsLargeInt(), 2);
}

TEST_F(DataViews, AFailingClearOfAWorkTableRaisesNothing) {
    module_->VDocs->GetView(1)->Locate("CODDOC", 1);
    TQormDBMasterTable& docs = *module_->Docs;
    docs.Open();
    TQormDBDetailTable& lines = *module_->Lines;
    const QString table = lines.TableName();
    lines.SetTableName("TMP_NU_EXISTA");
    lines.ClearTable();  // the server refuses the name: nothing is raised
    lines.SetTableName(table);
    EXPECT_EQ(lines.RecordCount(), 2);
}

}  // namespace
}  // namespace qox::db::test
