// Partner, warehouse and item lookups on the demo company: the blocked partner and its message,
// the payment mode of the latest CRM record valid at a date, offers, VAT on collection by the
// sub-unit's month record, the age of stock, and the retail-post and alternative-code wrappers.
#include "Vederi.h"
#include "framework/db/VariabileSesiune.h"
#include "framework/tools/queries/Cautari.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

using namespace qox;

namespace {

class Cautari : public tools::test::ToolsFixture {};

}  // namespace

TEST_F(Cautari, PartenerBlocatCuMotivulSau) {
    tools::test::InterfataScriptata ui;
    ui.Ok();
    EXPECT_TRUE(tools::VerificaPartenerBlocat(204));
    ASSERT_EQ(ui.Mesaje().size(), 1);
    EXPECT_EQ(ui.Mesaje()[0], QStringLiteral("Acest partener figureaza ca \"BLOCAT\" !\n\nFacturi neachitate"));
    EXPECT_FALSE(tools::VerificaPartenerBlocat(205));  // BLOCAT 2: no message
    EXPECT_FALSE(tools::VerificaPartenerBlocat(999));
    EXPECT_EQ(ui.Mesaje().size(), 1);

    EXPECT_TRUE(tools::EsteBlocat("NPART", "CODPART", 204));
    EXPECT_FALSE(tools::EsteBlocat("NPART", "CODPART", 205));
    EXPECT_TRUE(tools::AreAnalitice("NPART", "CODPART", 204));
    EXPECT_FALSE(tools::AreAnalitice("NPART", "CODPART", 205));
    // Names written into the statement are plain identifiers.
    EXPECT_THROW(tools::EsteBlocat("NPART; DROP TABLE NPART", "CODPART", 204), Error);
    EXPECT_THROW(tools::AreAnalitice("NPART", "CODPART = 0 OR 1", 204), Error);

    EXPECT_DOUBLE_EQ(tools::GetProcCursTransf(204), 1.5);
    EXPECT_TRUE(tools::GetTipAnalizaPret(204));
    EXPECT_FALSE(tools::GetTipAnalizaPret(205));
    EXPECT_EQ(tools::GetSplitTVA(204), 1);
    EXPECT_EQ(tools::GetSplitTVA(205), 0);  // no number
}

TEST_F(Cautari, ModulDePlataAlUltimeiInregistrariValabile) {
    struct Case {
        qint64 part;
        QDate data;
        int modPlata;
    };
    const Case cases[] = {{204, {2023, 12, 31}, 0}, {204, {2024, 1, 1}, 2},
                          {204, {2024, 2, 29}, 2},  {204, {2024, 3, 1}, 3},
                          {204, {2024, 5, 31}, 3},  {204, {2025, 1, 1}, 4},
                          {205, {2024, 3, 1}, 0},   {0, {2024, 3, 1}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(tools::GetUltimulModPlata(c.part, c.data), c.modPlata) << c.part << " " << c.data.toString().toStdString();
}

TEST_F(Cautari, ArticolClasaOfertaSiAgent) {
    EXPECT_EQ(tools::GetDenClasaArticol(1010), QStringLiteral("MARFURI"));
    EXPECT_EQ(tools::GetDenClasaArticol(999999), QString());
    EXPECT_TRUE(tools::ExistaOfertaArticol({2024, 3, 15}, 1010));
    EXPECT_FALSE(tools::ExistaOfertaArticol({2024, 4, 1}, 1010));
    EXPECT_FALSE(tools::ExistaOfertaArticol({2024, 3, 15}, 1011));
    EXPECT_EQ(tools::GetAgentUserCurent(), 1);
    EXPECT_TRUE(tools::EsteGestiuneInSubunitate(1));
    EXPECT_FALSE(tools::EsteGestiuneInSubunitate(5));  // sub-unit 3
    EXPECT_FALSE(tools::EsteGestiuneInSubunitate(999));

    // Attribute exceptions count only with GenObInterdAtrib 1.
    SetConst("GenObInterdAtrib", "0");
    EXPECT_FALSE(tools::ExistaExceptieValAtr(10, 7));
    SetConst("GenObInterdAtrib", "1");
    EXPECT_TRUE(tools::ExistaExceptieValAtr(10, 7));
    EXPECT_FALSE(tools::ExistaExceptieValAtr(10, 8));
}

TEST_F(Cautari, TVALaIncasareDupaInregistrareaSubunitatii) {
    // Sub-unit 2's record from 2023 has TVALAINCASARE 0: the constant decides; then records of
    // 2 (yes) and 3 (no) from April 2024.
    tools::test::Sql(App(), "INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, "
                            "tvalaincasare) VALUES (254, 2, 2024, 4, 2), (255, 2, 2024, 6, 3)");
    struct Case {
        int an, luna;
        qint64 subunitate;
        const char* constanta;
        bool rezultat;
    };
    const Case cases[] = {{2024, 3, 2, "1", true},  {2024, 3, 2, "0", false},
                          {2024, 4, 2, "0", true},  {2024, 5, 1, "0", true},
                          {2024, 6, 2, "1", false}, {2022, 12, 2, "1", true}};
    const session::TAnLuna lucru = session::LuniSesiune().LunaLucru;
    const qint64 subunit = App().VS.g_Subunitate;
    for (const Case& c : cases) {
        SetConst("IsTVAIncasare", c.constanta);
        session::LuniSesiune().LunaLucru = {c.an, c.luna};
        App().VS.g_Subunitate = c.subunitate;
        EXPECT_EQ(tools::IsTVALaIncasare(), c.rezultat) << c.an << "." << c.luna << " " << c.subunitate;
    }
    session::LuniSesiune().LunaLucru = lucru;
    App().VS.g_Subunitate = subunit;
}

TEST_F(Cautari, VechimeaAchizitiei) {
    tools::test::InterfataScriptata ui;
    ui.Ok(2);
    SetConst("ZileAchizAllSubunit", "0");
    // Tea's oldest lot with stock in sub-unit 2 came on 10.01.2024.
    tools::VerificaVechimeAchizitie({2024, 3, 20}, 30, nullptr, 1011);
    ASSERT_EQ(ui.Mesaje().size(), 1);
    // The two leading backquotes keep the text from translation and are not shown.
    EXPECT_EQ(ui.Mesaje()[0], QStringLiteral("Exista receptii la acest articol mai vehi de 30 zile"));
    tools::VerificaVechimeAchizitie({2024, 3, 20}, 70, nullptr, 1011);  // 70 days: not older
    EXPECT_EQ(ui.Mesaje().size(), 1);
    // The data set's item replaces the argument; an item without stock says nothing.
    data::MemTable linie;
    linie.GetFieldDefs() = {{"CODOBIECT", data::FieldType::LargeInt}};
    linie.CreateDataSet();
    linie.AppendRecord({999999});
    tools::VerificaVechimeAchizitie({2024, 3, 20}, 1, &linie, 1011);
    EXPECT_EQ(ui.Mesaje().size(), 1);
}

TEST_F(Cautari, ModificariPentruPosturileRetailSiCoduriAlternative) {
    tools::MemoModifPretRetail(1010, 2);
    tools::MemoModifPromoRetail(7, 0);
    EXPECT_EQ(Value(App(), "SELECT string_agg(tip || ':' || cod || ':' || cod2, ',' ORDER BY codmemo) "
                           "FROM memomodifretail"),
              QStringLiteral("PRET:1010:2,PROMO:7:0"));
    tools::UpdateCodAlt(1010, "CAF3");
    tools::UpdateCodAlt(1010, "CAF3");
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM codextalt WHERE codobiect = 1010 AND codextern = 'CAF3'"), 1);
}
