// The dispatch on the real server: the work table of dynamic columns emptied at every call,
// ids without a definition, LIST_BAGA_DINAMIC_COLS after a definition, the job's stored
// SetParams call read back for the dynamic columns, and price columns per the user's right.
#include "CatalogueFixture.h"

#include "framework/db/QormDBSQLTable.h"
#include "lists/catalogue/ListDefinition.h"

namespace qox::lists::catalogue {
namespace {

using DispatchTest = CatalogueTest;

TEST_F(DispatchTest, UnknownIdsAnswerFalseAfterEmptyingTheDynamicColumns) {
    for (qint64 id : {24LL, 41LL, 571LL, 39999LL, 44000LL}) {
        conn->ExecuteDirect("INSERT INTO TMP_DINAMIC_COLS (FIELDNAME) VALUES ('X1')");
        TQormLista list(TQormLista::Offline{}, id, 0, conn.get());
        EXPECT_FALSE(DefineListStructure(list)) << id;
        EXPECT_EQ(Scalar("SELECT count(*) FROM TMP_DINAMIC_COLS").toInt(), 0) << id;
        EXPECT_EQ(list.Fields().Count(), 0);
        // Without windows the job gets the error instead of a message box.
        EXPECT_EQ(list.ErrMessages, "Lista cu ID=" + QString::number(id) + " nu exista.\r");
    }
}

TEST_F(DispatchTest, ADefinedListLetsTheServerAddItsDynamicColumns) {
    conn->ExecuteDirect("INSERT INTO liste_coloane_dinamice (listid, fieldname, display, "
                        "indexlocal, ftype, fsize) VALUES (65, 'CLASA1', 'Clasa 1', 1, 2, 50)");
    TQormLista list(TQormLista::Offline{}, 65, 0, conn.get());
    ASSERT_TRUE(DefineListStructure(list));
    EXPECT_EQ(list.Fields().Count(), 18);
    EXPECT_EQ(Query(*conn, "SELECT FIELDNAME, DISPLAY, FSIZE FROM TMP_DINAMIC_COLS"),
              std::vector<std::vector<std::string>>({{"CLASA1", "Clasa 1", "50"}}));
    EXPECT_TRUE(list.ErrMessages.isEmpty());

    // Saving the fields for a job, or rebuilding a stored raw result, does not ask for them.
    for (bool brut : {false, true}) {
        TQormLista again(TQormLista::Offline{}, 65, 0, conn.get());
        again.FromSaveJobsFields = !brut;
        again.TemporarDepozitatBrut = brut;
        EXPECT_TRUE(DefineListStructure(again));
        EXPECT_EQ(again.Fields().Count(), 18);
        EXPECT_EQ(Scalar("SELECT count(*) FROM TMP_DINAMIC_COLS").toInt(), 0);
    }
}

TEST_F(DispatchTest, TheEngineTakesModuleAndDefinitionFromTheCatalogue) {
    auto list = NewList(48, *conn);
    ListEnvironment().Catalogue->SetListModule(*list);
    EXPECT_EQ(list->Modul, "COM");
    QString name;
    EXPECT_EQ(GetListStoredProc(*conn, 48, name), "PKG_LIST_BASE_STOCCRITIC.PROCESSLIST");
    EXPECT_EQ(name, "Stoc critic");
    ASSERT_TRUE(list->SaveJobsFields(*conn));  // the columns of a job line
    EXPECT_EQ(list->Fields().Find("StocMED")->DisplayName, "Stoc optim pe sub.");
}

TEST_F(DispatchTest, AJobReadsTheDynamicColumnsSwitchFromItsStoredSetParamsCall) {
    conn->ExecuteDirect(
        "INSERT INTO VARIABILE_SESIUNE (CODJOB1, SQL_EXEC, TIP_SQL, ORDINE) VALUES "
        "(58, 'FIRMA1.PKG_LIST_BASE_X_SETPARAMS(1,0,1,5,0,1,0)', 0, 1), "
        "(58, 'FIRMA1.PKG_ORA_LISTS_CLEAR_TMP(''TMP_MANEVRA'')', 1, -999999), "
        "(59, 'FIRMA1.PKG_LIST_BASE_X_SETPARAMS(0,0,0,0,0,0,1)', 0, 1)");
    struct Case {
        qint64 id;
        qint64 job;
        bool expected;
    };
    const Case cases[] = {
        {62, 58, true},    // argument 3
        {35, 58, true},    // argument 6
        {486, 59, false},  // argument 6 is "0"
        {204, 58, true},   // argument 6 is "1"
        {204, 59, true},   // argument 6 is "0", argument 7 "1"
        {5, 58, false},    // argument 13 is beyond the last
        {62, 60, false},   // no stored call
    };
    for (const Case& c : cases) {
        TQormLista list(TQormLista::Offline{}, c.id, 0, conn.get());
        list.CodJob1 = c.job;
        EXPECT_EQ(JobCuColDinamice(list), c.expected) << c.id << " " << c.job;
    }
    // A list without a switch keeps its own value.
    TQormLista other(TQormLista::Offline{}, 8, 0, conn.get());
    other.CodJob1 = 58;
    other.CuColDinamice = true;
    EXPECT_TRUE(JobCuColDinamice(other));
}

TEST_F(DispatchTest, PriceColumnsFollowTheUsersBlindRight) {
    const TListColumn columns[] = {
        {"PRET", "Pret", ftBCD, 0, kPrice},
        {"VALOARE", "Valoare", ftBCD, 0, kPriceTotal},
        {"DEN", "Denumire", ftString, 50},
    };
    TListDefinition definition;
    definition.Columns = columns;
    auto kinds = [&] {
        TQormLista list(TQormLista::Offline{}, 7, 0, conn.get());
        RunListDefinition(list, definition);
        return std::vector<int>{list.Fields().Items(0).ColumnType.Bits(),
                                list.Fields().Items(1).ColumnType.Bits(),
                                list.Fields().Items(2).ColumnType.Bits()};
    };
    EXPECT_EQ(kinds(), std::vector<int>({4096, 4096 | 4, 1}));
    conn->ExecuteDirect(
        "INSERT INTO qormadmin.functie (codfunctie, prot, denfunctie, ordine, modul, tipfunctie) "
        "VALUES (399, 'Preturi', 'Vede preturile de achizitie', 399, '@', 0); "
        "INSERT INTO qormadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
        "VALUES (300, 399, 'BLIND', 1)");
    session::FreeDrepturi();
    session::LoadDrepturiUser(300, conn.get());
    EXPECT_EQ(kinds(), std::vector<int>({1, 1 | 4, 1}));
}

}  // namespace
}  // namespace qox::lists::catalogue
