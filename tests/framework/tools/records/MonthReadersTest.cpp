// Month record readers: the record valid in a month is the latest not after it; the choose
// checks of the accounting-type views refuse types without a record in the work month.
#include "Vederi.h"
#include "framework/tools/records/MonthReaders.h"
#include "platform/data/MemTable.h"

using namespace qox;
using tools::test::InterfataScriptata;

class MonthReaders : public tools::test::ToolsFixture {};

TEST_F(MonthReaders, ItemAccountingTypeByMonth) {
    tools::TIoArtLuna cititor;
    struct Case {
        int an, luna;
        bool gasit;
        int mg;
    };
    // Type 1 has rows from 01.2023 (MG 1) and from 06.2024 (MG 2).
    const Case cases[] = {{2022, 12, false, 0}, {2023, 1, true, 1}, {2024, 5, true, 1},
                          {2024, 6, true, 2},   {2025, 1, true, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(cititor.GetRecordIoArt(1, c.an, c.luna), c.gasit) << c.an << "." << c.luna;
        if (c.gasit) EXPECT_EQ(cititor.DataSetLuna().FieldByName("MG").AsInteger(), c.mg);
    }
    EXPECT_TRUE(cititor.GetRecordIoArt(0, 2000, 1));
}

TEST_F(MonthReaders, TemplateLinksAndTheChooseCheck) {
    InterfataScriptata ui;
    tools::TIoArtLuna direct;
    direct.TipDoc = 19;
    qint64 cod = 11;  // linked to template 19 without an equivalent
    EXPECT_TRUE(direct.CheckMachetaIsValida(cod));
    EXPECT_EQ(cod, 11);
    cod = 12;  // linked, with equivalent type 14
    EXPECT_TRUE(direct.CheckMachetaIsValida(cod));
    EXPECT_EQ(cod, 14);
    cod = 1;
    EXPECT_FALSE(direct.CheckMachetaIsValida(cod));

    auto view = tools::test::Vedere(
        App(), "SELECT i.codioart, i.den_ioart, CASE WHEN i.codioart IN (1, 11, 12) THEN 1 ELSE 0 "
               "END AS nrlinkuri FROM ioart i UNION ALL SELECT 99, 'FARA LUNA', 0 ORDER BY 1");
    tools::TIoArtLuna cititor(view.get());
    cititor.TipDoc = 19;
    int suplimentare = 0;
    cititor.ValidareSuplimentara = [&](tools::TIoArtLuna&, bool&) { ++suplimentare; };
    EXPECT_TRUE(tools::test::Alege(*view, 11));
    EXPECT_EQ(cititor.CodAles(), 11);
    EXPECT_TRUE(tools::test::Alege(*view, 2)) << "no links: no template check";
    ui.Ok(2);
    EXPECT_FALSE(tools::test::Alege(*view, 1)) << "linked to templates, but not to 19";
    EXPECT_FALSE(tools::test::Alege(*view, 99));
    EXPECT_EQ(ui.Mesaje(),
              QStringList({"Acest tip contabil nu poate fi folosit pe acest tip de document",
                           "Acest tip contabil nu are nici o descriere \nvalabila la nivelul "
                           "lunii de lucru !!"}));
    EXPECT_EQ(suplimentare, 3);
    SetConst("TipIOArtEchiv", "2");
    EXPECT_TRUE(tools::test::Alege(*view, 1));
    cititor.ValidareSuplimentara = [](tools::TIoArtLuna&, bool& can) { can = false; };
    EXPECT_FALSE(tools::test::Alege(*view, 11));
}

TEST_F(MonthReaders, PartnerBankAndPersonRecords) {
    InterfataScriptata ui;
    tools::TIoPartLuna part;
    EXPECT_FALSE(part.GetRecordIoPart(1, 2022, 12));
    EXPECT_TRUE(part.GetRecordIoPart(1, 2024, 1));
    EXPECT_TRUE(part.GetRecordIoPart(0, 1900, 1));
    EXPECT_TRUE(part.GetRecordIoPart(-3, 1900, 1));
    tools::TIoBankLuna bank;
    EXPECT_TRUE(bank.GetRecordIoBank(1, 2024, 3));
    EXPECT_FALSE(bank.GetRecordIoBank(1, 2022, 1));
    EXPECT_FALSE(bank.GetRecordIoBank(77, 2024, 3));

    auto view = tools::test::Vedere(App(), "SELECT 1 AS codiopers UNION ALL SELECT 5");
    tools::TIoPersLuna pers(view.get());
    EXPECT_TRUE(tools::test::Alege(*view, 1));
    pers.AnReferinta = 2022;  // a reference year, month 0: read for 2022 and month 0
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*view, 1));
    EXPECT_EQ(ui.Mesaje().value(0),
              "Acest tip contabil nu are nici o descriere \n valabila la nivelul lunii 2022_00");
}

TEST_F(MonthReaders, ItemVatAndTheMonthView) {
    tools::TTVaLuna tva;
    double proc = 0;
    EXPECT_TRUE(tva.GetProcTVA_Articol(1, 2024, 3, proc));
    EXPECT_EQ(proc, 19);
    EXPECT_TRUE(tva.GetProcTVA_Articol(2, 2024, 3, proc));
    EXPECT_EQ(proc, 9);
    EXPECT_FALSE(tva.GetProcTVA_Articol(1, 2022, 1, proc));
    EXPECT_EQ(proc, -1);
    EXPECT_TRUE(tva.GetRecordTVA_Articol(1, 2024, 3));
    EXPECT_FALSE(tva.GetRecordTVA_Articol(1, 2022, 1));

    tools::TIoArt1LunaView luna;
    auto& v = luna.View();
    ASSERT_TRUE(v.FindKey({qint64(1)}));
    EXPECT_EQ(v.Fields(19).AsInteger(), 1) << "position 19 is MG";
    EXPECT_EQ(v.Fields(19).FieldName().toUpper(), "MG");
    EXPECT_EQ(v.Fields(16).FieldName().toUpper(), "CUADAOS");
    EXPECT_EQ(v.Fields(2).FieldName().toUpper(), "CONTIOART");
    ASSERT_TRUE(v.FindKey({qint64(2)}));
    EXPECT_EQ(v.FieldByName("MG").AsInteger(), 5);
}
