// The grid's filter modes (search the loaded rows, replace the list's filter, add to it,
// supplement it for this result), the question that offers the rebuild, the rebuild
// command's guards, and a supplemented filter rebuilt on the server.
#include "ListFixture.h"
#include "ResultListFixture.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/session/KConst.h"
#include "lists/ListEnvironment.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace qox::lists {
namespace {

class FilterModeTest : public ListRunTest {
protected:
    void SetUp() override {
        ListRunTest::SetUp();
        consts = std::make_unique<session::TKConst>(nullptr, conn.get());
        list = std::make_unique<TQormLista>(TQormLista::Offline{}, 9001, 3, conn.get());
        test::FillResultList(*list);
        list->FKConst = consts.get();
        list->FForm->EOFTbl = true;
        list->FForm->Visible = true;
        list->FForm->PrepareGFilter();
        db::IsInteractive = true;
        previous = ui::SetUserInterface(ui);
        ListEnvironment().TipFiltruLista = 1;
    }
    void TearDown() override {
        list.reset();
        ui::SetUserInterface(previous);
        db::IsInteractive = false;
        ListEnvironment().TipFiltruLista = 1;
        ListEnvironment().CloseConfigTabs = nullptr;
        ListEnvironment().FilterDialog = nullptr;
        ListRunTest::TearDown();
    }
    void SetMode(int mode) {
        session::TConstObj* c = consts->GetConstObj("TipFiltrare", true);
        c->Valoare = QString::number(mode);
        c->Virgina = false;
    }
    // Types a value in the filter cell of the partner column and runs the filter event.
    bool Filter(const QString& partner) {
        list->FGrid->FilterCells[1] = partner;
        bool sql = false;
        list->GridDoFiltrare(sql);
        return sql;
    }

    std::unique_ptr<session::TKConst> consts;
    std::unique_ptr<TQormLista> list;
    std::shared_ptr<ui::ScriptedUserInterface> ui = std::make_shared<ui::ScriptedUserInterface>();
    std::shared_ptr<ui::UserInterface> previous;
};

TEST_F(FilterModeTest, ARestrictedUserGetsTheSupplementInsteadOfTheListsFilter) {
    SetMode(2);
    list->lstModific = false;
    list->WhereClause = "1^GRUPA=CLIENTI\r";
    ui->AnswerMessage(ui::ModalResult::No);
    EXPECT_TRUE(Filter("alfa"));
    EXPECT_EQ(list->TipFiltrare, 3);
    EXPECT_EQ(list->WhereClause, "1^GRUPA=CLIENTI\r");
    EXPECT_EQ(list->GridClause, "0^DEN=ALFA\r");
    EXPECT_TRUE(list->FilterActive);
    EXPECT_TRUE(list->FilterWarn);
    EXPECT_TRUE(list->FForm->Refacere());
    EXPECT_TRUE(list->FForm->Modified());
    EXPECT_EQ(ListEnvironment().TipFiltruLista, 3);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].key, "F9001.3");
    EXPECT_EQ(ui->Messages()[0].text, "Refacere lista dupa configurari\nContinui?");
    EXPECT_EQ(ui->Messages()[0].caption, "Atentie!");
    EXPECT_EQ(list->FGrid->FilterCells[1], "alfa");  // the supplement keeps the cells
}

TEST_F(FilterModeTest, SearchingTheLoadedRowsNeverAsksForARebuild) {
    SetMode(0);
    list->FForm->SetRefacere(true);
    list->GridClause = "0^DEN=X\r";
    EXPECT_FALSE(Filter("alfa"));
    EXPECT_EQ(list->GridClause, "");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(FilterModeTest, AddingToTheListsFilterTwiceAddsEachTime) {
    SetMode(2);
    list->lstModific = true;
    ui->AnswerMessage(ui::ModalResult::No);
    ui->AnswerMessage(ui::ModalResult::No);
    EXPECT_TRUE(Filter("alfa"));
    EXPECT_EQ(list->FGrid->FilterCells[1], "");  // the cells are emptied
    EXPECT_TRUE(Filter("beta"));
    EXPECT_EQ(list->WhereClause, "0^DEN=ALFA\r0^DEN=BETA\r");
    EXPECT_EQ(list->GridClause, "");
    EXPECT_EQ(ui->Messages().size(), 2u);
}

TEST_F(FilterModeTest, ReplacingTheListsFilterWithTheSameFilterIsNoChange) {
    SetMode(1);
    list->lstModific = true;
    list->WhereClause = "0^DEN=ALFA\r";
    list->FilterActive = true;
    EXPECT_TRUE(Filter("alfa"));
    EXPECT_FALSE(list->FForm->Refacere());
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(FilterModeTest, AskingOffersEveryModeOnlyToWhoMayChangeTheList) {
    SetMode(4);
    list->lstModific = true;
    ListEnvironment().TipFiltruLista = 2;
    ui->AnswerChoice(-1);  // cancelled: the cells are emptied, nothing else
    EXPECT_FALSE(Filter("alfa"));
    ASSERT_EQ(ui->Choices().size(), 1u);
    EXPECT_EQ(ui->Choices()[0].caption, "Alege mod filtrare lista:");
    EXPECT_EQ(ui->Choices()[0].options.size(), 4);
    EXPECT_EQ(ui->Choices()[0].offered, 2);
    EXPECT_EQ(list->FGrid->FilterCells[1], "");
    EXPECT_EQ(list->GridClause, "");

    list->lstModific = false;
    ui->AnswerChoice(1);
    ui->AnswerMessage(ui::ModalResult::No);
    EXPECT_TRUE(Filter("alfa"));
    EXPECT_EQ(ui->Choices()[1].options,
              (QStringList{"Cautare pe datele existente", "Suplimentare temporara filtru lista"}));
    EXPECT_EQ(ui->Choices()[1].offered, 3);  // a remembered 2 becomes 3
    EXPECT_EQ(list->TipFiltrare, 3);
    EXPECT_EQ(ListEnvironment().TipFiltruLista, 1);  // the index chosen
    EXPECT_EQ(list->GridClause, "0^DEN=ALFA\r");
}

TEST_F(FilterModeTest, RebuildButtonWhileRowsArriveDoesNothing) {
    list->FForm->EOFTbl = false;
    list->RefacereListaClick(TRebuildSender::Button);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(FilterModeTest, RebuildButtonAsksAndNoStops) {
    bool closed = false;
    ListEnvironment().CloseConfigTabs = [&](TQormLista&) { closed = true; };
    ui->AnswerMessage(ui::ModalResult::No);
    list->RefacereListaClick(TRebuildSender::Button);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].key, "X9001.3");
    EXPECT_FALSE(closed);
}

TEST_F(FilterModeTest, AFailedRebuildShowsTheGridAgain) {
    bool closed = false;
    ListEnvironment().CloseConfigTabs = [&](TQormLista&) { closed = true; };
    // A list without a work table: the server's error is shown, then the generation's
    // exception reaches the command's caller.
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_ANY_THROW(list->RefacereListaClick(TRebuildSender::None));  // no question first
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_TRUE(ui->Messages()[0].text.startsWith("Eroare !"));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(list->FGrid->Visible);
    EXPECT_TRUE(list->FGrid->Enabled);
    EXPECT_FALSE(list->FForm->ListaGoala);
}

TEST_F(FilterModeTest, FilterDialogRebuildsOnlyOnItsApplyAnswer) {
    int asked = 0;
    bool enabledDuring = true;
    ListEnvironment().FilterDialog = [&](TQormLista& l) {
        ++asked;
        enabledDuring = l.FForm->ButtonsEnabled;
        return 1;
    };
    list->InUpdate = false;
    list->BFiltruButtonClick();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(enabledDuring);
    EXPECT_TRUE(list->FForm->ButtonsEnabled);
    list->InUpdate = true;  // during an update of the list: nothing
    list->BFiltruButtonClick();
    EXPECT_EQ(asked, 1);
}

// The grid's filter as a supplement of the list's filter: the rebuild on the server keeps only
// the rows of the group typed in the filter row; the list's own filter stays as it was.
TEST_F(ListRunTest, SupplementedFilterRebuildsTheResultOnTheServer) {
    ConfigureDemoList();
    session::TKConst consts(nullptr, conn.get());
    session::TConstObj* mode = consts.GetConstObj("TipFiltrare", true);
    mode->Valoare = "3";
    mode->Virgina = false;
    auto l = NewList(kDemoList, false);
    l->FKConst = &consts;
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    ASSERT_TRUE(l->FDataSet);
    auto groups = [&] {
        QSet<QString> out;
        data::DataSet& ds = *l->FDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (IsDataRow(ds.FieldByName("NRCRT").AsLargeInt()))
                out << ds.FieldByName("GRUPA").AsString();
        return out;
    };
    EXPECT_EQ(groups(), (QSet<QString>{"CLIENTI", "DISTRIBUITORI"}));
    TQormLGrid& g = *l->FGrid;
    l->FForm->PrepareGFilter();
    int grupa = 0;
    while (grupa < g.Columns().Count() && g.Columns()[grupa]->FieldName != "GRUPA") ++grupa;
    ASSERT_LT(grupa, g.FilterCells.size());
    g.FilterCells[grupa] = "distribuitori";
    bool sql = false;
    l->GridDoFiltrare(sql);  // without a window the rebuild question is only recorded
    EXPECT_TRUE(sql);
    EXPECT_TRUE(l->FForm->Refacere());
    EXPECT_TRUE(l->ErrMessages.contains("<UNICF9001.0UNIC>Refacere lista dupa configurari"));
    EXPECT_TRUE(l->GetFiltrareBuffer.contains("DISTRIBUITORI"));
    ASSERT_TRUE(l->RefacereLista(true));
    EXPECT_EQ(groups(), QSet<QString>{"DISTRIBUITORI"});
    EXPECT_EQ(l->WhereClause, "");
    EXPECT_TRUE(l->FGrid->Visible);
}

}  // namespace
}  // namespace qox::lists
