// Document, price and account checks and the account pickers on the demo company.
#include "ToolsFixture.h"
#include "framework/session/SessionTools.h"
#include "framework/tools/DocumentChecks.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"

namespace qox::tools::test {
namespace {

class Checks : public ToolsUiFixture {
protected:
    void SetUp() override {
        ToolsUiFixture::SetUp();
        tools_ = session::SessionTools();
    }
    void TearDown() override {
        session::SessionTools() = tools_;
        AprobarePersoanaPrivilegiata() = {};
        ToolsUiFixture::TearDown();
    }
    session::TSessionTools tools_;
};

// ---- the minimum price of item object 1001 (10 lei) ----

using MinimumPrice = Checks;

TEST_F(MinimumPrice, EqualAfterRoundingToFourDecimalsIsAccepted) {
    SetConst("BlocajPretMinim", "1");
    qint64 persoana = 0;
    VerificaPretMinim("IESIRI1", 1001, 9.99995, persoana, false);
    EXPECT_TRUE(ui_->Messages().empty());
    VerificaPretMinim("IESIRI1", 1002, 0.01, persoana, false);  // no minimum price
    VerificaPretMinim("IESIRI1", 999, 0.01, persoana, false);   // no such object
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(MinimumPrice, LevelTwoTakesTheUsersConstant) {
    SetConst("BlocajPretMinim", "2");
    SetConst("BlocajPretMinimUtil", "0");
    qint64 persoana = 0;
    VerificaPretMinim("IESIRI1", 1001, 5, persoana, false);
    EXPECT_TRUE(ui_->Messages().empty());
    SetConst("BlocajPretMinimUtil", "3");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaPretMinim("IESIRI1", 1001, 5, persoana, false), Abort);
    ASSERT_EQ(ui_->Messages().size(), 1u);
}

TEST_F(MinimumPrice, OtherLevelsAcceptSilently) {
    SetConst("BlocajPretMinim", "0");
    qint64 persoana = 0;
    VerificaPretMinim("IESIRI1", 1001, 5, persoana, false);
    SetConst("BlocajPretMinim", "4");
    VerificaPretMinim("IESIRI1", 1001, 5, persoana, false);
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(MinimumPrice, AGivenApproverOrTheFlagSkipTheDialog) {
    SetConst("BlocajPretMinim", "1");
    bool intrebat = false;
    AprobarePersoanaPrivilegiata().ExistaPrivilegiati = [&](auto&&...) {
        intrebat = true;
        return true;
    };
    AprobarePersoanaPrivilegiata().Identifica = [] { return qint64(42); };
    qint64 persoana = 7;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    VerificaPretMinim("IESIRI1", 1001, 5, persoana, false);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    const ui::MessageRequest m = ui_->Messages()[0];
    EXPECT_EQ(m.caption, "Atentie");
    EXPECT_EQ(m.kind, ui::DialogKind::Error);
    EXPECT_TRUE(m.text.startsWith("Pret mai mic decat pretul minim din nomenclator la articolul"));
    EXPECT_TRUE(m.text.contains("CIOCOLATA NEAGRA 100G"));
    EXPECT_EQ(persoana, 7);
    persoana = 0;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    VerificaPretMinim("IESIRI1", 1001, 5, persoana, true);
    EXPECT_EQ(persoana, 0);
    EXPECT_FALSE(intrebat);
}

TEST_F(MinimumPrice, ThePrivilegedPersonApproves) {
    SetConst("BlocajPretMinim", "3");
    QString tabela, camp, denumire;
    double vechi = 0, nou = 0;
    AprobarePersoanaPrivilegiata().ExistaPrivilegiati = [&](const QString& t, const QString& c,
                                                            double v, double n, const QString& d) {
        tabela = t, camp = c, vechi = v, nou = n, denumire = d;
        return true;
    };
    qint64 identificat = 42;
    AprobarePersoanaPrivilegiata().Identifica = [&] { return identificat; };
    qint64 persoana = 0;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    VerificaPretMinim("IESIRI1", 1001, 8.5, persoana, false);
    EXPECT_EQ(persoana, 42);
    EXPECT_EQ(tabela, "IESIRI1");
    EXPECT_EQ(camp, "PRET");
    EXPECT_DOUBLE_EQ(vechi, 10);
    EXPECT_DOUBLE_EQ(nou, 8.5);
    EXPECT_EQ(denumire, "CIOCOLATA NEAGRA 100G");
    // Cancelled dialog: the code stays 0 and the operation stops.
    identificat = 0;
    persoana = 0;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaPretMinim("IESIRI1", 1001, 8.5, persoana, false), Abort);
    // Nobody may approve: stops before the dialog.
    AprobarePersoanaPrivilegiata().ExistaPrivilegiati = [](auto&&...) { return false; };
    identificat = 42;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaPretMinim("IESIRI1", 1001, 8.5, persoana, false), Abort);
    EXPECT_EQ(persoana, 0);
}

// ---- supplier document numbers, dates and server helpers ----

class Numbers : public Checks {
protected:
    void SetUp() override {
        Checks::SetUp();
        App().ExecuteDirect(
            "DELETE FROM intrari WHERE codintr BETWEEN 81 AND 84; "
            "INSERT INTO intrari (codintr, tipdoc, an, luna, codpart, prefixdoc, nrdoc, datadoc) "
            "VALUES (81, 5, 2024, 3, 201, 'AB', '120', '2024-03-05'), "
            "(82, 5, 2024, 3, 201, NULL, '0', '2024-03-06'), "
            "(83, 5, 2024, 3, 201, NULL, '77', '2024-03-07')");
    }
    void TearDown() override {
        App().ExecuteDirect("DELETE FROM intrari WHERE codintr BETWEEN 81 AND 84");
        Checks::TearDown();
    }
};

TEST_F(Numbers, TheNumberWithItsSeriesOrWithoutIt) {
    SetConst("TipValidNrDoc", "0");
    EXPECT_FALSE(ValidNrDocIntrareNumar(0, "AB", "120", 201, 5));
    EXPECT_TRUE(ValidNrDocIntrareNumar(81, "AB", "120", 201, 5));  // the reception itself
    EXPECT_TRUE(ValidNrDocIntrareNumar(0, "CD", "120", 201, 5));
    EXPECT_TRUE(ValidNrDocIntrareNumar(0, "AB", "120", 202, 5));
    EXPECT_TRUE(ValidNrDocIntrareNumar(0, "AB", "120", 201, 6));
    EXPECT_FALSE(ValidNrDocIntrareNumar(0, "", "77", 201, 5));  // empty series on both sides
    SetConst("TipValidNrDoc", "2");  // without the series
    EXPECT_FALSE(ValidNrDocIntrareNumar(0, "CD", "120", 201, 5));
    EXPECT_TRUE(ValidNrDocIntrareNumar(0, "CD", "121", 201, 5));
}

TEST_F(Numbers, ANumberThatIsNotNumericIsAskedAsZero) {
    SetConst("TipValidNrDoc", "2");
    StartTrace();
    EXPECT_FALSE(ValidNrDocIntrareNumar(0, "", "12A", 201, 5));  // reception 82 has number 0
    EXPECT_TRUE(TraceLines().join("\n").contains("DOCUMENTE_CU_NUMARUL_EXT", Qt::CaseInsensitive));
    App().ExecuteDirect("DELETE FROM intrari WHERE codintr = 82");
    EXPECT_TRUE(ValidNrDocIntrareNumar(0, "", "12A", 201, 5));
}

TEST_F(Numbers, WithTheDateConstantNumberAndDateTogether) {
    SetConst("TipValidNrDoc", "0");
    SetConst("ValidNrDocDataDoc", "1");
    EXPECT_FALSE(ValidNrDocIntrare(0, "AB", "120", 201, 5, QDate(2024, 3, 5)));
    EXPECT_TRUE(ValidNrDocIntrare(0, "AB", "120", 201, 5, QDate(2024, 3, 6)));
    EXPECT_FALSE(ValidNrDocIntrare(0, "", "77", 201, 5, QDate(2024, 3, 7)));
    SetConst("TipValidNrDoc", "2");
    EXPECT_FALSE(ValidNrDocIntrare(0, "XY", "120", 201, 5, QDate(2024, 3, 5)));
    EXPECT_TRUE(ValidNrDocIntrare(0, "XY", "120", 201, 5, QDate(2024, 4, 5)));
    SetConst("ValidNrDocDataDoc", "0");  // the date no longer counts
    EXPECT_FALSE(ValidNrDocIntrare(0, "XY", "120", 201, 5, QDate(2024, 4, 5)));
}

TEST_F(Numbers, DatesOfTheWorkMonth) {
    EXPECT_TRUE(DataInLunaDeLucru(QDate(2024, 3, 1)));
    EXPECT_TRUE(DataInLunaDeLucru(QDate(2024, 3, 31)));
    EXPECT_FALSE(DataInLunaDeLucru(QDate(2024, 4, 1)));
    EXPECT_FALSE(DataInLunaDeLucru(QDate(2023, 3, 15)));
}

TEST_F(Numbers, RestToPayOnlyForKindOneWithoutTheFlag) {
    App().ExecuteDirect(
        "DELETE FROM obligpif WHERE codobligpif IN (81, 82); DELETE FROM general WHERE "
        "codgeneral = 81; INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (81, 1, 8100); "
        "INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest) VALUES (81, 81, 100, 40.5), "
        "(82, 81, 50, 9.5)");
    EXPECT_DOUBLE_EQ(GetRestPlataDoc(1, 8100, 1, 0), 50);
    StartTrace();
    EXPECT_EQ(GetRestPlataDoc(1, 8100, 2, 0), 0);
    EXPECT_EQ(GetRestPlataDoc(1, 8100, 1, 1), 0);
    EXPECT_TRUE(TraceLines().isEmpty());
    App().ExecuteDirect("DELETE FROM obligpif WHERE codobligpif IN (81, 82); "
                        "DELETE FROM general WHERE codgeneral = 81");
}

TEST_F(Numbers, BalanceSpreadingAndThePrepaidShare) {
    EXPECT_EQ(RepartizareSoldInLuna(4428, 2024, 3), 1);  // 442801 from 01.2024
    EXPECT_EQ(RepartizareSoldInLuna(4428, 2023, 12), 0);
    EXPECT_EQ(RepartizareSoldInLuna(607, 2024, 3), 0);
    EXPECT_DOUBLE_EQ(GetCheltLuna(0, "", "", 2024, 3, 1200, 0, 0, 12, 0, 0), 100);
    // 31 days of 01.03 to 30.04 in March: 1220 * 31 / 61.
    EXPECT_DOUBLE_EQ(GetCheltLuna(1, "01.03.2024", "30.04.2024", 2024, 3, 1220, 0, 0, 0, 0, 0), 620);
    auto other = ConnectAs(2);
    EXPECT_DOUBLE_EQ(GetCheltLuna(1, "01.03.2024", "30.04.2024", 2024, 4, 1220, 0, 0, 0, 0, 0,
                                  other.get()),
                     600);
}

// ---- non-exigible VAT accounts: both rates keep it in 4428 ----

using Vat = Checks;

TEST_F(Vat, TheAnalyticOfEveryRateExistsInTheWorkMonth) {
    VerificaConturiTVANeexigibil("");
    VerificaConturiTVANeexigibil("01");
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(Vat, AnAnalyticMissingFromTheChart) {
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaConturiTVANeexigibil("02"), Abort);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].caption, "Eroare");
    EXPECT_EQ(ui_->Messages()[0].kind, ui::DialogKind::Error);
    EXPECT_TRUE(ui_->Messages()[0].text.startsWith("Nu exista in planul de conturi analiticul"));
    EXPECT_TRUE(ui_->Messages()[0].text.contains("442802"));
}

TEST_F(Vat, ARateWithoutItsAccount) {
    App().ExecuteDirect("UPDATE ntva1 SET codcontneex = 0 WHERE codntva1 = 2");
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaConturiTVANeexigibil("01"), Abort);
    App().ExecuteDirect("UPDATE ntva1 SET codcontneex = 4428 WHERE codntva1 = 2");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text,
              "La TVA-ul  TVA 9%  nu este precizat contul pentru TVA Neexigibil !!");
}

TEST_F(Vat, AnAnalyticWithoutCharacteristicsInTheMonth) {
    // The accounting module's chart answers an account that has no month row.
    session::SessionTools().GetSimbolContLuna = [](qint64 cod) { return QString::number(cod); };
    session::SessionTools().GetCodContFromSimbol = [](const QString& simbol) {
        return simbol == "442803" ? qint64(442803) : qint64(-1);
    };
    ui_->AnswerMessage(ui::ModalResult::Ok);
    EXPECT_THROW(VerificaConturiTVANeexigibil("03"), Abort);
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_TRUE(ui_->Messages()[0].text.startsWith(
        "Ai definit analitic pentru TVA neexigibil insa"));
    EXPECT_TRUE(ui_->Messages()[0].text.contains("442803"));
}

// ---- account pickers ----

class Pickers : public Checks {
protected:
    void SetUp() override {
        Checks::SetUp();
        session::SessionTools().GetSimbolContLuna = [](qint64 cod) {
            return QStringLiteral("S") + QString::number(cod);
        };
    }
};

TEST_F(Pickers, PartnerAccountsWithTheirSideAndTheSameAccountFlag) {
    // Partner 202 in 05.2023: positions 2 (4111), 3 and 10 (401).
    session::LuniSesiune().LunaLucru = {2023, 5};
    ui_->AnswerChoice(2);
    int coloana = -1;
    QString text;
    bool acelasi = false;
    EXPECT_TRUE(SelecteazaContPartener(202, 10, coloana, text, acelasi));
    ASSERT_EQ(ui_->Choices().size(), 1u);
    const ui::ChoiceRequest c = ui_->Choices()[0];
    EXPECT_EQ(c.options, QStringList({"S4111 (C) ", "S401 (D) ", "S401 (D) "}));
    EXPECT_EQ(c.offered, 2);  // position 10 after the left-out positions 4 to 9
    EXPECT_EQ(coloana, 10);
    EXPECT_EQ(text, "S401  ");
    EXPECT_TRUE(acelasi);
}

TEST_F(Pickers, PartnerWithoutTheSameAccountAndCancel) {
    // Partner 202 in 03.2024: position 2 alone.
    ui_->AnswerChoice(-1);
    int coloana = -1;
    QString text = "x";
    bool acelasi = true;
    EXPECT_FALSE(SelecteazaContPartener(202, 3, coloana, text, acelasi));
    EXPECT_EQ(coloana, 0);
    EXPECT_FALSE(acelasi);
    EXPECT_EQ(ui_->Choices()[0].options, QStringList({"S4113 (C) "}));
    EXPECT_EQ(ui_->Choices()[0].offered, 0);
    // A partner without accounting characteristics: false without a dialog.
    EXPECT_FALSE(SelecteazaContPartener(999, 3, coloana, text, acelasi));
    EXPECT_EQ(ui_->Choices().size(), 1u);
}

TEST_F(Pickers, PersonAccountsAreSymbolsAlone) {
    ui_->AnswerChoice(1);
    int coloana = 0;
    QString text;
    EXPECT_TRUE(SelecteazaContPersoana(1, 3, coloana, text));
    EXPECT_EQ(ui_->Choices()[0].options, QStringList({"S421", "S425"}));
    EXPECT_EQ(ui_->Choices()[0].offered, 1);
    EXPECT_EQ(coloana, 3);
    EXPECT_EQ(text, "S425");
    EXPECT_FALSE(SelecteazaContPersoana(999, 3, coloana, text));
}

TEST_F(Pickers, CreditAndDebitPositions) {
    QList<int> credit;
    for (int i = 2; i <= 59; ++i)
        if (EstePozitieCredit(i)) credit << i;
    QList<int> asteptat{2, 6, 8, 9, 15, 16, 17, 19, 21, 22, 25, 26, 27, 28, 29};
    for (int i = 35; i <= 59; ++i) asteptat << i;
    EXPECT_EQ(credit, asteptat);
}

}  // namespace
}  // namespace qox::tools::test
