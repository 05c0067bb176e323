// The price nomenclature after a price change, on the demo company (sub-unit 2): the implicit
// row or the receiving warehouse's category row takes the price with or without VAT, the rows
// needed are created, percentage categories follow, packaging prices ask first, and a batch
// handles an item once.
#include "Vederi.h"
#include "framework/tools/prices/PreturiNomenclator.h"
#include "platform/data/MemTable.h"

using namespace qox;
using data::FieldType;

namespace {

class PreturiNomenclator : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        linii.GetFieldDefs() = {{"CodNirStoc", FieldType::LargeInt}, {"CodNir", FieldType::LargeInt},
                                {"DifPret", FieldType::Float},      {"CodObiect", FieldType::LargeInt},
                                {"TVA", FieldType::Float},          {"Pret", FieldType::Float},
                                {"Paritate", FieldType::Float},     {"RotLei", FieldType::Integer},
                                {"ProcTVA", FieldType::Float}};
        linii.CreateDataSet();
        note.GetFieldDefs() = {{"CodNir", FieldType::LargeInt}, {"A", FieldType::Integer},
                               {"B", FieldType::Integer},       {"C", FieldType::Integer},
                               {"D", FieldType::Integer},       {"E", FieldType::Integer},
                               {"F", FieldType::Integer},       {"Gest", FieldType::LargeInt}};
        note.CreateDataSet();
        // Notes of the central warehouse (wholesale category, prices without VAT), the Cluj
        // shop (retail category, with VAT) and the transit warehouse (no category).
        note.AppendRecord({1, 0, 0, 0, 0, 0, 0, 1});
        note.AppendRecord({2, 0, 0, 0, 0, 0, 0, 2});
        note.AppendRecord({3, 0, 0, 0, 0, 0, 0, 3});
        tools::test::Sql(App(), "DELETE FROM pretmamb WHERE codpretm IN (SELECT codpretm FROM pretm WHERE "
                      "codobiect IN (1010, 1012)); DELETE FROM pretm WHERE codobiect IN (1010, 1012)");
    }
    void Linie(qint64 nir, qint64 obiect, double pret, double tva = 0, double difPret = 1) {
        linii.AppendRecord({linii.RecordCount() + 1, nir, difPret, obiect, tva, pret, 1, 0, 19});
    }
    QString Preturi(qint64 obiect) {
        return Value(App(), QStringLiteral("SELECT string_agg(codcatpret || ':' || implicit || ':' || "
                                           "indexlocal || ':' || trim_scale(lei), ' ' ORDER BY codcatpret) "
                                           "FROM pretm WHERE subunitatea = 2 AND codobiect = %1")
                                .arg(obiect));
    }
    data::MemTable linii, note;
};

}  // namespace

TEST_F(PreturiNomenclator, CategoriaGestiuniiSauRandulImplicit) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    // Honey received in the shop at 10 without VAT: an implicit row of the shop's retail
    // category is made and takes 11.9 with VAT.
    Linie(2, 1012, 10);
    Linie(3, 1010, 50, 0, 0);  // no price difference: untouched
    tools::SeteazaPreturiNomenclator(linii, note);
    EXPECT_EQ(Preturi(1012), QStringLiteral("1:1:1:11.9"));
    EXPECT_EQ(Preturi(1010), QString());
    EXPECT_EQ(ui.Mesaje(), QStringList{"Actualizare de preturi finalizata"});

    // Then in the central warehouse at 11.9 with VAT: its wholesale row is added and takes 10
    // without VAT; the implicit row keeps its price; a percentage row follows the implicit one.
    tools::test::Sql(App(), "INSERT INTO pretm (codobiect, codcatpret, subunitatea, lei, implicit, "
                            "indexlocal, proc) VALUES (1012, 250, 2, 0, 0, 3, 110)");
    linii.EmptyDataSet();
    Linie(1, 1012, 11.9, 1.9);
    ui.Ok();
    tools::SeteazaPreturiNomenclator(linii, note);
    EXPECT_EQ(Preturi(1012), QStringLiteral("1:1:1:11.9 2:0:2:10 250:0:3:13.09"));
}

TEST_F(PreturiNomenclator, FaraCategorieNuSeCreeazaNimic) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    tools::test::Sql(App(), "UPDATE nsubunit SET codcatpret = NULL WHERE codsubunit = 2");
    Linie(3, 1010, 40);
    tools::SeteazaPreturiNomenclator(linii, note);
    EXPECT_EQ(Preturi(1010), QString());
    // With an implicit row of the wholesale category, a transit receipt updates that row with
    // the price without VAT.
    tools::test::Sql(App(), "INSERT INTO pretm (codobiect, codcatpret, subunitatea, lei, implicit, "
                            "indexlocal) VALUES (1010, 2, 2, 1, 1, 1)");
    ui.Ok();
    tools::SeteazaPreturiNomenclator(linii, note);
    EXPECT_EQ(Preturi(1010), QStringLiteral("2:1:1:40"));
}

TEST_F(PreturiNomenclator, AmbalajulIntreabaIarLotulTrateazaOData) {
    tools::test::Sql(App(), "INSERT INTO pretm (codobiect, codcatpret, subunitatea, lei, implicit, "
                            "indexlocal) VALUES (1010, 1, 2, 1, 1, 1); INSERT INTO pretmamb (codpretm, "
                            "codamb, lei) SELECT codpretm, 1, 5 FROM pretm WHERE codobiect = 1010");
    Linie(3, 1010, 10);
    {
        tools::test::InterfataScriptata ui;
        ui->AnswerMessage(ui::ModalResult::No);
        tools::SeteazaPreturiNomenclator(linii, note);
        EXPECT_EQ(Preturi(1010), QStringLiteral("1:1:1:1"));  // skipped
        EXPECT_EQ(ui.Mesaje().size(), 1);                    // the question, no final message
    }
    Linie(3, 1010, 20);
    {
        // In a batch the second line of the item is skipped and no message closes the run.
        tools::test::InterfataScriptata ui;
        ui->AnswerMessage(ui::ModalResult::Yes);
        tools::TLotPreturi lot;
        tools::SeteazaPreturiNomenclator(linii, note, &lot);
        EXPECT_EQ(Preturi(1010), QStringLiteral("1:1:1:11.9"));
        EXPECT_EQ(lot.obiecte, QStringList{"1010"});
        EXPECT_EQ(ui.Mesaje().size(), 1);
    }
    {
        // Outside a batch both lines are done, the question asked twice.
        tools::test::InterfataScriptata ui;
        ui->AnswerMessage(ui::ModalResult::Yes);
        ui->AnswerMessage(ui::ModalResult::Yes);
        ui.Ok();
        tools::SeteazaPreturiNomenclator(linii, note);
        EXPECT_EQ(Preturi(1010), QStringLiteral("1:1:1:23.8"));
        EXPECT_EQ(ui.Mesaje().size(), 3);
    }
    // The retail posts and the price-change log are told when their constants say so.
    SetConst("SyncPretRetail", "1");
    SetConst("MemoModiPret", "1");
    tools::test::Sql(App(), "DELETE FROM memomodifretail");
    linii.EmptyDataSet();
    Linie(3, 1010, 30);
    tools::test::InterfataScriptata ui;
    ui->AnswerMessage(ui::ModalResult::Yes);
    ui.Ok();
    tools::SeteazaPreturiNomenclator(linii, note);
    EXPECT_EQ(Value(App(), "SELECT string_agg(tip || ':' || cod || ':' || cod2, ',' ORDER BY codmemo) "
                           "FROM memomodifretail"),
              QStringLiteral("PRET:1010:2,MODIF:1010:2"));
}
