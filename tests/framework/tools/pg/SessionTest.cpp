// Session values, setters and lookups of the tools on the demo company.
#include "ToolsFixture.h"
#include "framework/session/Subunitati.h"
#include "framework/tools/NameLookups.h"
#include "framework/tools/SessionSetters.h"
#include "framework/tools/SessionValues.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

class SessionFixture : public ToolsUiFixture {
protected:
    QString Setting(db::TQormSQLConnection& c, const QString& name) {
        return Value(c, "SELECT current_setting('" + name + "', true)");
    }
};

using SessionValuesTest = SessionFixture;

TEST_F(SessionValuesTest, ValuesBelongToTheSessionTheyAreSetOn) {
    auto other = ConnectAs(2);
    SetPartCurent(202);
    SetPartCurent(201, other.get());
    EXPECT_EQ(Setting(App(), "PKG_NOMPART.PART_CURENT"), "202");
    EXPECT_EQ(Setting(*other, "PKG_NOMPART.PART_CURENT"), "201");
    EXPECT_EQ(PartCurent, 201);  // process-wide: the last one set
    SetCodIntrExclus(77);
    EXPECT_EQ(GetCodIntrExclus(), 77);
    EXPECT_EQ(GetCodTransfExclus(), 0);  // never set: NULL reads 0
    SetCodTransfExclus(9);
    EXPECT_EQ(GetCodTransfExclus(), 9);
    SetGestCurentaLocatii(1, 0);
    EXPECT_EQ(Setting(App(), "PKG_NOMGEST.GEST_CURENTA_LOCATII"), "1");
    SetParitateStocMoment(12.5);
    EXPECT_EQ(Setting(App(), "PKG_SELECTARTICOLE.PARITATESTOCMOMENT"), "12.5");
    SetPartCurentCF(5);
    SetPartCurentLocatii(6);
    EXPECT_EQ(PartCurentCF + PartCurentLocatii, 11);
}

TEST_F(SessionValuesTest, MonthBalancesAtTheStartOfTheWorkMonth) {
    double lei = -1, valuta = -1;
    GetSoldBancaLuna(1, lei, valuta);
    EXPECT_DOUBLE_EQ(lei, 1500.25);
    EXPECT_DOUBLE_EQ(valuta, 300);
    GetSoldBancaLuna(2, lei, valuta);
    EXPECT_EQ(lei + valuta, 0);
    GetSoldPersoanaLuna(1, 2, 0, lei, valuta);
    EXPECT_DOUBLE_EQ(lei, 420);
    EXPECT_DOUBLE_EQ(valuta, 420);  // currency 0: the lei balance
    GetSoldPersoanaLuna(1, 2, 2, lei, valuta);
    EXPECT_EQ(std::pair(lei, valuta), std::pair(100.0, 20.0));
}

TEST_F(SessionValuesTest, JanuaryTakesDecemberOfTheYearBefore) {
    session::LuniSesiune().LunaLucru = {2025, 1};
    double lei = 0, valuta = 0;
    GetSoldBancaLuna(1, lei, valuta);
    EXPECT_EQ(Setting(App(), "PKG_GLOBALS.LUNAPRECEDENTA"), QString::number(2024 * 12 + 12));
    EXPECT_EQ(Setting(App(), "PKG_GLOBALS.LUNATEMP"), QString::number(2025 * 12 + 1));
}

TEST_F(SessionValuesTest, AViewThatAnswersTwoRowsGivesNothing) {
    App().ExecuteDirect("INSERT INTO soldbanci VALUES (1, 24290, 1, 1)");
    double lei = -1, valuta = -1;
    GetSoldBancaLuna(1, lei, valuta);
    EXPECT_EQ(std::pair(lei, valuta), std::pair(0.0, 0.0));
    App().ExecuteDirect("DELETE FROM soldbanci WHERE soldlei = 1");
}

TEST_F(SessionValuesTest, AFailingViewIsReportedNotTakenForZero) {
    // The balances must not read as 0 when the server fails.
    App().ExecuteDirect("ALTER VIEW v_soldbankluna RENAME TO v_soldbankluna_x");
    double lei = -1, valuta = -1;
    EXPECT_ANY_THROW(GetSoldBancaLuna(1, lei, valuta));
    App().ExecuteDirect("ALTER VIEW v_soldbankluna_x RENAME TO v_soldbankluna");
}

TEST_F(SessionValuesTest, SettersOfTheMonthViewsTellTheirFailureOnce) {
    ui_->AnswerMessage(ui::ModalResult::Ok);
    SetLunaTemp(2024, 13);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Nu pot seta luna TEMP");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Information);
    EXPECT_EQ(GetOBancaInMoneda(0), 1);
}

using SettersTest = SessionFixture;

TEST_F(SettersTest, DocumentSubUnitClearsTheMonthPriceFlagOnlyWhenItChanges) {
    auto lines = std::make_unique<data::MemTable>();
    lines->GetFieldDefs().push_back({"X", data::FieldType::Integer});
    lines->CreateDataSet();
    session::SubunitateAleasa = 2;
    App().ExecuteDirect("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    SetSubunitateDocSesiune(2, lines.get());
    EXPECT_EQ(Count(App(), "SELECT pretm_flg FROM luna_records_flags WHERE userid = 1"), 1);
    EXPECT_EQ(Value(App(), "SELECT pkg_globals_getsubunitate_doc(NULL)"), "2");
    EXPECT_TRUE(lines->Active());
    SetSubunitateDocSesiune(3);
    EXPECT_EQ(session::SubunitateAleasa, 3);
    EXPECT_EQ(Count(App(), "SELECT pretm_flg FROM luna_records_flags WHERE userid = 1"), 0);
    EXPECT_EQ(Value(App(), "SELECT pkg_globals_getsubunitate_doc(NULL)"), "3");
    data::MemTable closed;
    SetSubunitateDocSesiune(3, &closed);
    EXPECT_FALSE(closed.Active());
}

TEST_F(SettersTest, SmallServerCalls) {
    SetDataDocIesiri(QDate(2024, 3, 15));
    EXPECT_EQ(Setting(App(), "PKG_IESIRI.DATADOC"), "2024-03-15");
    SetPartenerAvizIesiri(202);
    SetPartenerComanda(201);
    SetPartDocRosu(5);
    SetTipDocImportat(19);
    EXPECT_EQ(Setting(App(), "PKG_IESIRI.PARTENERAVIZ") + Setting(App(), "PKG_COMANDA.PARTENERCOMANDA"),
              "202201");
    EXPECT_EQ(PartDocRosu + TipDocImportat, 24);
    SetInclusivGarantii(1);
    SetMarjaRegAvize(2.5);
    EXPECT_EQ(Setting(App(), "PKG_REGPART.MARJA_REGAVIZE"), "2.5");
    SetServerSeparator(';');

    EXPECT_EQ(GetSeqNextValGlobals("SEQ_EMULARE_BONID"), 1);
    EXPECT_EQ(GetSeqNextValGlobals("SEQ_EMULARE_BONID"), 2);
    EXPECT_ANY_THROW(GetSeqNextValGlobals("seq_emulare_bonid; drop table npart"));
    EXPECT_EQ(GetTipCatPret(1), 1);
    EXPECT_EQ(GetTipCatPret(99), 0);
    EXPECT_EQ(GetContContabilOblig(1, 2, 202), 4113);  // family 2 in 03.2024
    EXPECT_EQ(GetContContabilOblig(2, 3, 1), 425);

    StartTrace();
    EXPECT_TRUE(AccesLaGestiunea(0));
    EXPECT_TRUE(TraceLines().isEmpty());
    EXPECT_TRUE(AccesLaGestiunea(5));
    App().ExecuteDirect("INSERT INTO tmp_gestdedicate VALUES (1)");
    EXPECT_FALSE(AccesLaGestiuneaExt(5));
    EXPECT_TRUE(AccesLaGestiunea(1));
}

TEST_F(SettersTest, ParitiesOfAnItemObject) {
    double v1 = 7, v2 = 7;
    QString t1 = "x", t2 = "x";
    EXPECT_FALSE(GetInfoParitati(1001, v1, v2, t1, t2));
    EXPECT_EQ(v1, -1);
    EXPECT_EQ(std::tuple(v2, t1, t2), std::tuple(7.0, QString("x"), QString("x")));
    App().ExecuteDirect("UPDATE nartobj SET paritate = 0.1 WHERE codobiect = 1001");
    EXPECT_TRUE(GetInfoParitati(1001, v1, v2, t1, t2));
    EXPECT_DOUBLE_EQ(v1, 0.1);
    EXPECT_EQ(t1, "buc");
    EXPECT_EQ(t2, "CIOCOLATA NEAGRA 100G");
    App().ExecuteDirect("UPDATE nartobj SET paritate = NULL WHERE codobiect = 1001");
}

TEST_F(SettersTest, LaunchedRestTakesAtMostOneDecimal) {
    App().ExecuteDirect("INSERT INTO comanda (codcomanda, tipdoc) VALUES (401, 18); "
                        "INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (4011, 401, 1001)");
    StartTrace();
    ActualizeazaRestLansat(4011, 1001, 2.34, false);
    EXPECT_TRUE(TraceLines().join("\n").contains(
        "UPDATE COMANDA1 SET   RESTLANSAT = RESTLANSAT + 2.3 WHERE   CODCOMANDA1 = 4011 AND CODOBIECT = 1001"));
    ActualizeazaRestLansat(4011, 1001, -1, true);
    EXPECT_EQ(Value(App(), "SELECT restlansat FROM comanda1 WHERE codcomanda1 = 4011"), "1.3000");
}

using LookupsTest = SessionFixture;

TEST_F(LookupsTest, NamesAndDetails) {
    EXPECT_EQ(GetDenObiectExt(1003), "ZAHAR 1KG (DUP)");
    EXPECT_EQ(GetDenSubunit(3), "FIRMA DEMO SRL FILIALA IASI");
    EXPECT_EQ(GetDenLocatie(2), "RAFT B2");
    EXPECT_EQ(GetDenLocatie(9), "");
    EXPECT_EQ(GetDenUtilaj(0), "");
    App().ExecuteDirect("INSERT INTO utilaje VALUES (1, 1001, 'M1', 'S1')");
    EXPECT_EQ(GetDenUtilaj(1), "CIOCOLATA NEAGRA 100G;M1;S1");
    EXPECT_DOUBLE_EQ(GetKmAgenda(20), 12.5);
    EXPECT_EQ(GetKmAgenda(999), 0);
    EXPECT_EQ(GetPersGestiune(2), 2);
    EXPECT_EQ(GetPersGestiune(99), 0);
    App().ExecuteDirect("INSERT INTO qormadmin.utilizator (codutilizator, username, nume) VALUES "
                        "(901, 'ionel', 'Ionel Popescu') ON CONFLICT DO NOTHING");
    EXPECT_EQ(GetNumeUtilizator(901), "Ionel Popescu");
}

TEST_F(LookupsTest, NamesFromTheConstantsObjectsTables) {
    EXPECT_EQ(GetDenGest(2), "MAGAZIN CLUJ");
    StartTrace();
    EXPECT_EQ(GetDenGest(77), "");  // not in the table: no query
    EXPECT_TRUE(TraceLines().isEmpty());
    EXPECT_EQ(GetDenIoArt(3), "Materii prime 301");
    EXPECT_EQ(GetDenIoArt(0), "");
}

TEST_F(LookupsTest, WarehousesOfTheSessionsRetailPost) {
    EXPECT_TRUE(GestApartinePostRetail(1));  // no retail post
    CodPostRetailSesiune = 5;
    EXPECT_TRUE(GestApartinePostRetail(2));
    EXPECT_FALSE(GestApartinePostRetail(1));
    EXPECT_TRUE(GestApartinePostRetail(77));  // unknown to the constants object
    CodPostRetailSesiune = 0;
}

TEST_F(LookupsTest, AnUnknownSubUnitSendsTheSessionBackToTheHeadOffice) {
    App().VS.g_Subunitate = 3;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(GetDenSubunit(77), "Sediu Central");
    EXPECT_EQ(App().VS.g_Subunitate, 2);
    EXPECT_EQ(Value(App(), "SELECT pkg_globals_getsubunitate(NULL)"), "2");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text,
              "Nu exista subunitatea cu codul 77 setez pe server subunitatea Sediu Central");
}

TEST_F(LookupsTest, BankAccountData) {
    DateContBancar d;
    EXPECT_FALSE(GetDateContBancar(0, d));
    EXPECT_EQ(d.SimbolBanca, "???");
    App().ExecuteDirect("UPDATE nbank SET simbol = 'BDEM' WHERE codbank = 1");
    EXPECT_TRUE(GetDateContBancar(1, d));
    EXPECT_EQ(d.NrCont, "RO49AAAA1B31007593840000");
    EXPECT_EQ(d.DenumireBanca, "BANCA DEMO");
    EXPECT_EQ(d.SimbolBanca, "BDEM");
    EXPECT_EQ(d.SimbolMoneda, "lei");
    EXPECT_EQ(d.CodSwift, "BDEMROBU");
    EXPECT_FALSE(GetDateContBancar(99, d));
    EXPECT_EQ(d.DenumireBanca, "???");
}

TEST_F(LookupsTest, DefaultLocationOfTheObjectUnlessItBelongsToAnotherWarehouse) {
    App().ExecuteDirect(
        "INSERT INTO nlocatii VALUES (3, 'RAFT M', 'M', 2); "
        "INSERT INTO nartimplicite (codarticol, codsubunit, locatieimplicita) VALUES (2, 2, 1) "
        "ON CONFLICT (codarticol, codsubunit) DO UPDATE SET locatieimplicita = 1; "
        "INSERT INTO nartobjimp (codobiect, codsubunit, locatieimplicita) VALUES (1003, 2, 3)");
    EXPECT_EQ(GetLocatieImplicita(1003, 2, 2), 3);  // the object's own
    EXPECT_EQ(GetLocatieImplicita(1003, 1, 2), 1);  // its location is of warehouse 2: the item's
    EXPECT_EQ(GetLocatieImplicita(1004, 1, 2), 0);
}

TEST_F(LookupsTest, ClientDataOfThePartnerElseOfItsClass) {
    App().ExecuteDirect("INSERT INTO nartcli VALUES (1, 1001, NULL, 1, 'K1', 'din clasa'), "
                        "(2, 1002, 202, NULL, 'P1', 'al partenerului')");
    db::TQormDBSQLTable q;
    EXPECT_TRUE(GetRecordArtClient(1001, 202, q));
    EXPECT_EQ(q.FieldByName("DENUMIRE").AsString(), "din clasa");
    EXPECT_TRUE(GetRecordArtClient(1002, 202, q));
    EXPECT_EQ(q.FieldByName("DENUMIRE").AsString(), "al partenerului");
    EXPECT_FALSE(GetRecordArtClientClasa(1002, 1, q, true));
    EXPECT_FALSE(GetRecordArtClient(1003, 202, q));
}

TEST_F(LookupsTest, ClassesDaysAndPromotions) {
    App().ExecuteDirect(
        "UPDATE nclasea SET codparinte = 1 WHERE codclasea = 2; "
        "INSERT INTO zineluc1 VALUES ('2024-12-25'); "
        "INSERT INTO promo (codpromo, tippromotie, datastart, dataend, subunitatea) VALUES "
        "(901, 2, current_date - 1, current_date + 1, 2); "
        "INSERT INTO promo1 (codpromo1, codpromo, codobiect, procdisc) VALUES (9011, 901, 1004, 5)");
    EXPECT_TRUE(IsSubclasOf(2, 1));
    EXPECT_TRUE(IsSubclasOf(1, 1));
    EXPECT_FALSE(IsSubclasOf(1, 2));
    EXPECT_TRUE(EsteZiNelucratoare(QDate(2024, 12, 25)));
    EXPECT_FALSE(EsteZiNelucratoare(QDate(2024, 12, 27)));
    double discount = 0;
    EXPECT_TRUE(ArticolPromotional(1004, discount));
    EXPECT_EQ(discount, -5);
    App().ExecuteDirect("UPDATE promo1 SET procdisc = -5 WHERE codpromo1 = 9011");
    EXPECT_TRUE(ArticolPromotionalRetail(1004, 3, discount));
    EXPECT_EQ(discount, -5);
    EXPECT_FALSE(ArticolPromotional(1003, discount));
    EXPECT_EQ(discount, 0);
}

TEST_F(LookupsTest, ItemsThatOrderGenerationBuysByAccount) {
    App().ExecuteDirect(
        "SELECT qo_fill_month_tables(); "
        "INSERT INTO nartimplicite (codarticol, codsubunit, contimplicit) VALUES (3, 2, 3) "
        "ON CONFLICT (codarticol, codsubunit) DO UPDATE SET contimplicit = 3; "
        "INSERT INTO categconst (codcateg, denumire) VALUES (901, 'TEST') ON CONFLICT DO NOTHING; "
        "INSERT INTO const1 (codconst1, codcateg, simbol) VALUES (9001, 901, 'GenCmdFConturi'); "
        "INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart) VALUES (9001, 9001, 2023, 1); "
        "INSERT INTO constval (codconstluna, valoare) VALUES (9001, ' 301 ')");
    EXPECT_TRUE(EsteGenCmdFConturi(1004));
    EXPECT_FALSE(EsteGenCmdFConturi(1001));
}

}  // namespace
}  // namespace qox::tools::test
