// The month tables, accounts and account nests of the constants object on the demo company's
// configuration of February 2024.
#include "SessionFixture.h"
#include "framework/session/KConst.h"
#include "platform/data/Field.h"

namespace qox::session::test {
namespace {

class ContaTest : public KConstFixture {
protected:
    void SetUp() override {
        KConstFixture::SetUp();
        app->ExecSQL("SELECT pkg_globals_setlunalucru(NULL, 2024, 2, 0)");
        app->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    }
    int Reads(const QString& table) {
        int n = 0;
        for (const QString& line : TraceLines())
            if (line.contains(table, Qt::CaseInsensitive)) ++n;
        return n;
    }
};

TEST_F(ContaTest, NestAccountsByKind) {
    EXPECT_EQ(k->ContForJurnal(800, 4112, 0, {}), 4112);           // the account itself
    EXPECT_EQ(k->ContForJurnal(300, 50, 2, {}), 302);              // item type: its account
    EXPECT_EQ(k->ContForJurnal(300, 50, 5, {}), 707);              // and its income account
    EXPECT_EQ(k->ContForJurnal(900, 1, 2, {}), 446);               // a tax
    EXPECT_EQ(k->ContForJurnal(700, 1, 3, {}), 482);               // a branch type
    EXPECT_EQ(k->ContForJurnal(200, 1, 0, {}), 1);                 // a VAT rate's column 0
    EXPECT_EQ(k->ContForJurnal(300, 999, 2, {}), 0);               // missing: 0, cached
    StartTrace();
    EXPECT_EQ(k->ContForJurnal(300, 999, 2, {}), 0);
    EXPECT_EQ(k->ContForJurnal(300, 50, 2, {}), 302);
    EXPECT_TRUE(TraceLines().filter("SELECT", Qt::CaseInsensitive).isEmpty());
}

TEST_F(ContaTest, AnalyticSuffixGivesTheAnalyticAccount) {
    EXPECT_EQ(k->ContForJurnal(800, 4112, 0, "01"), 411201);
    EXPECT_EQ(k->ContForJurnal(800, 4112, 0, "99"), 0);
}

TEST_F(ContaTest, UnknownKindShowsItsMessageAndAnswersZero) {
    for (int tipCont : {-100, 0, 1200}) {
        ui->AnswerMessage(ui::ModalResult::Ok);
        EXPECT_EQ(k->GetContForJurnal(tipCont, 1, 0, {}), 0) << tipCont;
    }
    ASSERT_EQ(ui->Messages().size(), 3u);
    EXPECT_EQ(ui->Messages()[0].text, "Tip descriere necunoscut");
    EXPECT_EQ(ui->Messages()[0].caption, "Traducere descriere");
}

TEST_F(ContaTest, SameCellInTwoMonthsIsReadOncePerMonth) {
    EXPECT_EQ(k->ContForJurnal(300, 50, 2, {}), 302);
    const int nests = k->GlobalNestColl.Count();
    app->VS.LunaLucru = 3;
    EXPECT_EQ(k->ContForJurnal(300, 50, 2, {}), 302);
    EXPECT_EQ(k->GlobalNestColl.Count(), nests + 1);
    k->UpdateGlobalNestColl(3);
    EXPECT_EQ(k->GlobalNestColl.Count(), 0);
}

TEST_F(ContaTest, SymbolsAndTypesOfAccounts) {
    EXPECT_EQ(k->SimbolCont(707), "707");
    EXPECT_EQ(k->TipCont(707), 1);
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(k->SimbolCont(123456), "???");
    EXPECT_EQ(k->SimbolCont(123456), "???");  // silent the second time
    ui->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_EQ(k->TipCont(123456), -1);        // the message at every call
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[0].text, "Nu gasesc contul 123456 !");
}

TEST_F(ContaTest, AccountPredicatesByTheListingConstants) {
    EXPECT_TRUE(k->EMifix(213101));  // an analytic of a listed account
    EXPECT_TRUE(k->EMifix(214));
    EXPECT_FALSE(k->EMifix(302));
    StartTrace();
    EXPECT_FALSE(k->EMifix(302));  // answered from the collection
    EXPECT_EQ(Reads("CONST1"), 0);
    EXPECT_TRUE(k->EMat(3021));
    EXPECT_TRUE(k->EProd(345));
    EXPECT_TRUE(k->EArtFataDisc(1003));
    EXPECT_FALSE(k->EArtFataDisc(1001));
}

TEST_F(ContaTest, IncomeExpenseAndOffBalanceAccounts) {
    EXPECT_TRUE(k->EVenit({}, 707));
    EXPECT_FALSE(k->EChelt({}, 707));
    EXPECT_TRUE(k->EChelt({}, 607));
    EXPECT_FALSE(k->EVenit({}, 607));
    EXPECT_TRUE(k->EClasa8("8035"));
    EXPECT_FALSE(k->EClasa8(""));  // tests "0"
}

TEST_F(ContaTest, ConsequencesOfAnItemType) {
    TValoriDest dest{};
    dest.TipIOArt = 50;
    dest.ValAdaos = 12.5;
    k->GetValDest(dest);
    EXPECT_EQ(dest.CIOArt, 302);
    EXPECT_TRUE(dest.CuDescarcare);
    EXPECT_FALSE(dest.CuAdaos);
    EXPECT_TRUE(dest.PUStandard);
    EXPECT_TRUE(dest.ContMaterial);
    EXPECT_FALSE(dest.ContImobilizari);
    EXPECT_EQ(dest.MG, 1);
    EXPECT_EQ(dest.TipTVANeex, 2);
    EXPECT_EQ(dest.SufixTVANeex.Text(), "X");
    EXPECT_EQ(dest.SimbolIO.Text(), "302");
    EXPECT_EQ(dest.ContVenit, 707);
    EXPECT_EQ(dest.ValAdaos, 0);  // the value fields are overwritten
    EXPECT_TRUE(k->IOCuDescarcare(50));
    EXPECT_EQ(k->GetContIOArt(50, "CONTVENIT"), 707);
    EXPECT_EQ(k->GetContIOArt(999, "CONTVENIT"), 0);
}

TEST_F(ContaTest, NestObjects) {
    TContNestObj nest("Cont client", k.get());
    nest.SetNest(2, 100, 1, 8, 4112, 0, {});
    EXPECT_FALSE(nest.Virgin);
    EXPECT_EQ(nest.Cont(), 4112);
    nest.SetCod(707);
    EXPECT_EQ(nest.Cont(), 707);
    nest.SetNest(2, 100, 1, 3, 50, 2, {});
    EXPECT_EQ(nest.Cont(), -1);
    nest.SetCod(51);
    EXPECT_EQ(nest.Cont(), -1);  // kind 3: the account does not follow the code
    nest.SetCod(50);
    nest.InitCont();
    EXPECT_EQ(nest.Cont(), 302);
    EXPECT_EQ(nest.CellNewIndex(5).Cont, 707);
    EXPECT_EQ(nest.AsSimbolCont(), "302");
    nest.SetNest(2, 100, 1, 12, 50, 2, {});
    nest.InitCont();  // kind 12: stays virgin, no error
    EXPECT_TRUE(nest.Virgin);
    EXPECT_THROW(nest.CellNewIndex(2), Error);
    nest.SetNestByConst(31);  // ArtFaraDiscMonetar's first value, 1002, as an account
    EXPECT_EQ(nest.Cont(), 1002);
    TTaxaObj tax("Accize", 3, k.get());
    tax.StopajLaSursa = true;
    tax.Init(1001, 1);
    EXPECT_TRUE(tax.StopajLaSursa);
    EXPECT_TRUE(tax.eAcciza());
    EXPECT_EQ(tax.Nest(3).Cont, 635);
}

TEST_F(ContaTest, MonthTablesAndBranchFields) {
    EXPECT_EQ(k->NTaxeLuna().RecordCount(), 2);
    EXPECT_EQ(k->GetCodIOFilial(1), 1);
    EXPECT_TRUE(k->Filiala_ISFirma(1));
    EXPECT_EQ(k->Filiala_PrelCantBCAR(1), 3);
    EXPECT_EQ(k->Filiala_Camp(1, "AUTOTAXARE"), 2);
    EXPECT_EQ(k->Filiala_Camp(42, "AUTOTAXARE"), 0);
    EXPECT_THROW(k->Filiala_Camp(1, "NUEXISTA"), std::exception);
    // The session's sub-unit decides the branch overrides of some constants.
    app->VS.g_Subunitate = 1;
    EXPECT_EQ(k->GetValIntConstObjX("AutoTaxare"), 2);
    EXPECT_EQ(k->GetValIntConstObjX("autotaxare", true), 0);  // other case: the constant
    EXPECT_EQ(k->GetValIntConstObjX("InversCantBCAR"), 1);
    EXPECT_EQ(k->GetValIntConstObjX("PrelCantUtilBCAR", true), 0);  // 3: the constant
    EXPECT_TRUE(k->ExistaConstrangeriTaxe());
    StartTrace();
    EXPECT_TRUE(k->ExistaConstrangeriTaxe());
    EXPECT_EQ(Reads("ntaxe"), 0);
}

TEST_F(ContaTest, PartnerTableFollowsThePreloadList) {
    EXPECT_EQ(k->NPartCaractLuna().RecordCount(), 0);  // empty list: no partner
    k->SetNPartArray("202, x,202");
    EXPECT_EQ(k->NPartCaractLuna().RecordCount(), 1);
    k->SetNPartArray("*");
    EXPECT_EQ(k->NPartCaractLuna().RecordCount(), 1);  // the one partner with a month row
}

TEST_F(ContaTest, ResetLunaTablesKeepsTablesWhoseFlagIsSet) {
    db::TQormDBSQLTable* taxe = &k->NTaxeLuna();
    k->NTAXE_FLG = true;
    k->SetNPartArray("*");
    k->ResetLunaTables();
    EXPECT_EQ(&k->NTaxeLuna(), taxe);
    EXPECT_EQ(k->NPartArray(), "");
}

TEST_F(ContaTest, AccountsTableFollowsTheMonthRecords) {
    db::TQormDBSQLTable& conturi = k->NContLuna();
    EXPECT_TRUE(conturi.FindKey({607}));
    EXPECT_EQ(conturi.FieldByName("CODCENTRU").AsLargeInt(), 5);
    EXPECT_TRUE(conturi.FindKey({345}));
    // Three values of one constant give three rows.
    db::TQormDBSQLTable& este = k->NEste();
    este.SetFilter("TIP=1");
    este.SetFiltered(true);
    EXPECT_EQ(este.RecordCount(), 2);
}

TEST_F(ContaTest, ExchangeRatesOfTheReportingCurrency) {
    EXPECT_EQ(k->GetCurs(45350), 1);  // SitValuta off
    Change("UPDATE constval SET valoare = '1' WHERE codconstluna = 24",
           "UPDATE constval SET valoare = '0' WHERE codconstluna = 24");
    k->ResetValues();
    EXPECT_TRUE(k->SitV);
    EXPECT_EQ(k->MonedaV, 2);
    EXPECT_EQ(SimbolMonedaSitV, "EUR");
    EXPECT_EQ(SimbolMonedaNationala, "lei");
    const double jan15 = 45306, feb15 = 45337;
    EXPECT_DOUBLE_EQ(k->GetCurs(jan15 - 5), 4.97);   // before the first: the earliest
    EXPECT_DOUBLE_EQ(k->GetCurs(jan15 + 3), 4.97);
    EXPECT_DOUBLE_EQ(k->GetCurs(feb15 + 30), 4.98);  // after the last: the last
}

// Freezing the accounting re-reads the accounting tables at every switch on, never at a
// switch off.
TEST_F(ContaTest, FreezingTheAccountingReReadsItsTables) {
    StartTrace();
    const auto reads = [] {
        return ui::TraceLog::Instance().Lines().filter("CODMONEDA = 0").size();
    };
    k->SetFreezeConta(true);
    k->SetFreezeConta(true);
    EXPECT_EQ(reads(), 2);
    EXPECT_TRUE(k->FreezeConta());
    k->SetFreezeConta(false);
    EXPECT_EQ(reads(), 2);
    EXPECT_FALSE(k->FreezeConta());
}

}  // namespace
}  // namespace qox::session::test
