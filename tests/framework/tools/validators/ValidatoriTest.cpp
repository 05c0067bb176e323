// Validators of picked records, on views of the demo company whose choose event is raised as
// the search form raises it. Work month 03.2024 (month index 24291).
#include "Vederi.h"
#include "framework/tools/validators/Validatori.h"
#include "platform/data/MemTable.h"

using namespace qox;
using tools::test::InterfataScriptata;

class Validatori : public tools::test::ToolsFixture {};

TEST_F(Validatori, AccountsByTheirMonthRules) {
    InterfataScriptata ui;
    // CodCont, Simbol, Activ, Copil, CopiiActivi, Echivalat, AnLunaInactiv.
    auto view = tools::test::Vedere(App(), R"(SELECT * FROM (VALUES
        (0, '', 0, 0, 0, 0, 0), (1, '4111', 1, 0, 0, 0, 0), (2, '401', 0, 0, 0, 0, 0),
        (3, '371', 1, 2, 24291, 0, 0), (4, '372', 1, 2, 24292, 0, 0), (5, '607', 1, 0, 0, 24280, 0),
        (6, '6021', 1, 0, 0, 0, 24288), (7, '6022', 1, 0, 0, 0, 24300))
        AS t(codcont, simbol, activ, copil, copiiactivi, echivalat, anlunainactiv))");
    tools::TValidareCont v(view.get());
    struct Case {
        qint64 cod;
        bool accepted;
        QString message;
    };
    const Case cases[] = {
        {0, true, ""},
        {1, true, ""},
        {2, false, "Acest cont nu este valabil in aceasta luna !"},
        {3, false, "Aceasta alegere nu este permisa ! \n Contul selectat ARE ANALITICE"},
        {4, true, ""},  // its analytics count only from the next month
        {5, false, "Contul selectat a fost echivalat cu alte conturi"},
        {6, false, "Contul selectat a fost setat ca inactiv incepand cu \nDec 2023"},
        {7, true, ""},
    };
    for (const Case& c : cases) {
        const int before = int(ui->Messages().size());
        if (!c.message.isEmpty()) ui.Ok();
        EXPECT_EQ(tools::test::Alege(*view, c.cod), c.accepted) << c.cod;
        if (!c.message.isEmpty()) EXPECT_EQ(ui.Mesaje().value(before), c.message) << c.cod;
        if (c.accepted) EXPECT_EQ(v.CodCont, c.cod);
    }
    v.AllowSelectSintetic = true;
    EXPECT_TRUE(tools::test::Alege(*view, 3));
    EXPECT_EQ(v.Simbol, "371");
    int suplimentar = 0;
    v.ValidareSuplimentara = [&](data::DataSet&, bool& can) {
        ++suplimentar;
        can = false;
    };
    EXPECT_FALSE(tools::test::Alege(*view, 0)) << "the extra check runs for an empty choice too";
    EXPECT_EQ(suplimentar, 1);
    EXPECT_EQ(v.CodCont, 3) << "a refused choice keeps the last accepted one";
}

TEST_F(Validatori, PartnersBlockedStrategicAndWithoutMonthRecords) {
    InterfataScriptata ui;
    tools::test::Sql(App(), "UPDATE npart SET blocat = 1, infoblocat = 'datorii' WHERE codpart = 202");
    auto view = tools::test::Vedere(
        App(), "SELECT codpart, den_part, blocat, infoblocat, blocatfurn, strategic, codclasa, "
               "gdpr FROM npart ORDER BY codpart");
    tools::TValidarePartener v(view.get());
    int dupa = 0;
    v.AfterPartSelected = [&](data::DataSet&) { ++dupa; };
    // 202 is blocked but may be chosen: the notice with its note, then the checks go on.
    ui.Ok();
    EXPECT_TRUE(tools::test::Alege(*view, 202));
    EXPECT_EQ(ui.Mesaje().value(0), "Acest partener figureaza ca \"BLOCAT\" !\n\ndatorii");
    ASSERT_NE(v.DecrContPart(), nullptr);
    EXPECT_FALSE(v.DecrContPart()->IsEmpty());
    EXPECT_EQ(dupa, 1);
    v.CanChooseBlocked = false;
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*view, 202));
    // 201 has no month record at all: two notices, still accepted.
    ui.Ok(2);
    EXPECT_TRUE(tools::test::Alege(*view, 201));
    EXPECT_EQ(ui.Mesaje().mid(2),
              QStringList({"Acest partener nu are detaliu la nivelul lunii de lucru !",
                           "Acest partener nu are caracterizare contabila la nivelul lunii de "
                           "lucru !"}));
    v.BlocajFurn = true;
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*view, 201));
    EXPECT_EQ(ui.Mesaje().last(), "Acest partener figureaza ca furnizor blocat !");
}

TEST_F(Validatori, WarehousesSubunitsAndPersons) {
    InterfataScriptata ui;
    auto gest = tools::test::Vedere(App(), "SELECT codgest, den_gest FROM ngest ORDER BY codgest");
    tools::TValidareGestiune vg(gest.get());
    EXPECT_TRUE(tools::test::Alege(*gest, 1));
    tools::test::Sql(App(), "INSERT INTO tmp_gestdedicate (codgest) VALUES (2)");
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*gest, 1));
    EXPECT_EQ(ui.Mesaje().value(0), "Acces interzis la aceasta gestiune !");
    vg.BeforeGestSelected = [](data::DataSet&, bool& can) { can = false; };
    EXPECT_FALSE(tools::test::Alege(*gest, 1));
    EXPECT_EQ(ui->Messages().size(), 1u) << "a refusal before the check shows nothing";

    auto sub = tools::test::Vedere(App(), "SELECT codsubunit FROM nsubunit ORDER BY 1");
    tools::TValidareSubunit vs(sub.get());
    EXPECT_TRUE(tools::test::Alege(*sub, 2));
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*sub, 3));

    auto pers = tools::test::Vedere(App(), "SELECT codpers, 0 AS activ FROM npers ORDER BY 1");
    tools::TValidarePers vp(pers.get());
    EXPECT_TRUE(tools::test::Alege(*pers, 1));
    EXPECT_EQ(vp.CodIoPers1, 1);
    vp.BlocareInactivi = true;
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*pers, 1));
    EXPECT_EQ(ui.Mesaje().last(), "Aceasta persoana figureaza ca inactiva");
    ui.Ok();
    EXPECT_FALSE(tools::test::Alege(*pers, 2));
}

TEST_F(Validatori, PartnersChosenClassByClass) {
    InterfataScriptata ui;
    SetConst("PartPeClase", "1");
    auto view = tools::test::Vedere(App(), "SELECT codpart FROM npart ORDER BY 1");
    tools::TValidarePartener v(view.get());
    ASSERT_TRUE(v.PeClase());
    ui->AnswerChoice(1);  // the classes are listed by name: CLIENTI, CLIENTI VIP
    v.BeforeShowSearch();
    EXPECT_EQ(v.ClasaCurenta(), 2);
    EXPECT_EQ(Value(App(), "SELECT qo_pkg_get('PKG_NOMPART.CLASAPART')"), "2");
    EXPECT_EQ(ui->Choices().at(0).caption, "Clase de parteneri");
}
