// What a list adds to its rows on the server (calculated columns with aggregates, colour
// conditions, blind columns, a pivot), and a result saved to files and opened again with its
// configuration, as the choice of the result's source decides; the item-image table.
#include "ListFixture.h"
#include "framework/session/KConst.h"
#include "lists/PaintLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace qox::lists {
namespace {

using ListFeaturesTest = ListRunTest;

// The values of a column by DEN for the detail rows of a result.
QMap<QString, QString> ByPartner(data::DataSet& ds, const char* column) {
    QMap<QString, QString> out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const qint64 nr = ds.FieldByName("NRCRT").AsLargeInt();
        if (!IsDataRow(nr)) continue;
        const data::Field& f = ds.FieldByName(column);
        out[ds.FieldByName("DEN").AsString()] =
            f.IsNull() ? QString() : f.AsBcd().Rounded(2).ToPlainString();
    }
    return out;
}

TEST_F(ListFeaturesTest, AggregateColumnsAndColourConditionsOnTheServer) {
    ConfigureDemoList();
    conn->ExecuteDirect(
        "INSERT INTO qormadmin.listcalc (codlistcalc, listid, listver, tip, fieldname, expresie) "
        "VALUES (nextval('qormadmin.seq_listcalc_codlistcalc'), 9001, 0, 0, 'TOTG', "
        "'SUM(VAL) GROUP BY GRUPA'), "
        "(nextval('qormadmin.seq_listcalc_codlistcalc'), 9001, 0, 0, 'PCT', 'VAL*100/[TOTG]'), "
        "(nextval('qormadmin.seq_listcalc_codlistcalc'), 9001, 0, 3, '255', "
        "'<OnlyLine>DEN LIKE ''A%'''), "
        "(nextval('qormadmin.seq_listcalc_codlistcalc'), 9001, 0, 3, 'rosu', 'DEN LIKE ''B%''')");
    auto l = NewList(kDemoList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_EQ(l->ErrMessages, "");
    data::DataSet& ds = *l->FDataSet;
    auto totg = ByPartner(ds, "TOTG");
    EXPECT_EQ(totg["ALFA SRL"], "2180.49");
    EXPECT_EQ(totg["GAMMA & FIU"], "2400.75");
    auto pct = ByPartner(ds, "PCT");
    EXPECT_EQ(pct["ALFA SRL"], "57.35");  // 1250.50 * 100 / 2180.49
    EXPECT_EQ(pct["DELTA <IMPEX>"], "0");
    // The later aggregate reads the stored value: its expression now names the column.
    EXPECT_EQ(l->FCalculate[2].Text, "VAL*100/(TOTG)");
    auto colour = ByPartner(ds, "COLOR");
    EXPECT_EQ(colour["ALFA SRL"], "255");
    EXPECT_EQ(colour["BETA SA"], "");  // a colour that is not a number is skipped
    for (ds.First(); !ds.Eof(); ds.Next())
        if (!IsDataRow(ds.FieldByName("NRCRT").AsLargeInt())) {
            EXPECT_TRUE(ds.FieldByName("COLOR").IsNull());  // group rows are never coloured
        }
}

TEST_F(ListFeaturesTest, BlindColumnsAreZeroedInTheRawTable) {
    auto l = NewList(kBlindList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_EQ(l->InitDB2Var.BlindCols, "VAL=0");
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + l->FTmpTable() + " WHERE val <> 0").toInt(), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM " + l->FTmpTable()).toInt(), 5);
}

TEST_F(ListFeaturesTest, PivotTurnsGroupValuesIntoColumns) {
    ConfigureDemoList(kPivotList);
    conn->VS.g_DenFirmaPresc = "FIRMA1";
    conn->ExecuteDirect(
        "UPDATE qormadmin.lists SET pivot = 1 WHERE listid = 9004;"
        // A pivot column never groups (the grouping dialog leaves pivot fields out).
        "DELETE FROM qormadmin.listgroups WHERE listid = 9004 AND fieldnr >= 0;"
        "INSERT INTO qormadmin.listpivot (codlistpivot, listid, listver, fieldname, tip, "
        "aggfunct, presc, tipcol) VALUES (1, 9004, 0, 'GRUPA', 1, 0, NULL, 0), "
        "(2, 9004, 0, 'VAL', 0, 0, 'V', 1);"
        "INSERT INTO qormadmin.listpivot1 (codlistpivot1, firma, listid, listver, ordine, "
        "codlistpivot, valoare) VALUES (1, 'FIRMA1', 9004, 0, 1, 1, 'CLIENTI'), "
        "(2, 'FIRMA1', 9004, 0, 2, 1, 'DISTRIBUITORI')");
    auto l = NewList(kPivotList, false);
    ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
    EXPECT_TRUE(l->PIVOT_FIRMA);
    EXPECT_TRUE(l->FTmpTable().endsWith("PIV"));
    EXPECT_EQ(l->PivotFields, (QStringList{"'CLIENTI'", "'DISTRIBUITORI'"}));
    data::DataSet& ds = *l->FDataSet;
    ASSERT_TRUE(ds.FindField("X001_V") && ds.FindField("X002_V") && ds.FindField("TOTAL_V"));
    auto clienti = ByPartner(ds, "X001_V");
    auto distribuitori = ByPartner(ds, "X002_V");
    auto total = ByPartner(ds, "TOTAL_V");
    EXPECT_EQ(clienti["ALFA SRL"], "1250.5");
    EXPECT_EQ(distribuitori["ALFA SRL"], "");
    EXPECT_EQ(distribuitori["GAMMA & FIU"], "2400.75");
    EXPECT_EQ(total["GAMMA & FIU"], "2400.75");
    EXPECT_EQ(l->GetPivotName("X002_V"), "DISTRIBUITORI");
    const QString raw = l->FTmpTableOld;
    l.reset();
    EXPECT_EQ(Scalar("SELECT to_regclass('firma1." + raw + "piv') IS NULL").toString(), "t");
}

TEST_F(ListFeaturesTest, SavedResultOpensAgainWithItsHeaderAndConfiguration) {
    ConfigureDemoList();
    QTemporaryDir dir;
    const QString base = dir.filePath("ID9001");
    {
        auto l = NewList(kDemoList, false);
        ASSERT_TRUE(l->Init(conn.get(), "TMP_LST", "PKG_LIST_BASE_DEMO.PROCESSLIST"));
        l->FForm->Filtru = "Grupa CLIENTI";
        l->AddField("CODDOC", "Cod", FieldType::Bcd, 0, {T::ctCod, T::ctHidden}, 7, "CODDOC1");
        l->SaveHeader(base);
        l->FDataSet->SaveToFile(base + ".QO0");
    }
    for (const char* ext : {".QO0", ".QO1", ".QO2", ".QO3", ".QO4", ".QO5", ".QO6"})
        EXPECT_TRUE(QFile::exists(base + ext)) << ext;
    data::MemTable header;
    header.LoadFromFile(base + ".QO1");
    ASSERT_TRUE(header.Locate("NUME", "CODDOC"));
    EXPECT_EQ(header.FieldByName("TIPCOL").AsInteger(), 130);
    EXPECT_EQ(header.FieldByName("TAG").AsInteger(), 7);
    EXPECT_EQ(header.FieldByName("CODEFIELD").AsString(), "CODDOC1");

    // The configuration of the files wins over the database's, which is changed meanwhile.
    conn->ExecuteDirect("UPDATE qormadmin.lists SET name = 'Alt nume' WHERE listid = 9001");
    TQormLista opened(TQormLista::Offline{}, kDemoList, 0, conn.get());
    ASSERT_TRUE(opened.GetProviderLista(base));
    EXPECT_TRUE(opened.IsLoadedFromDisk);
    opened.CreateListaForm(false);
    opened.LoadHeader(opened.dskTitlu, opened.dskFiltru);
    EXPECT_EQ(opened.dskFiltru, "Grupa CLIENTI");
    EXPECT_TRUE(opened.dskTitlu.startsWith("Lista noua ID=9001"));
    EXPECT_NE(opened.Fields().Find("CODDOC"), nullptr);
    EXPECT_FALSE(opened.ParamValue("CE AM SELECTAT").isNull());
    opened.LoadConfig();
    EXPECT_EQ(opened.FDisplayName, "Lista noua ID=9001");
    EXPECT_EQ(opened.FGrid->GroupCount, 1);
    EXPECT_EQ(opened.FGrid->VisibleCols().Count(), 5);
    opened.InitFormatting();
    opened.OpenSavedResult();
    ASSERT_TRUE(opened.FDataSet);
    EXPECT_EQ(opened.FDataSet->RecordCount(), 10);
    EXPECT_FALSE(opened.ColumnEXISTSInVer("DEN"));  // a list from files asks no database
    opened.DeleteSalvare(base);
    EXPECT_FALSE(QFile::exists(base + ".QO3"));
}

TEST_F(ListFeaturesTest, SourceOfTheRowsFollowsTipListare) {
    QTemporaryDir dir;
    session::TKConst k(nullptr, conn.get());
    auto set = [&](const char* name, const QString& value) {
        session::TConstObj* c = k.GetConstObj(name, true);
        c->Valoare = value;
        c->Virgina = false;
    };
    set("CaleListeLocale", dir.filePath("local"));
    set("CaleListeComune", "?");
    set("TipListare", "2");
    conn->VS.g_DenFirmaPresc = "FIRMA1";
    TQormLista l(TQormLista::Offline{}, kDemoList, 0, conn.get());
    l.FKConst = &k;
    l.DenSubunitateCurentaLista = "Sediu central";
    l.SubunitateCurentaLista = 1;
    ASSERT_TRUE(l.GetProviderLista({}));
    EXPECT_EQ(l.SourceFileL, dir.filePath("local") + "/FIRMA1/Sediu_central/ID9001V0S1");
    EXPECT_TRUE(l.SourceFileC.isEmpty());
    EXPECT_FALSE(l.IsLoadedFromDisk);  // no saved file: generated, after the message
    EXPECT_TRUE(l.ErrMessages.contains("Nu gasesc lista salvata!##"));
    QFile(l.SourceFileL + ".QO0").open(QIODevice::WriteOnly);
    ASSERT_TRUE(l.GetProviderLista({}));
    EXPECT_TRUE(l.IsLoadedFromDisk);
    EXPECT_EQ(l.ListaPath, l.SourceFileL);
    set("TipListare", "4");  // without interactive mode: as 3, the common result (none)
    ASSERT_TRUE(l.GetProviderLista({}));
    EXPECT_FALSE(l.IsLoadedFromDisk);
}

// The item-image table of the document printer: none without an item or when the query
// fails; the pictures of an item, or an empty table for an item without any.
TEST_F(ListFeaturesTest, ItemImageTableFollowsTheItem) {
    TQormLista l(TQormLista::Offline{}, kDemoList, 0, conn.get());
    EXPECT_EQ(l.ImageTbl(), nullptr);
    l.CodObiect = 1001;
    EXPECT_EQ(l.ImageTbl(), nullptr);  // no attached documents in this schema
    // The attachments table of the documents, as the documents' archive keeps it.
    conn->ExecuteDirect(
        "CREATE TABLE firma1.documente (coddoc bigint, tipdoc integer, tipdocument integer, "
        "filename varchar(200), doc bytea);"
        "INSERT INTO firma1.documente VALUES (1, 501, 1, 'ciocolata.png', '\\x89504e47'), "
        "(1, 501, 2, 'fisa.pdf', NULL), (2, 12, 1, 'alt.png', NULL)");
    data::DataSet* t = l.ImageTbl();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->RecordCount(), 1);
    EXPECT_EQ(t->FieldByName("FILENAME").AsString(), "ciocolata.png");
    EXPECT_EQ(t->FieldByName("DOC").AsBytes().size(), 4);
    EXPECT_EQ(l.ImageTbl(), t);  // kept by the list
    TQormLista other(TQormLista::Offline{}, kDemoList, 0, conn.get());
    other.CodObiect = 1003;
    ASSERT_NE(other.ImageTbl(), nullptr);
    EXPECT_EQ(other.ImageTbl()->RecordCount(), 0);
    conn->ExecuteDirect("DROP TABLE firma1.documente");
}

}  // namespace
}  // namespace qox::lists
