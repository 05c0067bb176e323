// Promotions, price sources, purchase prices, line checks, overdue obligations, delivery country,
// card terminals and the constants read by small helpers, on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/CardTerminals.h"
#include "framework/tools/DeliveryCountry.h"
#include "framework/tools/DocumentPrices.h"
#include "framework/tools/OverdueObligations.h"
#include "framework/tools/ScannedCodes.h"
#include "framework/tools/SmallHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

using Commercial = ToolsUiFixture;

TEST_F(Commercial, PromotionsRunningTodayInTheSubUnit) {
    App().ExecuteDirect(
        "DELETE FROM promoprag; DELETE FROM promosub; DELETE FROM promo1; DELETE FROM promo; "
        "INSERT INTO promo (codpromo, tippromotie, datastart, dataend, subunitatea) VALUES "
        "(1, 1, current_date - 1, current_date + 1, 2), (2, 2, current_date - 1, current_date, 3), "
        "(3, 2, current_date + 1, current_date + 9, 2), (4, 2, current_date, current_date, 3); "
        "INSERT INTO promosub VALUES (2, 2), (4, 3); "
        "INSERT INTO promo1 (codpromo1, codpromo, codobiect, cant, pretamanunt, procdisc) VALUES "
        "(1, 1, 1001, 2, 99.5, NULL), (2, 2, 1001, 1, NULL, -10), (3, 3, 1001, 1, NULL, 50), "
        "(4, 4, 1001, 1, NULL, 7); "
        "INSERT INTO promoprag (codpromoprag, codpromo, cantmin, procdisc) VALUES (1, 2, 5, -10)");
    EXPECT_EQ(GetTextPromotiiArticol(1001, "buc"), " la 2 buc- Pret 99,5; la 5 buc- Disc 10%;");
    EXPECT_EQ(GetTextPromotiiArticol(1002, "buc"), "");
}

TEST_F(Commercial, PriceSourcesOfferedAndChosen) {
    ui_->AnswerChoice(1);
    EXPECT_EQ(SelecteazaSursaPret(false), 1);
    ui_->AnswerChoice(-1);
    EXPECT_LT(SelecteazaSursaPret(true), 0);
    const auto choices = ui_->Choices();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].caption, "Pret");
    EXPECT_EQ(choices[0].options,
              QStringList({"Minim din stoc", "Mediu din stoc", "Maxim din stoc"}));
    EXPECT_EQ(choices[0].offered, 2);
    EXPECT_EQ(choices[1].options.size(), 9);
    EXPECT_EQ(choices[1].options.last(), "Ultimul pret de achizitie");
}

TEST_F(Commercial, PurchasePricesOfTheLatestReceptions) {
    double maxim = -1, minim = -1, mediu = -1;
    GetPreturiAchizObiect(1004, maxim, minim, mediu);  // never received
    EXPECT_EQ(maxim + minim + mediu, 0);
    App().ExecuteDirect(
        "INSERT INTO nir (codnir, gest, datanir, operat) VALUES (701, 1, '2024-01-01', 1), "
        "(702, 1, '2024-02-01', 1), (703, 1, '2024-03-01', 1), (704, 3, '2024-03-02', 1); "
        "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, pret, adaos) VALUES "
        "(701, 701, 1004, 10, 5, 0), (702, 702, 1004, 10, 8, 1), (703, 703, 1004, 30, 11, 1), "
        "(704, 704, 1004, 1, 99, 0)");
    GetPreturiAchizObiect(1004, maxim, minim, mediu);
    EXPECT_EQ(std::tuple(maxim, minim), std::tuple(10.0, 5.0));
    EXPECT_DOUBLE_EQ(mediu, (50 + 70 + 300) / 50.0);
    SetConst("NrPretIntr", "2");  // the two newest only
    GetPreturiAchizObiect(1004, maxim, minim, mediu);
    EXPECT_EQ(std::tuple(maxim, minim), std::tuple(10.0, 7.0));
    EXPECT_DOUBLE_EQ(mediu, (70 + 300) / 40.0);
}

std::unique_ptr<data::MemTable> Table(const QStringList& names) {
    auto t = std::make_unique<data::MemTable>();
    for (const QString& n : names) t->GetFieldDefs().push_back({n, data::FieldType::Float});
    t->CreateDataSet();
    return t;
}

TEST_F(Commercial, AReceiptMustKeepThePriceOfItsOrder) {
    App().ExecuteDirect(
        "INSERT INTO comanda (codcomanda, tipdoc, curs) VALUES (801, 8, 0); "
        "INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, pu, faranivelaprob) VALUES "
        "(8011, 801, 1001, 10, NULL), (8012, 801, 1002, 10, 1)");
    // The receipt lines: CodIntr1 first, the price at position 11 and its multiplier at 63.
    QStringList columns{"CodIntr1"};
    for (int i = 1; i < 64; ++i) columns << QString("C%1").arg(i);
    auto linii = Table(columns);
    auto line = [&](int cod, double pret, double factor) {
        linii->Append();
        linii->Fields(0).SetAsFloat(cod);
        linii->Fields(11).SetAsFloat(pret);
        linii->Fields(63).SetAsFloat(factor);
        linii->Post();
    };
    line(1, 20.1, 1);
    line(2, 50, 1);
    auto legaturi = Table({"CODINTR1", "CODLINIECOMANDA", "CODLINIEAVIZ"});
    legaturi->AppendRecord({1.0, 8011.0, QVariant()});
    legaturi->AppendRecord({2.0, 8012.0, QVariant()});
    EXPECT_TRUE(VerificaPretComandaLaReceptie(1, 0, 2, *linii, *legaturi));  // 20.1 / 2 = 10.05
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaPretComandaLaReceptie(1, 0, 0, *linii, *legaturi));  // rate 0 counts as 1
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text,
              "Nu este permisa modificarea pretului de pe comanda\n CIOCOLATA NEAGRA 100G");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(linii->RecNo(), 2);  // the lines table did not move
}

TEST_F(Commercial, QuantitiesInWholePackages) {
    App().ExecuteDirect("INSERT INTO nartamb (codobiect, umsec) VALUES (1004, 11)");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaMultipluAmbalaj(1004, 10, 10, 1));
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text,
              "Atentie, cantitatea facturata nu se imparte exact la UM de depozitare \n "
              "FAINA 1KG \n10 buc = 0,83 bax");
    EXPECT_TRUE(VerificaMultipluAmbalaj(1004, 10, 24, 1));
    EXPECT_TRUE(VerificaMultipluAmbalaj(1004, 11, 7, 12));  // the line's own unit
    // Two packaging units: each one that does not divide gets its own warning.
    ui_->AnswerMessage(ui::ModalResult::Ok);
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_FALSE(VerificaMultipluAmbalaj(1001, 10, 10, 1));
    EXPECT_EQ(ui_->Messages().size(), 3u);
}

TEST_F(Commercial, ALineFollowedByTaxLines) {
    auto linii = Table({"Cod", "Taxa"});
    linii->AppendRecord({1.0, 0.0});
    linii->AppendRecord({2.0, 1.0});
    linii->AppendRecord({3.0, 0.0});
    linii->First();
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_TRUE(ArticolUrmatDeTaxe(*linii));
    EXPECT_EQ(linii->RecNo(), 1);
    EXPECT_EQ(ui_->Messages()[0].text,
              "Articol urmat de taxe. Nu poti sa-l inlocuiesti ci doar sa-l stergi.");
    linii->Next();
    EXPECT_FALSE(ArticolUrmatDeTaxe(*linii));
    linii->Last();
    EXPECT_FALSE(ArticolUrmatDeTaxe(*linii));  // the last line
    EXPECT_EQ(ui_->Messages().size(), 1u);
    EXPECT_FALSE(EditabilCursFacturaAvans(-1));
    SetConst("ContabCursLinie", "1");
    EXPECT_TRUE(EditabilCursFacturaAvans(-1));
    EXPECT_FALSE(EditabilCursFacturaAvans(2));
}

class Overdue : public Commercial {
protected:
    void SetUp() override {
        Commercial::SetUp();
        // Invoices of partner 202 with their obligations: due 01.03, 10.03 and 20.03.2024.
        App().ExecuteDirect(
            "DELETE FROM stingere; DELETE FROM obligpif; DELETE FROM general; DELETE FROM livr; "
            "DELETE FROM iesiri1; DELETE FROM iesiri; "
            "INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc, valdoc, codlocatie, "
            "subunitatea) VALUES (1, 19, 'F', '1', '2024-02-01', 1000, 20, 2), "
            "(2, 19, 'F', '2', '2024-02-10', 500, NULL, 2), (3, 19, 'F', '3', '2024-02-20', 200, NULL, 2); "
            "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda) VALUES (1, 19, 1, 0), "
            "(2, 19, 2, 0), (3, 19, 3, 0); "
            "INSERT INTO obligpif (codobligpif, codpart, codgeneral, semnificatie, termen, gratie, "
            "valoare, rest, majorari) VALUES "
            "(11, 202, 1, 200, '2024-03-01', 5, 1000, 1000, 0.1), "
            "(12, 202, 2, 200, '2024-03-10', 0, 500, 500, 0.1), "
            "(13, 202, 3, 200, '2024-03-20', 0, 200, 0, 0.1); "
            "INSERT INTO stingere (codstingere, codstinspif, valoare) VALUES (1, 11, 400)");
    }
    QStringList Rows(const QString& data) {
        db::TQormDBSQLTable q;
        q.SetSQLConnection(&App());
        q.SetSQL(GetSQLObligatiiRestante(202, 0, data, 0));
        q.Open();
        QStringList rows;
        for (q.First(); !q.Eof(); q.Next())
            rows << QString("%1:%2:%3").arg(q.FieldByName("CODOBLIGPIF").AsString(),
                                            q.FieldByName("ZILE").AsString(),
                                            QString::number(q.FieldByName("VALMAJORARI").AsFloat()));
        return rows;
    }
};

TEST_F(Overdue, PenaltyDaysAndValuesAtADate) {
    SetConst("ZileGratie", "3");
    const QString d = "TO_DATE('31.03.2024', 'DD.MM.YYYY')";
    // 11: 30 days after 01.03 (grace 5), on 600 left; 12: 21 days (grace 3 from the constant).
    EXPECT_EQ(Rows(d), QStringList({"11:30:18", "12:21:10.5"}));
    // Due date + grace exactly the date: not yet overdue.
    EXPECT_EQ(Rows("TO_DATE('13.03.2024', 'DD.MM.YYYY')"), QStringList({"11:12:7.2"}));
}

TEST_F(Overdue, DaysRunFromTheLastPenaltyInvoiceBeforeTheDate) {
    SetConst("ZileGratie", "3");
    App().ExecuteDirect(
        "INSERT INTO iesiri (codies, tipdoc, datadoc, subunitatea) VALUES (9, 19, '2024-03-21', 2), "
        "(10, 19, '2024-04-15', 2); "
        "INSERT INTO iesiri1 (codies1, codies, pu, cant, codobligmajorat) VALUES "
        "(91, 9, 12, 1, 11), (101, 10, 5, 1, 11)");
    const QString d = "TO_DATE('31.03.2024', 'DD.MM.YYYY')";
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&App());
    q.SetSQL(GetSQLObligatiiRestante(202, 0, d, 0));
    q.Open();
    ASSERT_TRUE(q.Locate("CODOBLIGPIF", 11));
    EXPECT_EQ(q.FieldByName("ZILE").AsInteger(), 10);
    EXPECT_DOUBLE_EQ(q.FieldByName("MAJANTERIOARE").AsFloat(), 12);  // the April one is later
}

TEST_F(Overdue, TheDueDateMayRunFromTheFirstDelivery) {
    SetConst("ZileGratie", "0");
    SetConst("MajTermLivr", "2");
    // Invoice 2 was delivered on 15.02: its term of 29 days runs to 15.03.
    App().ExecuteDirect("INSERT INTO livr (codlivr, codies, datalivr) VALUES (1, 2, '2024-02-15')");
    const QString d = "TO_DATE('31.03.2024', 'DD.MM.YYYY')";
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&App());
    q.SetSQL(GetSQLObligatiiRestante(202, 0, d, 0));
    q.Open();
    ASSERT_TRUE(q.Locate("CODOBLIGPIF", 12));
    EXPECT_EQ(q.FieldByName("ZILE").AsInteger(), 16);
    ASSERT_TRUE(q.Locate("CODOBLIGPIF", 11));  // no delivery: the invoice date and its term
    EXPECT_EQ(q.FieldByName("ZILE").AsInteger(), 30);
}

TEST_F(Overdue, TextsOfTheSettings) {
    SetConst("FactAbMajorariCCost", "7");
    SetConst("FactAbMajorariSediu", "1");
    const QString sql = GetSQLObligatiiRestante(202, 0, "CURRENT_DATE", 20);
    EXPECT_TRUE(sql.contains(" AND (CODCENTRU IS NULL OR CODCENTRU <> 7)\r"));
    EXPECT_TRUE(sql.contains(" AND I.CODLOCATIE = 20\r"));
    EXPECT_TRUE(sql.endsWith("   ZILE > 0 --VALMAJORARI > 0"));
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&App());
    q.SetSQL(GetSQLObligatiiRestante(202, 0, "TO_DATE('31.03.2024', 'DD.MM.YYYY')", 20));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);  // only the invoice of location 20
}

TEST_F(Commercial, OperationKindAndVatRegimeByCountry) {
    App().ExecuteDirect(
        "INSERT INTO qormadmin.ntari (codtara, denumire, simbauto, statcomunitar) VALUES "
        "(3, 'GERMANIA', 'DE', 1), (4, 'ROMANIA BIS', ' ro ', 1) ON CONFLICT DO NOTHING; "
        "INSERT INTO qormadmin.nlocalit (codlocalit, den_localit, codtara) VALUES "
        "(3, 'Berlin', 3), (4, 'Oras', 4) ON CONFLICT DO NOTHING; "
        "INSERT INTO nagenda (codagenda, codpart, codlocalit) VALUES (30, 202, 3), (31, 202, 4), "
        "(32, 202, 2)");
    struct Case {
        int kind;
        qint64 address;
        int op, regim;
    };
    // Start from 9/9: unchanged values stay 9.
    const Case cases[] = {
        {19, 30, 2, 4}, {1, 30, 2, 2}, {19, 31, 1, 1}, {5, 31, 9, 9}, {5, 30, 2, 2},
        {2, 30, 9, 2}, {2, 32, 9, 1}, {27, 30, 9, 9}, {19, 0, 9, 9}, {19, 999, 9, 9},
    };
    for (const Case& c : cases) {
        int op = 9, regim = 9;
        SolveTipOperatieDupaTara(c.kind, c.address, op, regim);
        EXPECT_EQ(std::pair(op, regim), std::pair(c.op, c.regim)) << c.kind << "/" << c.address;
    }
    App().ExecuteDirect("INSERT INTO qormadmin.ntari (codtara, denumire, simbauto, statcomunitar) "
                        "VALUES (5, 'SUA', 'US', 0) ON CONFLICT DO NOTHING; "
                        "INSERT INTO qormadmin.nlocalit (codlocalit, den_localit, codtara) VALUES "
                        "(5, 'Boston', 5) ON CONFLICT DO NOTHING; "
                        "INSERT INTO nagenda (codagenda, codpart, codlocalit) VALUES (33, 202, 5)");
    for (auto [inversa, regim] : {std::pair("1", 2), std::pair("3", 4), std::pair("0", 1)}) {
        SetConst("ImplicitTaxInversa", inversa);
        int op = 9, r = 9;
        SolveTipOperatieDupaTara(5, 33, op, r);
        EXPECT_EQ(std::pair(op, r), std::pair(3, regim)) << inversa;
    }
}

TEST_F(Commercial, FiscalCodeOfAPartnersAddress) {
    App().ExecuteDirect(
        "INSERT INTO npartcodfisc (codpart, codfiscal, principal, codcodfisc) VALUES "
        "(202, 'RO1', 1, 501), (202, 'RO2', 0, 502); "
        "INSERT INTO nagenda (codagenda, codpart, sediusocial, codcoresp, cod_codfiscal) VALUES "
        "(40, 202, 0, NULL, 502), (41, 202, 0, NULL, NULL), (42, 202, 1, 40, NULL), "
        "(43, 202, 1, 41, NULL)");
    EXPECT_EQ(GetSediuSiCodFiscalPart(202, 40), 502);
    EXPECT_EQ(GetSediuSiCodFiscalPart(202, 41), 501);  // no own code: the main one
    EXPECT_EQ(GetSediuSiCodFiscalPart(202, 42), 502);  // the corresponding address's
    EXPECT_EQ(GetSediuSiCodFiscalPart(202, 43), 501);
    EXPECT_EQ(GetSediuSiCodFiscalPart(201, 40), 0);    // no main code, address not his
}

TEST_F(Commercial, CardTerminalsAndTheirReports) {
    EXPECT_TRUE(SuportaMultiPosBancar(8));
    EXPECT_FALSE(SuportaMultiPosBancar(2));
    SetConst("MultiPosBancar", "1");
    EXPECT_TRUE(SuportaMultiPosBancar(2));
    QStringList launched;
    RapoartePosBancar() = RapoartePos{
        [&](int a) { launched << QString("config %1").arg(a); },
        [&](int t, int p, const QString& ip) { launched << QString("transilvania %1 %2 %3").arg(t).arg(p).arg(ip); },
        [&](int p) { launched << QString("unicredit %1").arg(p); },
        [&](int p) { launched << QString("brd %1").arg(p); }};
    LanseazaRaportPOS();
    SetConst("MultiPosBancar", "0");
    SetConst("ComunicPosEMUL", "7");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    LanseazaRaportPOS();
    SetConst("ComunicPosEMUL", "4");
    SetConst("PortPosEmul", "3");
    SetConst("ComunicarePrinPosUSR", "2");
    SetConst("ComunicarePrinPOS", "8");
    SetConst("IPVivaUsr", "10.0.0.5");
    EXPECT_EQ(GetTipComunicarePOS(), 8);
    ui_->AnswerMessage(ui::ModalResult::Yes);
    LanseazaRaportPOS();
    SetConst("ComunicarePrinPosUSR", "1");
    ui_->AnswerMessage(ui::ModalResult::Yes);
    LanseazaRaportPOS();
    SetConst("ComunicPosEMUL", "5");
    ui_->AnswerMessage(ui::ModalResult::No);
    LanseazaRaportPOS();
    RapoartePosBancar() = {};
    EXPECT_EQ(launched, QStringList({"config 1", "transilvania 4 3 10.0.0.5", "unicredit 3"}));
    EXPECT_EQ(ui_->Messages()[0].text, "Aceasta optiune este implementata doar pentru POS-uri "
                                       "Transilvania, Unicredit si BRD Hypercom");
}

TEST_F(Commercial, SettlementOfTheTerminalAfterItsChanges) {
    db::TQormDBSQLTable q;
    q.SetSQLConnection(&App());
    q.SetSQL("SELECT * FROM emulare");
    q.Open();
    int rezultat = -1;
    PostSettlementEmulare(q, rezultat);
    EXPECT_GE(rezultat, 0);
}

TEST_F(Commercial, ConstantsReadBySmallHelpers) {
    SetConst("PrefixFractie100", "27,28");
    EXPECT_EQ(GetFactorFractie(QString("2812345")), 100);
    EXPECT_EQ(GetFactorFractie(QString("2912345")), 1000);
    SetConst("ListaTest", "1,2,3");
    std::unique_ptr<QStringList> list;
    IncarcaListaConstanta("ListaTest", list);
    IncarcaListaConstanta("ListaTest", list);
    EXPECT_EQ(*list, QStringList({"1", "2", "3", "1", "2", "3"}));
}

TEST_F(Commercial, LocationsOfTheLotsOfADeliveryLine) {
    App().ExecuteDirect(
        "INSERT INTO nir (codnir, gest, datanir, operat) VALUES (801, 1, '2024-03-01', 1); "
        "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codlocatie) VALUES "
        "(801, 801, 1001, 1), (802, 801, 1001, 1), (803, 801, 1001, NULL), (804, 801, 1001, 2)");
    auto linie = Table({"CODLIVRTOT"});
    linie->AppendRecord({5.0});
    // Delivery lots: CODLIVRTOT first, CODNIRSTOC sixth, the quantity seventh.
    auto loturi = Table({"CODLIVRTOT", "A", "B", "C", "D", "CODNIRSTOC", "CANT"});
    loturi->AppendRecord({5.0, 0, 0, 0, 0, 801.0, 2.5});
    loturi->AppendRecord({6.0, 0, 0, 0, 0, 804.0, 9.0});
    loturi->AppendRecord({5.0, 0, 0, 0, 0, 804.0, 1.0});
    loturi->AppendRecord({5.0, 0, 0, 0, 0, 802.0, 1.0});
    loturi->AppendRecord({5.0, 0, 0, 0, 0, 803.0, 4.0});
    // A lot without location counts under location 0: none exists here, so an empty code.
    EXPECT_EQ(GetTextLocatiiLivrare(*linie, *loturi), "Locatii : A1 = 3,5; B2 = 1;  = 4; ");
    App().ExecuteDirect("INSERT INTO nlocatii (codlocatie, denumire) VALUES (0, 'FARA')");
    EXPECT_EQ(GetTextLocatiiLivrare(*linie, *loturi),
              "Locatii : A1 = 3,5; B2 = 1; nedefinita = 4; ");
    EXPECT_FALSE(loturi->Filtered());
}

}  // namespace
}  // namespace qox::tools::test
