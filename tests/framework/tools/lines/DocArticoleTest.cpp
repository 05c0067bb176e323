// The document lines object over a header and a line table wired as a form wires them: the
// line data source calls DetailDataChange for a changed field and DetailRecordChange for a
// row change. Amounts are exact decimals; totals follow every change by increments.
#include "framework/tools/lines/DocArticole.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

using namespace qox;
using data::FieldType;

namespace {

enum Linie { COD, OBIECT, TIPLINIE, CANT, PRET, VALOARE, TVA, PROCTVA, PARITATE, PROCDISC,
             SUPLIMENT, IMPOZABIL, PRET3 };
enum Antet { A_COD, A_VALDOC, A_TVADOC, A_ROTEFACT, A_VALDISC, A_TVADISC, A_CURS, A_TIPDOC };

class Linii : public ::testing::Test {
protected:
    void SetUp() override {
        ui_ = std::make_shared<ui::ScriptedUserInterface>();
        old_ = ui::SetUserInterface(ui_);
        antet.GetFieldDefs() = {{"CODDOC", FieldType::LargeInt},
                                {"VALDOC", FieldType::FMTBcd, 7, 18},
                                {"TVADOC", FieldType::FMTBcd, 7, 18},
                                {"ROTEFACT", FieldType::Integer},
                                {"VALDISCOUNT", FieldType::FMTBcd, 7, 18},
                                {"TVADISCOUNT", FieldType::FMTBcd, 7, 18},
                                {"CURS", FieldType::Float},
                                {"TIPDOC", FieldType::Integer}};
        antet.CreateDataSet();
        antet.AppendRecord({1, 0, 0, 1, 0, 0, 4.97, 19});
        linii.GetFieldDefs() = {{"CODLINIE", FieldType::LargeInt},
                                {"CODOBIECT", FieldType::LargeInt},
                                {"TIPLINIE", FieldType::String, 1},
                                {"CANT", FieldType::FMTBcd, 4, 18},
                                {"PRET", FieldType::FMTBcd, 7, 18},
                                {"VALOARE", FieldType::FMTBcd, 7, 18},
                                {"TVA", FieldType::FMTBcd, 7, 18},
                                {"PROCTVA", FieldType::Float},
                                {"PARITATE", FieldType::Float},
                                {"PROCDISC", FieldType::Float},
                                {"SUPLIMENT", FieldType::Float},
                                {"IMPOZABIL", FieldType::Integer},
                                {"PRET3", FieldType::Float}};
        linii.CreateDataSet();
        doc.MasterTable = &antet;
        doc.DocTable = &linii;
        doc.fld_ValDoc = A_VALDOC;
        doc.fld_TVADoc = A_TVADOC;
        doc.fld_RotEFact = A_ROTEFACT;
        doc.fld_ValDiscount = A_VALDISC;
        doc.fld_TVADiscount = A_TVADISC;
        doc.fld_Curs = A_CURS;
        doc.fld_CodLinie = COD;
        doc.fld_Obiect = OBIECT;
        doc.fld_TipLinie = TIPLINIE;
        doc.fld_Cant = CANT;
        doc.fld_Pret = PRET;
        doc.fld_Pret3 = PRET3;
        doc.fld_Valoare = VALOARE;
        doc.fld_TVA = TVA;
        doc.fld_ProcTVA = PROCTVA;
        doc.fld_Paritate = PARITATE;
        doc.fld_ProcDisc = PROCDISC;
        doc.PanelValoare.Exista = doc.PanelTVA.Exista = doc.PanelValDoc.Exista = true;
        doc.PanelValDocV.Exista = true;
        doc.Editabil = true;
        doc.RecalculValoriDoc = true;
        antet.Edit();
        sursa.OnDataChange = [this](data::DataSource&, data::Field* field) {
            if (field)
                doc.DetailDataChange(*field);
            else
                doc.DetailRecordChange();
        };
        sursa.SetDataSet(&linii);
    }
    void TearDown() override { ui::SetUserInterface(old_); }

    void EFactura(int rot) {
        antet.Fields(A_ROTEFACT).SetAsInteger(rot);
        doc.MasterRecordChange();
    }
    // A new line as a user types it: VAT rate and parity, then price and quantity.
    void Adauga(double cant, double pret, double procTVA = 19, double procDisc = 0) {
        linii.Append();
        linii.Fields(COD).SetAsInteger(-(linii.RecordCount() + 1));
        linii.Fields(OBIECT).SetAsInteger(1001);
        linii.Fields(TIPLINIE).SetAsString("=");
        linii.Fields(PROCTVA).SetAsFloat(procTVA);
        linii.Fields(PARITATE).SetAsFloat(1);
        if (procDisc != 0) linii.Fields(PROCDISC).SetAsFloat(procDisc);
        linii.Fields(PRET).SetAsFloat(pret);
        linii.Fields(CANT).SetAsFloat(cant);
        linii.Post();
    }
    void Seteaza(int field, double value) {
        linii.Edit();
        linii.Fields(field).SetAsFloat(value);
        linii.Post();
    }
    QString S(int field) { return linii.Fields(field).AsBcd().ToPlainString(); }
    QString Total(const data::Bcd& v) { return v.ToPlainString(); }

    data::MemTable antet, linii;
    data::DataSource sursa;
    tools::TDocArticole doc{false};
    std::shared_ptr<ui::ScriptedUserInterface> ui_;
    std::shared_ptr<ui::UserInterface> old_;
};

}  // namespace

TEST_F(Linii, LineValueVatAndTotalsByRounding) {
    struct Case {
        int rotEFact;
        const char* tva;
        const char* tvaTot;
        const char* valDoc;
    };
    const Case cases[] = {{1, "5.99", "5.99", "37.49"}, {0, "5.985", "5.985", "37.485"}};
    for (const Case& c : cases) {
        linii.EmptyDataSet();
        doc.SetValTot(0);
        doc.SetTVATot(0);
        EFactura(c.rotEFact);
        Adauga(3, 10.50);
        EXPECT_EQ(S(VALOARE), "31.5");
        EXPECT_EQ(S(TVA), c.tva);
        EXPECT_EQ(Total(doc.ValTot()), "31.5");
        EXPECT_EQ(Total(doc.TVATot()), c.tvaTot);
        EXPECT_EQ(Total(doc.ValDoc()), c.valDoc);
        EXPECT_EQ(antet.Fields(A_TVADOC).AsBcd().ToPlainString(), c.tvaTot);
        EXPECT_EQ(antet.Fields(A_VALDOC).AsBcd().ToPlainString(), c.valDoc);
    }
    EXPECT_EQ(doc.PanelValoare.Text, "31,50");
    EXPECT_EQ(doc.PanelTVA.Text, "5,99");
    EXPECT_EQ(doc.PanelValDoc.Text, "37,49");
    EXPECT_EQ(doc.PanelValDocV.Text, "=186,33 lei");  // 37.49 at the rate 4.97: 186.3253
}

TEST_F(Linii, ChangesMoveTheTotalsByIncrements) {
    EFactura(1);
    Adauga(3, 10.50);
    Adauga(2, 5);  // 10, VAT 1.90
    EXPECT_EQ(Total(doc.ValTot()), "41.5");
    EXPECT_EQ(Total(doc.TVATot()), "7.89");
    // The first line again: a new price, then a value typed over the computed one.
    linii.First();
    Seteaza(PRET, 12);
    EXPECT_EQ(S(VALOARE), "36");
    EXPECT_EQ(S(TVA), "6.84");
    EXPECT_EQ(Total(doc.ValTot()), "46");
    EXPECT_EQ(Total(doc.TVATot()), "8.74");
    Seteaza(VALOARE, 40);
    EXPECT_EQ(S(PRET), "12") << "the value does not change the price";
    EXPECT_EQ(S(TVA), "7.6");
    EXPECT_EQ(Total(doc.ValTot()), "50");
    EXPECT_EQ(Total(doc.TVATot()), "9.5");
    EXPECT_EQ(Total(doc.ValDoc()), "59.5");
    // A parity of 1000: prices times 1000, quantities divided, the value unchanged.
    Seteaza(PARITATE, 1000);
    EXPECT_EQ(S(PRET), "12000");
    EXPECT_EQ(S(CANT), "0.003");
    // The typed value 40 gives way to 12000 x 0.003 = 36.
    EXPECT_EQ(S(VALOARE), "36");
    EXPECT_EQ(Total(doc.ValTot()), "46");
    // A discount of -10 %: the value total and the discount total move together.
    Seteaza(PROCDISC, -10);
    EXPECT_EQ(Total(doc.ValDiscount()), "-3.6");
    EXPECT_EQ(Total(doc.ValTot()), "42.4");
    EXPECT_EQ(Total(doc.TVATot()), "8.06");  // 6.84 + 1.90 - 0.68
    // Deleting lines takes them out: nothing left.
    doc.DeleteRecord(true);
    linii.First();
    doc.DeleteRecord(false);
    EXPECT_EQ(linii.RecordCount(), 1) << "without force only the totals change";
    EXPECT_EQ(Total(doc.ValTot()), "0");
    EXPECT_EQ(Total(doc.TVATot()), "0");
    EXPECT_EQ(Total(doc.ValDiscount()), "0");
}

TEST_F(Linii, QuantityAcrossZeroRefusedOrMarked) {
    EFactura(1);
    Adauga(5, 2);
    doc.schimbSemnCantNepermis = true;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    Seteaza(CANT, -5);
    EXPECT_EQ(S(CANT), "5");
    EXPECT_EQ(Total(doc.ValTot()), "10");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Modificarea cantitatii cu schimbare semnului nu este "
                                       "posibila! \n NIR blocat (Stadiu WMS = finalizat)");
    doc.schimbSemnCantNepermis = false;
    Seteaza(CANT, -5);
    EXPECT_TRUE(doc.SchimbInRosu);
    EXPECT_EQ(Total(doc.ValTot()), "-10");
    Seteaza(CANT, 1);
    EXPECT_TRUE(doc.SchimbInNegru);
    EXPECT_FALSE(doc.SchimbInRosu);
}

TEST_F(Linii, RetailVatIncludedAndVatOnTheMargin) {
    EFactura(1);
    doc.TVAInclus = true;
    doc.CalculeazaTVA = [](double valoare, double proc, double& tva) {
        tva = valoare * proc / (100 + proc);
    };
    Adauga(3, 11.90);  // 35.70 with VAT, of which 5.70
    EXPECT_EQ(S(TVA), "5.7");
    EXPECT_EQ(Total(doc.ValTot()), "35.7");
    EXPECT_EQ(Total(doc.ValDoc()), "35.7") << "prices with VAT: the document value is the total";
    EXPECT_EQ(doc.PanelValoare.Text, "35,70");

    doc.TVAInclus = false;
    doc.CalculeazaTVA = nullptr;
    doc.TVALaMarja = true;
    doc.CalculeazaTVAMarja = [](double& tva) { tva = 1.234; };
    Adauga(1, 100);
    EXPECT_EQ(S(TVA), "1.23");
}

TEST_F(Linii, MissingVatRateAndTheSupplement) {
    EFactura(1);
    Adauga(1, 10);
    linii.Edit();
    linii.Fields(PROCTVA).SetAsFloat(-1);
    linii.Post();
    ui_->AnswerMessage(ui::ModalResult::Ok);
    Seteaza(PRET, 20);
    EXPECT_EQ(S(TVA), "1.9") << "the old VAT stays";
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages().at(0).text,
              "Acest articol nu are definit TVA-ul in luna de lucru !!");

    Seteaza(PROCTVA, 19);
    doc.fld_Supliment = SUPLIMENT;
    Seteaza(CANT, 4);
    Seteaza(SUPLIMENT, 10);
    Seteaza(CANT, 2);
    EXPECT_EQ(linii.Fields(SUPLIMENT).AsFloat(), 5);
}

TEST_F(Linii, ThousandLinesSumToTheCent) {
    EFactura(1);
    for (int i = 0; i < 1000; ++i) Adauga(3, 0.10 + i % 7 * 0.01);
    data::Bcd valori, tva;
    for (linii.First(); !linii.Eof(); linii.Next()) {
        valori = valori + linii.Fields(VALOARE).AsBcd();
        tva = tva + linii.Fields(TVA).AsBcd();
    }
    EXPECT_EQ(doc.ValTot(), valori);
    EXPECT_EQ(doc.TVATot(), tva);
    EXPECT_EQ(doc.ValDoc(), valori + tva);
}

TEST_F(Linii, StockLinesOfBothSigns) {
    Adauga(2, 1);
    EXPECT_TRUE(doc.ArticoleDeStoc());
    EXPECT_TRUE(doc.ArtStocNegru());
    EXPECT_FALSE(doc.ArtStocRosu());
    Adauga(-1, 1);
    doc.ArticoleDeStoc();
    EXPECT_TRUE(doc.ArtStocRosu());
}
