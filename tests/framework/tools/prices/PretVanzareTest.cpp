// Sale prices by category on the demo company: item object 1001 has a retail price of 119 lei
// with VAT (category 1, implicit), a wholesale price of 90 lei (2) and an export price of 20
// EUR (3) in sub-unit 2.
#include "Vederi.h"
#include "framework/tools/prices/Coeficienti.h"
#include "framework/tools/prices/PretVanzare.h"
#include "framework/tools/worktables/ListDlg.h"
#include "platform/data/MemTable.h"

using namespace qox;

TEST(Coeficienti, RoundingKindsAndPercents) {
    EXPECT_EQ(tools::CoefFromProcent(19), 1.19);
    EXPECT_EQ(tools::CoefFromProcent(-100), 0);
    EXPECT_EQ(tools::RoundByTipRotunjire(2.5, 7), 3);
    EXPECT_EQ(tools::RoundByTipRotunjire(-2.5, 7), -3);
    EXPECT_EQ(tools::RoundByTipRotunjire(1.123456789, 8), 1.1234568);
    EXPECT_EQ(tools::RoundByTipRotunjire(1.005, 0), tools::RoundByTipRotunjire(1.005, 5));
}

class PretVanzare : public tools::test::ToolsFixture {
protected:
    tools::TPretVanzare Pret(qint64 cat, int moneda = 0) {
        tools::TPretVanzare p;
        p.CodObiect = 1001;
        p.CatPret = cat;
        p.ProcTVA = 0.19;
        p.Moneda = moneda;
        p.SetUMSec(10);
        return p;
    }
};

TEST_F(PretVanzare, NominalPricesWithAndWithoutVat) {
    struct Case {
        qint64 cat;
        int moneda, tipDoc;
        double pret;
    };
    const Case cases[] = {
        {1, 0, 19, 100},   // 119 with VAT: without it for an invoice
        {1, 0, 16, 119},   // a retail document keeps the VAT
        {1, 0, 21, 119},
        {2, 0, 19, 90},    // without VAT
        {2, 0, 16, 107.1}, // plus VAT on a retail document
        {3, 2, 19, 20},    // the export price in its currency
        {1, 2, 19, 0},     // no price of category 1 in EUR
        {3, 0, 19, 0},     // no price of category 3 in lei
    };
    for (const Case& c : cases) {
        tools::TPretVanzare p = Pret(c.cat, c.moneda);
        EXPECT_DOUBLE_EQ(p.GetPretVanzare(c.tipDoc), c.pret) << c.cat << " " << c.tipDoc;
    }
}

TEST_F(PretVanzare, PercentagesAskTheirBasePrice) {
    tools::test::Sql(App(), "INSERT INTO ncatpret (codcatpret, den_catpret, tip) VALUES (4, 'ADAOS 25', 4), "
                  "(8, 'DISTRIBUTIE', 8), (10, 'ULTIMA ACHIZITIE', 10); INSERT INTO pretm "
                  "(codobiect, codcatpret, subunitatea, lei) VALUES (1003, 4, 2, 25), (1003, 8, 2, "
                  "5), (1004, 10, 2, 10)");
    tools::TPretVanzare p = Pret(4);
    p.CodObiect = 1003;
    int intrebari = 0;
    p.OnGetPretAchiz = [&](tools::TPretVanzare& self) {
        ++intrebari;
        self.PretAchiz = 8;
    };
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(19), 10);     // 8 * 1.25
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(16), 11.9);   // and VAT on a retail document
    EXPECT_EQ(intrebari, 2);
    tools::TPretVanzare d = Pret(8);
    d.CodObiect = 1003;
    bool intrebat = false;
    d.OnGetPretInreg = [&](tools::TPretVanzare&) { intrebat = true; };
    EXPECT_EQ(d.GetPretVanzare(19), 0);
    EXPECT_TRUE(intrebat);
    // Kind 10 for an item never bought: the acquisition price only when the event gives one.
    tools::TPretVanzare u = Pret(10);
    u.CodObiect = 1004;
    EXPECT_EQ(u.GetPretVanzare(19), 0);
    u.OnGetPretAchiz = [](tools::TPretVanzare& self) { self.PretAchiz = 20; };
    EXPECT_DOUBLE_EQ(u.GetPretVanzare(19), 22);
}

TEST_F(PretVanzare, PackagingPriceGoesFirstAndRowsWithoutSubunit) {
    tools::test::Sql(App(), "INSERT INTO pretmamb (codpretm, codamb, lei) SELECT p.codpretm, a.codamb, 1300 "
                  "FROM pretm p, nartamb a WHERE p.codobiect = 1001 AND p.codcatpret = 2 AND "
                  "a.codobiect = 1001 AND a.umsec = 11");
    tools::TPretVanzare p = Pret(2);
    p.SetUMSec(11);
    p.Paritate = 12;
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(19), 1300) << "not multiplied by the parity";
    p.SetUMSec(12);
    EXPECT_DOUBLE_EQ(p.GetPretVanzare(19), 1080) << "90 per piece, 12 pieces";

    tools::test::Sql(App(), "INSERT INTO pretm (codobiect, codcatpret, subunitatea, lei) VALUES (1002, 2, "
                  "NULL, 50)");
    tools::TPretVanzare fara = Pret(2);
    fara.CodObiect = 1002;
    EXPECT_DOUBLE_EQ(fara.GetPretVanzare(19), 50) << "counted as sub-unit 2";
    data::MemTable lista;
    fara.GetListaCatPreturi(lista);
    EXPECT_EQ(lista.RecordCount(), 0) << "but not listed";
}

TEST_F(PretVanzare, CategoryOfAPartnerAndThePicker) {
    tools::test::InterfataScriptata ui;
    tools::TPretVanzare p = Pret(0);
    p.CodPart = 203;
    bool manual = true;
    EXPECT_EQ(p.GetCatPretVanzare(manual), 2);
    EXPECT_FALSE(manual);
    p.CodPart = 201;  // no category of its own: the item's implicit one, a choice to make
    EXPECT_EQ(p.GetCatPretVanzare(manual), 1);
    EXPECT_TRUE(manual);

    std::vector<tools::TQormListDlg> shown;
    tools::SetListDlgObserver([&](const tools::TQormListDlg& d) { shown.push_back(d); });
    ui->AnswerChoice(1);
    EXPECT_EQ(p.SelecteazaCatPret("CIOCOLATA NEAGRA"), 2);
    ui->AnswerChoice(-1);
    EXPECT_EQ(p.SelecteazaCatPret(""), 0);
    tools::SetListDlgObserver({});
    ASSERT_EQ(shown.size(), 2u);
    const auto& d = shown[0];
    EXPECT_EQ(d.Caption, "CIOCOLATA NEAGRA");
    EXPECT_EQ(shown[1].Caption, "Alege o categorie pret");
    ASSERT_EQ(d.GetCount(), 3);
    EXPECT_EQ(d.Items[0].text, "PRET AMANUNT............  119 lei/buc");
    EXPECT_EQ(d.Items[1].text, "PRET EN GROS............  90 lei/buc");
    EXPECT_EQ(d.SelectedIndex, 0) << "the implicit category";
    EXPECT_EQ(d.VisibleItems, 4);

    // In a currency: nominal prices of that currency only, percentages always.
    tools::TPretVanzare e = Pret(0, 2);
    ui->AnswerChoice(0);
    shown.clear();
    tools::SetListDlgObserver([&](const tools::TQormListDlg& dlg) { shown.push_back(dlg); });
    EXPECT_EQ(e.SelecteazaCatPret("x"), 3);
    tools::SetListDlgObserver({});
    ASSERT_EQ(shown.at(0).GetCount(), 1);
    EXPECT_EQ(shown[0].Items[0].text, "PRET EXPORT............  20 EUR/buc");
}
