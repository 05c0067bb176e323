// Price changes on the demo company (sub-unit 2): an item of its own (2601) received at 12 in
// the central warehouse, with older lots at 10 in the central warehouse, the Cluj shop and the
// transit warehouse. The generator is replaced by one that keeps the document it is given.
// Messages are expected as the dialog shows them ("#" a line break, no leading backquotes).
#include "Vederi.h"
#include "framework/tools/prices/ModificarePret.h"
#include "platform/data/MemTable.h"

#include <algorithm>

using namespace qox;
using data::FieldType;

namespace {

class ModificarePret : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Sterge();
        tools::test::Sql(App(),
            "CALL create_qo_temp('TMP_IOART_LUNA'); CALL create_qo_temp('TMP_NART_LUNA');"
            "CALL create_qo_temp('TMP_NTVA_LUNA'); CALL create_qo_temp('TMP_GESTDEDICATE');"
            "CALL create_qo_temp('TMP_MANEVRA');"
            "DELETE FROM tmp_ioart_luna; DELETE FROM tmp_nart_luna; DELETE FROM tmp_ntva_luna;"
            "DELETE FROM tmp_gestdedicate; DELETE FROM tmp_manevra;"
            "INSERT INTO tmp_ioart_luna SELECT i1.*, 1, 0, 0 FROM ioart1 i1 WHERE i1.codioart1 = 1;"
            "INSERT INTO tmp_nart_luna SELECT * FROM nart1 WHERE codarticol = 1 LIMIT 1;"
            "UPDATE tmp_nart_luna SET codarticol = 2601, codtva = 1;"
            "INSERT INTO tmp_ntva_luna SELECT * FROM ntva1 WHERE codntva1 = 1;"
            "INSERT INTO tmp_gestdedicate (codgest) VALUES (1), (2), (3);"
            "INSERT INTO nart (codarticol, den_articol) VALUES (2601, 'CAFEA TEST');"
            "INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (2601, 2601, 'CAFEA TEST 250G');"
            "INSERT INTO nir (codnir, codintr, gest, datanir, operat) VALUES "
            "  (2601, NULL, 1, '2024-02-01', 1), (2602, NULL, 2, '2024-02-02', 1),"
            "  (2603, NULL, 3, '2024-02-03', 1), (2604, 2609, 1, '2024-03-05', 1);"
            "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos) VALUES "
            "  (2601, 2601, 2601, 1, 4, 4, 10, 2), (2602, 2602, 2601, 1, 6, 6, 10, 2),"
            "  (2603, 2603, 2601, 1, 5, 5, 10, 2), (2604, 2604, 2601, 1, 10, 10, 12, 3);");
        nirStoc.GetFieldDefs() = {{"CodNirStoc", FieldType::LargeInt}, {"CodNir", FieldType::LargeInt}};
        nirStoc.CreateDataSet();
        nirStoc.AppendRecord({2604, 2604});
        nir.GetFieldDefs() = {{"CodNir", FieldType::LargeInt}, {"CodIntr", FieldType::LargeInt},
                              {"CodTransf", FieldType::LargeInt}};
        nir.CreateDataSet();
        nir.AppendRecord({2604, 2609, 0});
        tools::SetGeneratorModificarePret([this](tools::DocModificarePret& doc) {
            generate.push_back(doc);
            doc.serie = "MP";
            doc.numar = "7";
            return true;
        });
    }
    void TearDown() override {
        tools::SetGeneratorModificarePret({});
        Sterge();
        ToolsFixture::TearDown();
    }
    void Sterge() {
        tools::test::Sql(App(), "DELETE FROM nirstoc WHERE codnirstoc BETWEEN 2601 AND 2699;"
                                "DELETE FROM nir WHERE codnir BETWEEN 2601 AND 2699;"
                                "DELETE FROM nartobj WHERE codobiect = 2601; DELETE FROM nart WHERE codarticol = 2601");
    }
    void Manevra(const QString& gestiuni) {
        tools::test::Sql(App(), "DELETE FROM tmp_manevra; INSERT INTO tmp_manevra (codunic) "
                                "SELECT unnest('{" + gestiuni + "}'::bigint[])");
    }
    data::MemTable nirStoc, nir;
    std::vector<tools::DocModificarePret> generate;
};

}  // namespace

TEST_F(ModificarePret, LoturileVechiDinGestiunileAlese) {
    tools::test::InterfataScriptata ui;
    ui->AnswerMessage(ui::ModalResult::No);
    Manevra("1,2");
    tools::PregatesteModificarePret(2609, QDateTime(QDate(2024, 3, 6), QTime()), nirStoc, nir, 1);
    ASSERT_EQ(generate.size(), 1u);
    const tools::DocModificarePret& doc = generate[0];
    // One transfer line with the stock of both lots; one delivery and stock line per lot; one
    // reception note per warehouse. The transit warehouse was not chosen.
    ASSERT_EQ(doc.linii.size(), 1u);
    EXPECT_EQ(doc.linii[0].codObiect, 2601);
    EXPECT_DOUBLE_EQ(doc.linii[0].cant, 10);
    EXPECT_DOUBLE_EQ(doc.linii[0].pretNou, 12);
    EXPECT_DOUBLE_EQ(doc.linii[0].valoare, 120);
    EXPECT_DOUBLE_EQ(doc.linii[0].procTVA, 19);
    EXPECT_DOUBLE_EQ(doc.total, 120);
    std::vector<qint64> gestiuni = doc.gestiuni;  // lots of one item come in no set order
    std::sort(gestiuni.begin(), gestiuni.end());
    EXPECT_EQ(gestiuni, (std::vector<qint64>{1, 2}));
    ASSERT_EQ(doc.loturi.size(), 2u);
    for (const auto& lot : doc.loturi) {
        EXPECT_DOUBLE_EQ(lot.pretVechi, 10);
        EXPECT_DOUBLE_EQ(lot.pretAchiz, 8);
        EXPECT_DOUBLE_EQ(lot.adaosNou, 4);
        EXPECT_EQ(doc.gestiuni[lot.nota], lot.gest);
    }
    EXPECT_EQ(ui.Mesaje(), QStringList{"Setez noile preturi in nomenclatorul de articole ?"});
}

TEST_F(ModificarePret, UnArticolCuDouaPreturiPeNir) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    Manevra("1,2,3");
    tools::test::Sql(App(), "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, "
                            "pret, adaos) VALUES (2605, 2604, 2601, 1, 1, 1, 13, 3)");
    tools::PregatesteModificarePret(2609, QDateTime(QDate(2024, 3, 6), QTime()), nirStoc, nir, 1);
    EXPECT_TRUE(generate.empty());
    EXPECT_EQ(ui.Mesaje(),
              QStringList{"Nu pot genera modificari de pret daca un articol are pe NIR preturi diferite \nCAFEA TEST 250G"});
}

TEST_F(ModificarePret, FaraLoturiLaAltePreturiIntreabaDeNomenclator) {
    struct Caz {
        qint64 codTransf;
        QString intrebare;
    };
    const Caz cazuri[] = {
        // The dialog shows the two line breaks as one.
        {0, "Nu exista in stoc articole la preturi diferite de cele ale documentului curent\n"
            "Vrei totusi sa setezi noile preturi in nomenclator ?"},
        {2609, "Vrei sa setezi noile preturi in nomenclator ?"},
    };
    for (const Caz& caz : cazuri) {
        tools::test::InterfataScriptata ui;
        ui->AnswerMessage(ui::ModalResult::No);
        nir.Edit();
        nir.Fields(2).SetAsLargeInt(caz.codTransf);
        nir.Post();
        Manevra("");
        tools::PregatesteModificarePret(2609, QDateTime(QDate(2024, 3, 6), QTime()), nirStoc, nir, 0);
        EXPECT_TRUE(generate.empty());
        EXPECT_EQ(ui.Mesaje(), QStringList{caz.intrebare});
    }
}

TEST_F(ModificarePret, InLotFaraDialogSiFaraGeneratorEroare) {
    Manevra("1,2");
    tools::TLotModificarePret lot;
    {
        tools::test::InterfataScriptata ui;
        tools::PregatesteModificarePret(2609, QDateTime(QDate(2024, 3, 6), QTime()), nirStoc, nir, 1, &lot);
        EXPECT_EQ(lot.documente, 1);
        EXPECT_TRUE(ui.Mesaje().isEmpty());
    }
    tools::SetGeneratorModificarePret({});
    tools::test::InterfataScriptata ui;
    ui.Ok();
    tools::PregatesteModificarePret(2609, QDateTime(QDate(2024, 3, 6), QTime()), nirStoc, nir, 1);
    EXPECT_EQ(ui.Mesaje(), QStringList{"Eroare la generare modificare de pret"});
}

TEST_F(ModificarePret, AlegereaGestiunilor) {
    tools::test::InterfataScriptata ui;
    // Sorted, all ticked: the transit warehouse is unticked, then the list is closed.
    ui->AnswerChoice(2);
    ui->AnswerChoice(-1);
    EXPECT_TRUE(tools::GenereazaModificarePret(1, 2609));
    EXPECT_EQ(Value(App(), "SELECT string_agg(codunic::text, ',' ORDER BY codunic) FROM tmp_manevra"),
              QStringLiteral("1,2"));
    ASSERT_FALSE(ui->Choices().empty());
    EXPECT_EQ(ui->Choices()[0].options,
              (QStringList{"[x] DEPOZIT CENTRAL", "[x] MAGAZIN CLUJ", "[x] TRANZIT"}));

    ui.Ok();
    EXPECT_FALSE(tools::GenereazaModificarePret(12, 2609));
    EXPECT_EQ(ui.Mesaje().last(), QStringLiteral("Articolele de pe acest NIR nu se afla si in alte gestiuni"));
}
