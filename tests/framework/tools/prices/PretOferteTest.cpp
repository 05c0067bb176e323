// The price of a line from rental tariffs, offers and contracts on the demo company: the white
// chocolate (1002) for the partner 100, with offers, a contract and a tariff of the test's own.
#include "Vederi.h"
#include "framework/tools/prices/PretOferte.h"

using namespace qox;

namespace {

class PretOferte : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Sterge();
        tools::test::Sql(App(),
            "INSERT INTO oferta (codoferta, tipdoc, ofertat, datastart, dataend, partener, nrdoc, operat) VALUES "
            "  (2601, 51, 1, '2024-01-01', '2024-12-31', NULL, 'G1', 1),"
            "  (2602, 51, 1, '2024-01-01', '2024-12-31', 100, 'P1', 1),"
            "  (2603, 51, 1, '2024-01-01', '2024-12-31', 100, 'X1', 0);"  // not operated
            "INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, procdiscount, cantmin) VALUES "
            "  (2601, 2601, 1002, 20, 0, 0, 0), (2602, 2602, 1002, 18, 5, 2, 5), (2603, 2603, 1002, 1, 0, 0, 0);"
            "INSERT INTO contract (codcontract, tipdoc, partener, nrdoc, datastart, datastop, activ, subunitatea) "
            "  VALUES (2601, 10, 100, 'C7', '2024-01-01', '2024-12-31', 2, 2);"
            "INSERT INTO contract1 (codcontract1, codcontract, codobiect, pret, sumafixa, addim, procdisc) "
            "  VALUES (2601, 2601, 1002, 15, 0, 1, 3);"
            "INSERT INTO rac_catp (codrac_catp, obs, codpartener, datastart, datastop) "
            "  VALUES (2601, 'VARA', NULL, '2024-01-01', '2024-12-31');"
            "INSERT INTO rac_catp2 (codrac_catp2, codrac_catp) VALUES (2601, 2601);"
            "INSERT INTO rac_p (codrac_p, obs, tip, liniar, i2) VALUES (2601, 'ZILNIC', 0, 1, 31);"
            "INSERT INTO rac_catp1 (codrac_catp1, codrac_catp, codrac_p) VALUES (2601, 2601, 2601);"
            "INSERT INTO rac_p0 (codrac_p0, codrac_p, datastart) VALUES (2601, 2601, '2024-01-01'), "
            "  (2602, 2601, '2025-01-01');"
            "INSERT INTO rac_p1 (codrac_p1, codrac_p0, codgrupa, p1, p2, fix, garantie) VALUES "
            "  (2601, 2601, 1, 100, 69, 0, 500), (2602, 2602, 1, 200, 150, 0, 900);"
            "INSERT INTO nechiv (codobiect, codgrupa) VALUES (1002, 1);");
    }
    void TearDown() override {
        Sterge();
        ToolsFixture::TearDown();
    }
    void Sterge() {
        tools::test::Sql(App(),
            "DELETE FROM oferta1 WHERE codoferta BETWEEN 2601 AND 2699; DELETE FROM oferta WHERE codoferta "
            "BETWEEN 2601 AND 2699; DELETE FROM contract1 WHERE codcontract = 2601; DELETE FROM contract WHERE "
            "codcontract = 2601; DELETE FROM rac_p1; DELETE FROM rac_p0; DELETE FROM rac_catp1; "
            "DELETE FROM rac_catp2; DELETE FROM rac_p; DELETE FROM rac_catp; DELETE FROM nechiv");
    }
    double Pret(double cant, qint64 partener, tools::TControlPret* control, int tipDoc = 51, double durata = 0) {
        cantUM1 = 0;
        pretUnitar = garantie = 0;
        return tools::GetPretDinOferteContracte(cant, 1002, partener, 0, 0, QDateTime(QDate(2024, 3, 4), QTime(10, 0)),
                                                control, tipDoc, procDisc, adDim, obs, -1, 0, 0, durata, false,
                                                QDateTime(QDate(2024, 3, 4), QTime(10, 0)), cantUM1, pretUnitar,
                                                garantie, &oferta);
    }
    double procDisc = 9, adDim = 9, cantUM1 = 0, pretUnitar = 0, garantie = 9;
    QString obs = "x";
    tools::RecOferta oferta;
};

}  // namespace

TEST_F(PretOferte, FaraPartenerZero) {
    EXPECT_DOUBLE_EQ(Pret(10, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(procDisc, 0);
    EXPECT_DOUBLE_EQ(adDim, 0);
    EXPECT_DOUBLE_EQ(garantie, 0);
    EXPECT_TRUE(obs.isEmpty());
}

TEST_F(PretOferte, FaraDialogDupaCantitate) {
    // The walk from the last row in order (general offer, then the partner's offer) takes the
    // first whose minimum the quantity reaches. Contracts in state 2 take no part.
    EXPECT_DOUBLE_EQ(Pret(10, 100, nullptr), 18);
    EXPECT_DOUBLE_EQ(procDisc, 2);
    EXPECT_DOUBLE_EQ(adDim, 5);
    EXPECT_DOUBLE_EQ(Pret(2, 100, nullptr), 20);
}

TEST_F(PretOferte, DialogulCuContracteInStarea2) {
    tools::test::InterfataScriptata ui;
    tools::TControlPret control{18};
    // Contract rows come first, the offers are appended after them; the numbers in the format
    // settings of the session (decimal comma).
    ui->AnswerChoice(0);
    EXPECT_DOUBLE_EQ(Pret(10, 100, &control), 15);
    EXPECT_DOUBLE_EQ(procDisc, 3);
    EXPECT_DOUBLE_EQ(adDim, 1);
    EXPECT_EQ(control.Tag, -2601);
    EXPECT_EQ(oferta.CodLinie, -2601);
    ASSERT_EQ(ui->Choices().size(), 1u);
    EXPECT_EQ(ui->Choices()[0].caption, QStringLiteral("Alege pretul din oferte/contracte"));
    EXPECT_EQ(ui->Choices()[0].options,
              (QStringList{"Pret 15,00\\buc lei Contr.C7/(01.01.2024 - 31.12.2024)",
                           "Pret 20,00\\buc lei Of.STANDARD G1/(01.01.2024 - 31.12.2024) Cant.min: 0,00",
                           "Pret 18,00\\buc lei Of.P1/(01.01.2024 - 31.12.2024) Cant.min: 5,00"}));
    // Preselected: the last whose minimum the quantity reaches.
    EXPECT_EQ(ui->Choices()[0].offered, 2);
}

TEST_F(PretOferte, Tariful) {
    // Four days on the linear tariff of the version valid on the tariff date: 97 a day, the
    // deposit 500; a positive tariff price ends the search.
    EXPECT_DOUBLE_EQ(Pret(1, 100, nullptr, 50, 4), 97);
    EXPECT_DOUBLE_EQ(pretUnitar, 97);
    EXPECT_DOUBLE_EQ(cantUM1, 4);
    EXPECT_DOUBLE_EQ(garantie, 500);
    EXPECT_EQ(obs, QStringLiteral("ZILNIC din VARA"));
}
