// The steps of a company's opening on the demo company: the document templates, the names of
// the payment kinds, the structure-version check and the rebuild of the list jobs' fields.
#include "Vederi.h"
#include "framework/session/TabeleComune.h"
#include "framework/tools/validators/DeschidereFirma.h"
#include "platform/ui/Dialogs.h"

using namespace qox;
using tools::test::InterfataScriptata;

class DeschidereFirma : public tools::test::ToolsFixture {
protected:
    void TearDown() override {
        session::SetTexteMacheta({});
        tools::SetSalvareCampuriJob({});
        tools::test::Sql(App(), R"(
            UPDATE qo_firmaversion SET versiune = 26.112, jobok = 1;
            DELETE FROM jobliste WHERE codjob IN (9001, 9002);
            DELETE FROM tipuriplati WHERE tipcasa IN (0, 1, 10);
            UPDATE jobliste SET tipjob = 0 WHERE codjob = 1;
        )");
        ToolsFixture::TearDown();
    }
    void Versiune(const QString& v, int jobOk = 1) {
        App().ExecSQL("UPDATE qo_firmaversion SET versiune = " + v + ", jobok = " +
                      QString::number(jobOk));
    }
    int JobOk() { return Count(App(), "SELECT jobok FROM qo_firmaversion"); }
};

TEST_F(DeschidereFirma, TemplatesIntoTheWorkTable) {
    // The session layer's template texts: prefix, short name, long name.
    session::SetTexteMacheta([](int slot) -> QStringList {
        switch (slot) {
            case 0: return {"X", "nimic", "nimic"};
            case 19: return {"F", "Facturi", "Iesiri: Facturi fiscale"};
            case 27: return {"CcC", "Contr.clienti", "Contracte comerciale clienti!"};
            case 41: return {"NIR", "NIR", "Nota intrare receptie"};
            case 77: return {"COC", "Colet cust.", "Colet in custodie'); DELETE FROM nart; --"};
            case 119: return {"PNE", "Sal.neridicate", "Plata salarii neridicate"};
            default: return {};
        }
    });
    tools::FillTmpMachete();
    tools::FillTmpMachete();
    EXPECT_EQ(Count(App(), "SELECT count(*) FROM tmp_machete"), 120);
    EXPECT_EQ(Count(App(), "SELECT count(DISTINCT codmacheta) FROM tmp_machete WHERE codmacheta "
                           "BETWEEN 0 AND 119"),
              120);
    struct Case {
        int cod;
        const char* prefix;
        const char* numeExt;
    };
    const Case cases[] = {{0, "X", "nimic"},
                          {19, "F", "Iesiri: Facturi fiscale"},
                          {27, "CcC", "Contracte comerciale clienti!"},
                          {41, "NIR", "Nota intrare receptie"},
                          {77, "COC", "Colet in custodie'); DELETE FROM nart; --"},
                          {119, "PNE", "Plata salarii neridicate"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Value(App(), "SELECT prefix FROM tmp_machete WHERE codmacheta = " +
                                   QString::number(c.cod)),
                  c.prefix);
        EXPECT_EQ(Value(App(), "SELECT numeext FROM tmp_machete WHERE codmacheta = " +
                                   QString::number(c.cod)),
                  c.numeExt);
    }
    EXPECT_GT(Count(App(), "SELECT count(*) FROM nart"), 0);
    EXPECT_EQ(Value(App(), "SELECT numepresc FROM tmp_machete WHERE codmacheta = 19"), "Facturi");
    EXPECT_FALSE(App().InTransaction());
    EXPECT_EQ(tools::TextMacheta(7, "NP", "Prod. proprie", "Intrari: productia proprie"),
              " INSERT INTO TMP_MACHETE (CODMACHETA, PREFIX, NUMEPRESC, NUMEEXT)  VALUES ( 7, "
              "'NP','Prod. proprie','Intrari: productia proprie')");
}

TEST_F(DeschidereFirma, StructureVersionAgainstTheProgramsBuild) {
    InterfataScriptata ui;
    const QString atentie = "Atentie ! # Ultima verificare de structuri s-a facut cu versiunea  ";
    struct Case {
        const char* versiune;
        const char* build;
        bool ok;
        QString mesaj;
    };
    const Case cases[] = {
        {"26.112", "26.112/3 64bit", true, ""},  // no build in the database
        {"26.112", "", true, ""},
        {"26.11203", "26.112/3 64bit", true, ""},
        {"26.11205", "26.112/3 64bit", false, atentie + "26.112 /5"},
        {"26.11205", "26.112/x 64bit", true, ""},  // the program's build is no number
        {"26.111", "26.112/3 64bit", false, atentie + "26.111"},
        {"0", "26.112/3 64bit", false, "Firma pe care lucrezi nu are informatii privind versiunea"},
    };
    for (const Case& c : cases) {
        Versiune(c.versiune);
        tools::TEticheta e1, e2;
        e1.Visible = e2.Blinking = !c.ok;  // both are set either way
        const int before = int(ui->Messages().size());
        if (!c.ok) ui.Ok();
        EXPECT_EQ(tools::VerificaVersiuneFirma(&e1, &e2, c.build), c.ok) << c.versiune << c.build;
        EXPECT_EQ(ui.Mesaje().mid(before),
                  c.mesaj.isEmpty() ? QStringList() : QStringList{ui::ParseMessageText(c.mesaj).text})
            << c.versiune << c.build;
        EXPECT_EQ(e1.Visible, !c.ok);
        EXPECT_EQ(e1.Blinking, !c.ok);
        EXPECT_EQ(e2.Visible, !c.ok);
        EXPECT_EQ(e2.Blinking, !c.ok);
        EXPECT_DOUBLE_EQ(tools::VersiuneFirmaSesiune(), QString(c.versiune).toDouble());
    }
}

TEST_F(DeschidereFirma, JobFieldsRebuiltWhenTheDatabaseAsks) {
    // No list jobs (the demo's job becomes an alert): the database is told the fields are up
    // to date.
    App().ExecSQL("UPDATE jobliste SET tipjob = 1 WHERE codjob = 1");
    Versiune("26.112", 0);
    EXPECT_DOUBLE_EQ(tools::GetFirmaVersion(), 26.112);
    EXPECT_EQ(JobOk(), 1);

    tools::test::Sql(App(), R"(
        INSERT INTO jobliste (codjob, denumire, tipjob) VALUES (9001, 'Lista', 0), (9002, 'Alerta', 1);
        INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver) VALUES
            (9011, 9001, 120, 3), (9012, 9001, 121, 0), (9021, 9002, 122, 0);
    )");
    std::vector<std::tuple<int, int, qint64>> salvate;
    bool reconstruire = false;
    bool raspuns = true;
    tools::SetSalvareCampuriJob([&](int id, int ver, qint64 cod) {
        salvate.emplace_back(id, ver, cod);
        reconstruire = tools::ReconstruireCampuriJob();
        if (id == 121) throw std::runtime_error("lista");
        return raspuns;
    });
    Versiune("26.112", 0);
    tools::GetFirmaVersion();
    EXPECT_EQ(salvate, (std::vector<std::tuple<int, int, qint64>>{{120, 3, 9011}, {121, 0, 9012}}))
        << "list jobs only";
    EXPECT_TRUE(reconstruire);
    EXPECT_FALSE(tools::ReconstruireCampuriJob());
    EXPECT_EQ(JobOk(), 1) << "a list that throws is passed over";

    // A list that fails leaves the flag for the next opening; one job line alone.
    raspuns = false;
    salvate.clear();
    Versiune("26.112", 0);
    tools::ResetJobFields(9011);
    EXPECT_EQ(salvate, (std::vector<std::tuple<int, int, qint64>>{{120, 3, 9011}}));
    EXPECT_EQ(JobOk(), 0);
    // Without the list layer every list fails.
    tools::SetSalvareCampuriJob({});
    tools::ResetJobFields(0);
    EXPECT_EQ(JobOk(), 0);
}

TEST_F(DeschidereFirma, PaymentKindNamesOfTheCashRegisters) {
    tools::test::Sql(App(), R"(
        INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES
            (1, 1, 'CARD BANCAR'), (1, 20, 'DEPARTE'), (0, 2, 'IGNORAT'), (0, 4, 'TICHETE'),
            (0, 5, 'VOUCHER'), (10, 0, 'NUMERAR'), (10, 3, 'CARD');
    )");
    QStringList& unu = tools::TipuriPlatiCasa(1);
    const QStringList inainte = unu;
    ASSERT_GE(inainte.size(), 2);
    tools::RefreshTipuriPlati(1);
    QStringList asteptat = inainte;
    asteptat[1] = "CARD BANCAR";
    EXPECT_EQ(tools::TipuriPlatiCasa(1), asteptat) << "a payment kind beyond the list is ignored";

    tools::TipuriPlatiCasa(0) << "IN PLUS";
    tools::RefreshTipuriPlati(0);
    tools::RefreshTipuriPlati(0);
    EXPECT_EQ(tools::TipuriPlatiCasa(0),
              QStringList({"Cash", "CEC", "Card", "Bon Valoric", "TICHETE", "VOUCHER"}));

    const QString primul = tools::TipuriPlatiCasa(10).value(0);
    tools::RefreshTipuriPlati(10);
    tools::RefreshTipuriPlati(10);
    EXPECT_EQ(tools::TipuriPlatiCasa(10), QStringList({primul, "NUMERAR", "CARD"}));
}
