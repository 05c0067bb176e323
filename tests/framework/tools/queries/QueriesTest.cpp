// One-query helpers and package wrappers on the demo company.
#include "Vederi.h"
#include "framework/tools/queries/AccountCategories.h"
#include "framework/tools/queries/ItemQueries.h"
#include "framework/tools/queries/LineChecks.h"
#include "framework/tools/queries/PackageWrappers.h"
#include "framework/tools/queries/ServiciiVecine.h"
#include "platform/rtl/Exceptions.h"

using namespace qox;

TEST(LineChecks, IntervalsOverlapWhateverTheOrder) {
    struct Case {
        int a, b, c, d;
        bool overlap;
    };
    const Case cases[] = {{1, 5, 5, 9, true},  {1, 5, 6, 9, false}, {5, 1, 9, 3, true},
                          {3, 3, 3, 3, true},  {9, 6, 1, 5, false}, {1, 10, 4, 5, true}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::IntervaleSeSuprapun(c.a, c.b, c.c, c.d), c.overlap)
            << c.a << c.b << c.c << c.d;
}

class Queries : public tools::test::ToolsFixture {};

TEST_F(Queries, AccountCategoriesFollowTheServer) {
    tools::test::Sql(App(), "INSERT INTO categcont (codcont, categorie) VALUES (2131, 'MIFIX'), "
                  "(2131, 'MFSAFT'), (303, 'OBINV'), (354, 'CUSTODIE')");
    EXPECT_TRUE(tools::EsteMifix(2131));
    EXPECT_TRUE(tools::EsteMFSaft(2131));
    EXPECT_FALSE(tools::EsteMifixLeasing(2131));
    EXPECT_TRUE(tools::EsteObInv(303));
    EXPECT_TRUE(tools::EsteCustodie(354));
    EXPECT_FALSE(tools::EsteMifix(371));
    qint64 hook = -1;
    tools::SetUMPrincipalaHook([&](qint64 v) { hook = v; });
    tools::SetUMPrincipala(10);
    EXPECT_EQ(hook, 10);
    EXPECT_EQ(Value(App(), "SELECT qo_pkg_get('PKG_SELECTARTICOLE.UMPRINCIPALA')"), "10");
    tools::SetUMPrincipalaHook({});
    tools::SetUMPrincipala(20);  // works without the module
}

TEST_F(Queries, UnitsAndThePartnersUnit) {
    tools::test::Sql(App(), "UPDATE num SET coef = 0.5 WHERE codum = 2");
    int tip = -1;
    double coef = -1;
    tools::GetTipUMCoef(2, tip, coef);
    EXPECT_EQ(tip, 1);
    EXPECT_EQ(coef, 0.5);
    EXPECT_EQ(tools::GetCodUM1Principala(1), 10);
    EXPECT_EQ(tools::GetUMSecDupaDen(1, "BAX"), 11);
    EXPECT_EQ(tools::GetUMSecDupaDen(0, "BAX"), 0);

    // The partner's own unit, else the unit of its class, else none.
    tools::test::Sql(App(), "INSERT INTO nartcli (codnartcli, codobiect, codpart, codclasep, umsec, "
                  "umcorelat) VALUES (1, 1001, 202, NULL, 11, 0), (2, 1001, NULL, 2, 12, 11)");
    qint64 um = -1, corel = -1;
    tools::GetUMSecClient(1001, 202, um, corel);
    EXPECT_EQ(um, 11);
    EXPECT_EQ(corel, 11) << "a related unit of 0 takes the unit";
    tools::GetUMSecClient(1001, 203, um, corel);
    EXPECT_EQ(um, 12);
    EXPECT_EQ(corel, 11);
    tools::GetUMSecClient(1002, 203, um, corel);
    EXPECT_EQ(um + corel, 0);
    tools::GetUMSecClasaClient(1001, 2, um, corel);
    EXPECT_EQ(um, 12);

    QString den;
    double paritate = 0;
    tools::GetInfoUMSec(11, den, paritate);
    EXPECT_EQ(den, "bax");
    EXPECT_EQ(paritate, 12);
    EXPECT_EQ(tools::GetCodUMPrincipala(11), 1);
    EXPECT_EQ(tools::GetDenUMDinUM1(11), "buc");
    EXPECT_TRUE(tools::EsteUMPrincipala(10, den));
    EXPECT_FALSE(tools::EsteUMPrincipala(11, den));
    EXPECT_EQ(den, "bax");
}

TEST_F(Queries, ItemObjectsAttributesAndGroups) {
    EXPECT_TRUE(tools::ArticolAreMaiMulteObiecte(1));
    EXPECT_FALSE(tools::ArticolAreMaiMulteObiecte(2)) << "one object only";
    tools::test::Sql(App(), "INSERT INTO natrib1 (codvalatr, valoare, grupa) VALUES (1, 'ROSU', 'A'), "
                  "(2, 'MARE', 'B'), (3, 'MAT', 'C'); INSERT INTO natrobj (codnatrobj, codobiect, "
                  "codvalatr) VALUES (1, 1001, 1), (2, 1001, 2), (3, 1001, 3)");
    EXPECT_FALSE(tools::ObiectFaraValoriAtribute(1001));
    EXPECT_TRUE(tools::ObiectFaraValoriAtribute(1002));
    EXPECT_TRUE(tools::ObiectFaraAtribute(1002)) << "its sibling 1001 has values";
    EXPECT_FALSE(tools::ObiectFaraAtribute(1003)) << "no object of item 2 has values";
    EXPECT_EQ(tools::GetObiectGenericArticol(1001), 1002);
    SetConst("OrdineGrupePret", "A=1; B=3");
    EXPECT_EQ(tools::GetGrupaPretPrioritara(1001), "B");
    SetConst("OrdineGrupePret", "");
    EXPECT_EQ(tools::GetGrupaPretPrioritara(1001), "");
    EXPECT_TRUE(tools::LocatieInGestiune(1, 1));
    EXPECT_FALSE(tools::LocatieInGestiune(1, 2));
    EXPECT_EQ(tools::GetTipSerie(1001), 0);
}

TEST_F(Queries, ContractsReservationsAndPackages) {
    tools::test::Sql(App(), "INSERT INTO contract (codcontract, tipdoc, partener, datastart, datastop, activ) "
                  "VALUES (1, 27, 202, '2024-01-01', '2024-12-31', 0); INSERT INTO contract1 "
                  "(codcontract1, codcontract, codobiect) VALUES (1, 1, 1001)");
    EXPECT_TRUE(tools::ArticolInContract(27, 1001, 202, QDate(2024, 3, 15))) << "state not read";
    EXPECT_FALSE(tools::ArticolInContract(27, 1001, 202, QDate(2025, 1, 1)));
    EXPECT_FALSE(tools::ArticolInContract(10, 1001, 202, QDate(2024, 3, 15)));
    EXPECT_TRUE(tools::ExistaRezervariLinie(9011));
    EXPECT_FALSE(tools::ExistaRezervariLinie(9021));

    double v = 0;
    EXPECT_TRUE(tools::EvaluareExpresieSitFin("2--3*2", v));
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(tools::EvaluareExpresieSitFin("2; DROP TABLE npart", v));
    EXPECT_EQ(v, -1);
    EXPECT_THROW(tools::ObiectImplicatInTranzactii(qint64(1) << 40), Error);
    EXPECT_TRUE(tools::ObiectImplicatInTranzactii(1001));
    EXPECT_EQ(tools::BlocheazaDocumentText(21, 5), "");
    EXPECT_EQ(tools::BlocheazaDocumentText(19, 5),
              "BEGIN   UPDATE TMP_IESIRI SET BLOCAT = 1 WHERE CODIES = 5 AND TIPDOC = 19;  UPDATE "
              "IESIRI SET BLOCAT = 1 WHERE CODIES = 5 AND TIPDOC = 19;  COMMIT;END;");
    EXPECT_EQ(tools::GetNextIdSediu().toInt(),
              Count(App(), "SELECT max(codagenda) FROM nagenda") + 1);
}

TEST_F(Queries, WeightedAveragePriceBySubunitConstant) {
    double valuta = -1;
    SetConst("TipPMP", "1");
    const double peFirma = tools::GetPMPObiect(0, {0, 0, 0}, 1001, 2, valuta);
    SetConst("TipPMP", "2");
    const double peSubunitate = tools::GetPMPObiect(1, {1, 2, 3}, 1001, 3, valuta);
    // The whole company's lots against the lots of sub-unit 3 alone (Iasi: price 11).
    EXPECT_NE(peFirma, 0);
    EXPECT_EQ(peSubunitate, 11);
}
