// Items chosen in the item picker written into document lines, and the unit of a line chosen
// among its item's units, on the demo company; the picker's list is answered by the scripted
// user interface. Object 1001 (CIOCOLATA NEAGRA 100G, article 1, class MARFURI, 19 %) is
// packed in boxes of 12 (unit 11); the service TRANSPORT (object 99031) goes to account 707.
#include "ToolsFixture.h"
#include "framework/tools/lines/DocArticole.h"
#include "framework/tools/lines/SelectArtObj.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

using namespace qox;
using data::FieldType;

namespace {

enum Linie { COD, OBIECT, TIPLINIE, CANT, PRET, PROCTVA, PARITATE, UMSEC, DENUM, DENOBIECT,
             CODTVA, CODCLASA, DENCLASA, CONTSERV, SIMBOLCONT, UMCOREL, DENUMCOREL };

class ArticolInLinie : public tools::test::ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        App().data::PgConnection::ExecuteDirect(R"(
            INSERT INTO nart (codarticol, den_articol, tiparticol, clasa, um, contserviciu) VALUES
                (9903, 'TRANSPORT', '1', NULL, 1, 707), (9904, 'FARA TVA', '0', NULL, 1, NULL);
            INSERT INTO nart1 (codnart1, codarticol, anstart, lunastart, codtva, codioart) VALUES
                (9903, 9903, 2023, 1, 1, 1);
            SELECT qo_month_intervals('NART1', 'CODARTICOL');
            INSERT INTO nartobj (codobiect, codarticol, denumire, rotunjire) VALUES
                (99031, 9903, 'TRANSPORT', 0), (99041, 9904, 'FARA TVA', 0);
            INSERT INTO num1 (codum1, codum, den_um1, paritate, secundara) VALUES
                (13, 1, 'mie', 1000, 1);
            INSERT INTO nartcli (codnartcli, codobiect, codpart, umsec) VALUES (9901, 1001, 202, 13);
            SELECT qo_fill_month_tables();
        )");
        linii.GetFieldDefs() = {
            {"CODLINIE", FieldType::LargeInt},     {"CODOBIECT", FieldType::LargeInt},
            {"TIPLINIE", FieldType::String, 1},    {"CANT", FieldType::Float},
            {"PRET", FieldType::Float},            {"PROCTVA", FieldType::Float},
            {"PARITATE", FieldType::Float},        {"UMSEC", FieldType::LargeInt},
            {"DENUM", FieldType::String, 30},      {"DENOBIECT", FieldType::String, 200},
            {"CODTVA", FieldType::LargeInt},       {"CODCLASA", FieldType::LargeInt},
            {"DENCLASA", FieldType::String, 100},  {"CONTSERV", FieldType::LargeInt},
            {"SIMBOLCONT", FieldType::String, 30}, {"UMCOREL", FieldType::LargeInt},
            {"DENUMCOREL", FieldType::String, 30}};
        linii.CreateDataSet();
        doc = std::make_unique<tools::TDocArticole>(true);
        doc->DocTable = &linii;
        doc->fld_CodLinie = COD;
        doc->fld_Obiect = OBIECT;
        doc->fld_TipLinie = TIPLINIE;
        doc->fld_Cant = CANT;
        doc->fld_Pret = PRET;
        doc->fld_ProcTVA = PROCTVA;
        doc->fld_Paritate = PARITATE;
        doc->fld_UMSec = UMSEC;
        doc->fld_DenUM = DENUM;
        doc->fld_DenObiect = DENOBIECT;
        doc->fld_CodTVA = CODTVA;
        doc->fld_CodClasa = CODCLASA;
        doc->fld_DenClasa = DENCLASA;
        doc->fld_ContServ = CONTSERV;
        doc->fld_SimbolContServ = SIMBOLCONT;
        doc->fld_UMCorel = UMCOREL;
        doc->fld_DenUMCorel = DENUMCOREL;
        doc->AfterArtSelected = [this](data::DataSet&) { ++dupa; };
    }
    void TearDown() override {
        doc.reset();
        App().data::PgConnection::ExecuteDirect(R"(
            DELETE FROM nartcli WHERE codnartcli = 9901;
            DELETE FROM num1 WHERE codum1 IN (13, 14);
            UPDATE nart SET relatieum1 = NULL, um1 = NULL, relatieum2 = NULL, um2 = NULL
             WHERE codarticol = 1;
            DELETE FROM nartobj WHERE codobiect IN (99031, 99041);
            DELETE FROM nart1 WHERE codarticol IN (9903, 9904);
            DELETE FROM nart WHERE codarticol IN (9903, 9904);
            SELECT qo_month_intervals('NART1', 'CODARTICOL');
        )");
        ToolsUiFixture::TearDown();
    }
    // The position of an item object in the picker's list.
    int Pozitie(qint64 obiect) { return tools::test::PozitieInLista(doc->SelArt()->ViewArt(), obiect); }
    // The user picks these objects one after the other (then closes the list when `inchide`).
    void Alege(std::initializer_list<qint64> obiecte, bool inchide = false) {
        for (qint64 o : obiecte) ui_->AnswerChoice(Pozitie(o));
        if (inchide) ui_->AnswerChoice(-1);
    }
    // A new line, as the form appends one before opening the picker.
    void LinieNoua() {
        linii.Append();
        linii.Fields(COD).SetAsLargeInt(linii.RecordCount() + 1);
    }
    void Salveaza() {
        if (linii.IsEditing()) linii.Post();
    }
    QString S(int f) { return linii.Fields(f).AsString(); }
    std::vector<qint64> Obiecte() {
        std::vector<qint64> v;
        for (linii.First(); !linii.Eof(); linii.Next()) v.push_back(linii.Fields(OBIECT).AsLargeInt());
        return v;
    }

    data::MemTable linii;
    std::unique_ptr<tools::TDocArticole> doc;
    int dupa = 0;
};

}  // namespace

TEST_F(ArticolInLinie, ChosenItemFillsTheLine) {
    LinieNoua();
    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_FALSE(doc->inSelectArt);
    EXPECT_EQ(linii.Fields(OBIECT).AsLargeInt(), 1001);
    EXPECT_EQ(S(DENOBIECT), "CIOCOLATA NEAGRA 100G");
    EXPECT_EQ(S(TIPLINIE), "=");
    EXPECT_DOUBLE_EQ(linii.Fields(PROCTVA).AsFloat(), 19);
    EXPECT_EQ(linii.Fields(CODTVA).AsLargeInt(), 1);
    EXPECT_EQ(linii.Fields(CODCLASA).AsLargeInt(), 1);
    EXPECT_EQ(S(DENCLASA), "MARFURI");
    // The packaging unit: a box of 12.
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 11);
    EXPECT_EQ(S(DENUM), "bax");
    EXPECT_DOUBLE_EQ(linii.Fields(PARITATE).AsFloat(), 12);
    EXPECT_FALSE(doc->SchimbareCodObiect);
    EXPECT_EQ(dupa, 1);
    Salveaza();

    // The same item again on the line, now always in the principal unit.
    doc->AlwaysUMPrincipala = true;
    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_FALSE(doc->SchimbareCodObiect) << "the same item is no change of item";
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 10);
    EXPECT_EQ(S(DENUM), "buc");
    EXPECT_DOUBLE_EQ(linii.Fields(PARITATE).AsFloat(), 1);
    Salveaza();

    Alege({1002});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(ui_->Choices().back().offered, Pozitie(1001)) << "the picker opens on the line's item";
    EXPECT_TRUE(doc->SchimbareCodObiect);
    EXPECT_EQ(S(DENOBIECT), "CIOCOLATA ALBA 100G");
    Salveaza();
    EXPECT_EQ(linii.RecordCount(), 1);
    EXPECT_EQ(ui_->Choices().at(0).caption, "Selecteaza articolul");
}

TEST_F(ArticolInLinie, PartnersUnitOfAThousand) {
    doc->SelArt()->CodPart = 202;
    LinieNoua();
    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 13);
    EXPECT_EQ(S(DENUM), "mie");
    EXPECT_DOUBLE_EQ(linii.Fields(PARITATE).AsFloat(), 1000);
}

TEST_F(ArticolInLinie, MultipleSelectionWithARefusal) {
    doc->BeforeArtSelected = [](data::DataSet& ales, bool& can) {
        can = ales.FieldByName("CODOBIECT").AsLargeInt() != 1002;
    };
    Alege({1001, 1002, 1003}, true);
    doc->SelecteazaArticole(true);
    Salveaza();
    EXPECT_EQ(Obiecte(), (std::vector<qint64>{1001, 1003}));
    EXPECT_EQ(dupa, 2);
    EXPECT_FALSE(doc->inSelectieArticole);
}

TEST_F(ArticolInLinie, RefusedItemsLeaveNoLine) {
    struct Case {
        const char* name;
        qint64 obiect;
        const char* mesaj;
        bool searchStaysOpen;
    };
    const Case cases[] = {
        {"no VAT in the work month", 99041, "Acest articol nu are definit TVA-ul in luna de lucru !!",
         false},
        {"a class the user may not use", 1001, "Nu ai acces la aceasta clasa de articole", true},
    };
    for (const Case& c : cases) {
        if (c.obiect == 1001) {
            App().ExecSQL("INSERT INTO tmp_claseadedicate (codclasea) VALUES (2)");
            KConst().ResetClaseDedicate();
        }
        LinieNoua();
        Alege({c.obiect}, c.searchStaysOpen);
        ui_->AnswerMessage(ui::ModalResult::Ok);
        const size_t before = ui_->Messages().size();
        doc->SelecteazaArticole(false);
        ASSERT_EQ(ui_->Messages().size(), before + 1) << c.name;
        EXPECT_EQ(ui_->Messages().back().text, c.mesaj) << c.name;
        EXPECT_EQ(linii.RecordCount(), 0) << c.name;
        EXPECT_FALSE(linii.IsEditing()) << c.name;
        EXPECT_EQ(dupa, 0) << c.name;
    }
}

TEST_F(ArticolInLinie, ServiceAndStockItemsChangeTheLinesKind) {
    LinieNoua();
    Alege({1001});
    doc->SelecteazaArticole(false);
    Salveaza();
    Alege({99031});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(S(TIPLINIE), "S");
    EXPECT_EQ(linii.Fields(CONTSERV).AsLargeInt(), 707);
    EXPECT_EQ(S(SIMBOLCONT), "(707)");
    EXPECT_FALSE(doc->SchimbServiciuInArtStoc);
    Salveaza();

    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(S(TIPLINIE), "=");
    EXPECT_EQ(linii.Fields(CONTSERV).AsLargeInt(), 0);
    EXPECT_EQ(S(SIMBOLCONT), "");
    EXPECT_TRUE(doc->SchimbServiciuInArtStoc);
    Salveaza();

    // The form may give the service line its own kind, and refuse the item's account.
    doc->OnGetTipLinieServiciu = [](qint64 cont, QChar& tip) {
        if (cont == 0) tip = QLatin1Char('V');
    };
    doc->BeforeSelectContServ = [](qint64, bool quiet, bool& can) { can = !quiet; };
    Alege({99031});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(S(TIPLINIE), "V");
    EXPECT_EQ(linii.Fields(CONTSERV).AsLargeInt(), 0);
    EXPECT_FALSE(doc->SchimbServiciuInArtStoc);
}

TEST_F(ArticolInLinie, UnitOfTheLineChosenAmongTheItemsUnits) {
    LinieNoua();
    Alege({1001});
    doc->SelecteazaArticole(false);
    Salveaza();
    // Units of "buc" by kind then code: buc, bax, palet, mie.
    ui_->AnswerChoice(2);
    qint64 cod = 0;
    double paritate = 0;
    EXPECT_TRUE(doc->GetUMSec(cod, paritate));
    EXPECT_EQ(cod, 12);
    EXPECT_DOUBLE_EQ(paritate, 120);
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 11) << "asking does not write the line";
    ASSERT_FALSE(ui_->Choices().empty());
    EXPECT_EQ(ui_->Choices().back().options, QStringList({"buc", "bax", "palet", "mie"}));
    EXPECT_EQ(ui_->Choices().back().offered, 1) << "the line's unit is offered";

    ui_->AnswerChoice(-1);
    EXPECT_FALSE(doc->GetUMSec(cod, paritate));
    EXPECT_EQ(cod, 0);
    EXPECT_DOUBLE_EQ(paritate, 0);

    ui_->AnswerChoice(2);
    doc->SelecteazaUMSec();
    EXPECT_EQ(linii.Fields(UMSEC).AsLargeInt(), 12);
    EXPECT_EQ(S(DENUM), "palet");
    EXPECT_DOUBLE_EQ(linii.Fields(PARITATE).AsFloat(), 120);
    Salveaza();

    // A line without a unit opens nothing.
    linii.Edit();
    linii.Fields(UMSEC).SetAsLargeInt(0);
    linii.Post();
    const size_t alegeri = ui_->Choices().size();
    doc->SelecteazaUMSec();
    EXPECT_FALSE(doc->GetUMSec(cod, paritate));
    EXPECT_EQ(ui_->Choices().size(), alegeri);
}

TEST_F(ArticolInLinie, CorrelatedUnitOfTheLine) {
    // Chocolate is also sold by the kg (relation 13 to unit 2, the secondary unit "KG" of buc);
    // its second relation is of another kind.
    App().data::PgConnection::ExecuteDirect(R"(
        INSERT INTO num1 (codum1, codum, den_um1, paritate, secundara) VALUES (14, 1, 'KG', 10, 1);
        UPDATE nart SET relatieum1 = 13, um1 = 2, relatieum2 = 1, um2 = 3 WHERE codarticol = 1;
    )");
    LinieNoua();
    Alege({1001});
    doc->SelecteazaArticole(false);
    Salveaza();
    linii.Edit();
    linii.Fields(UMCOREL).SetAsLargeInt(14);
    linii.Post();
    ui_->AnswerChoice(0);
    doc->SelecteazaUMSecCorelat();
    ASSERT_EQ(ui_->Choices().size(), 2u);
    EXPECT_EQ(ui_->Choices()[1].options, QStringList({"buc", "KG"})) << "in this order, unsorted";
    EXPECT_EQ(ui_->Choices()[1].offered, 1) << "the line's correlated unit";
    EXPECT_EQ(linii.Fields(UMCOREL).AsLargeInt(), 10);
    EXPECT_EQ(S(DENUMCOREL), "buc");
    Salveaza();

    ui_->AnswerChoice(-1);
    doc->SelecteazaUMSecCorelat();
    EXPECT_EQ(linii.Fields(UMCOREL).AsLargeInt(), 10) << "a cancel changes nothing";
    EXPECT_FALSE(linii.IsEditing());

    // A line without an item reads no article and opens nothing.
    linii.Edit();
    linii.Fields(OBIECT).SetAsLargeInt(0);
    linii.Post();
    doc->SelecteazaUMSecCorelat();
    EXPECT_EQ(ui_->Choices().size(), 3u);
}

TEST_F(ArticolInLinie, RefusalByTheFormOnALineInEdit) {
    doc->BeforeArtSelected = [](data::DataSet&, bool& can) { can = false; };
    // A saved line without an item goes.
    linii.AppendRecord({1, 0});
    linii.AppendRecord({2, 1002, "="});
    linii.First();
    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(Obiecte(), (std::vector<qint64>{1002}));
    // A line with an item stays as it was.
    linii.First();
    Alege({1001});
    doc->SelecteazaArticole(false);
    EXPECT_EQ(linii.Fields(OBIECT).AsLargeInt(), 1002);
    EXPECT_EQ(S(TIPLINIE), "=");
    Salveaza();
    EXPECT_EQ(Obiecte(), (std::vector<qint64>{1002}));
    EXPECT_EQ(dupa, 0);
}
