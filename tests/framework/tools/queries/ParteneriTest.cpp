// Partner, address and obligation queries on the demo company.
#include "Vederi.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/queries/Parteneri.h"

using namespace qox;

namespace {

class Parteneri : public tools::test::ToolsFixture {};

}  // namespace

TEST_F(Parteneri, AdreseleUnuiPartener) {
    // Partner 204: 2580 an inactive delivery address, 2581 registered office and delivery (5),
    // 2582 an invoicing address of a contracts-only kind; partner 205 only an inactive one.
    tools::test::Sql(App(),
        "INSERT INTO ntipsedii (codtipsediu, denumire, contronly) VALUES (1, 'SEDIU', 0), (2, 'CONTRACT', 1); "
        "INSERT INTO nagenda (codagenda, codpart, tip, inactiv, sediusocial, codtipsediu) VALUES "
        "(2580, 204, 0, 1, 1, 1), (2581, 204, 0, 0, 5, 1), (2582, 204, 0, 0, 2, 2), "
        "(2583, 205, 0, 1, 1, 1)");
    EXPECT_EQ(tools::GetAgendaAdresaLivrare(204), 2581);
    EXPECT_EQ(tools::GetAgendaAdresaSediu(204), 2581);
    EXPECT_EQ(tools::GetAgendaAdresaLivrare(205), 0);
    EXPECT_TRUE(tools::ExistaAgenda(2582));
    EXPECT_FALSE(tools::ExistaAgenda(9999));
    EXPECT_TRUE(tools::AgendaContrOnly(2582));
    EXPECT_FALSE(tools::AgendaContrOnly(2581));
}

TEST_F(Parteneri, CodFiscalScadentaAvansuriSiBanca) {
    tools::test::Sql(App(),
        "INSERT INTO npartcodfisc (codpart, codfiscal, principal) VALUES (204, 'RO204', 1), (204, 'X204', 0); "
        "UPDATE npart SET modpromofactcom = 1, scadentav = 30 WHERE codpart = 204; "
        "INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, scadentav) VALUES "
        "(2580, 204, 2024, 2, 45), (2581, 204, 2024, 5, 60), (2582, 205, 2024, 6, 90); "
        "UPDATE npart SET scadentav = 15 WHERE codpart = 205; "
        "INSERT INTO obligpif (codobligpif, codpart, semnificatie, rest) VALUES "
        "(2580, 204, 410, 0.5), (2581, 204, 210, 0.5), (2582, 204, 310, 0.75), (2583, 204, 110, 0.5)");
    EXPECT_EQ(tools::GetCodFiscalPrincipalText(204), QStringLiteral("RO204"));
    EXPECT_EQ(tools::GetCodFiscalPrincipal(204),
              Value(App(), "SELECT codcodfisc FROM npartcodfisc WHERE codfiscal = 'RO204'").toLongLong());
    EXPECT_EQ(tools::GetCodFiscalPrincipalText(205), QString());
    EXPECT_TRUE(tools::ModPromoFactComPartener(204));
    EXPECT_FALSE(tools::ModPromoFactComPartener(205));
    EXPECT_EQ(tools::GetScadentaPartener(204), 45);  // the record of 02.2024 in 03.2024
    EXPECT_EQ(tools::GetScadentaPartener(205), 15);  // its records start later: its own
    EXPECT_FALSE(tools::ExistaAvansClient(204));     // exactly 1
    EXPECT_TRUE(tools::ExistaAvansFurnizor(204));    // 1.25
    EXPECT_EQ(tools::GetBancaContBancar(1), Value(App(), "SELECT codbank FROM nbankcont WHERE codbankcont = 1").toLongLong());
    EXPECT_EQ(tools::GetBancaContBancar(9999), 0);
}

TEST_F(Parteneri, DocumentulObligatiei) {
    tools::test::Sql(App(),
        "INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (2580, 19, 77), (2581, 30, 78), (2582, 4, 79); "
        "INSERT INTO obligpif (codobligpif, codpart, codgeneral, semnificatie) VALUES "
        "(2590, 204, 2580, 410), (2591, 204, 2581, 410), (2592, 204, 2582, 310)");
    struct Case {
        qint64 oblig, cod;
        int tip;
    };
    const Case cases[] = {{2590, 77, 19}, {2591, 0, 30}, {2592, 79, 4}, {9999, 0, 0}};
    for (const Case& c : cases) {
        qint64 cod = -1;
        int tip = -1;
        tools::GetDocObligatie(c.oblig, cod, tip);
        EXPECT_EQ(cod, c.cod) << c.oblig;
        EXPECT_EQ(tip, c.tip) << c.oblig;
    }
}

TEST_F(Parteneri, DocumentulDinCareVineObligatia) {
    // One document of each kind the text knows, an output without prefix, and a transfer (12)
    // that the text does not know.
    tools::test::Sql(App(),
        "INSERT INTO trezor (codtrezor, tipdoc) VALUES (2600, 30); "
        "INSERT INTO trezor1 (codtrezor1, codtrezor, doc, nrdoc, datadoc) VALUES (2600, 2600, 'OP', 125, '2024-03-04'); "
        "INSERT INTO iesiri (codies, tipdoc, prefixdoc, nrdoc, datadoc) VALUES "
        "(2600, 19, 'FCT', ' 3501 ', '2024-03-05 10:30'), (2601, 19, NULL, '3502', '2024-03-09'); "
        "INSERT INTO intrari (codintr, tipdoc, an, luna, prefixdoc, nrdoc, datadoc) VALUES "
        "(2600, 4, 2024, 3, 'NIR', '12A', '2024-03-06'); "
        "INSERT INTO compens (codcompens, nrdoc, datadoc) VALUES (2600, 7, '2024-03-07'); "
        "INSERT INTO nc (codnc, nrdoc, datadoc) VALUES (2600, 8, '2024-03-08'); "
        "INSERT INTO nc1 (codnc1, codnc) VALUES (2601, 2600); "
        "INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (2600, 30, 2600), (2601, 19, 2600), "
        "(2602, 4, 2600), (2603, 28, 2600), (2604, 35, 2601), (2605, 12, 2600), (2606, 33, 2600), "
        "(2607, 19, 2601); "
        "INSERT INTO obligpif (codobligpif, codpart, codgeneral, semnificatie) SELECT codgeneral, 204, "
        "codgeneral, 410 FROM general WHERE codgeneral BETWEEN 2600 AND 2607");
    struct Case {
        qint64 oblig;
        const char* text;
    };
    const Case cases[] = {{2600, "OP125(04.03.2024)"},   {2606, "OP125(04.03.2024)"},
                          {2601, "FCT3501(05.03.2024)"}, {2607, "3502(09.03.2024)"},
                          {2602, "NIR12A(06.03.2024)"},  {2603, "PV7(07.03.2024)"},
                          {2604, "NC8(08.03.2024)"},     {2605, ""},
                          {9999, ""}};
    for (const Case& c : cases) EXPECT_EQ(tools::GetDocOriginOblig(c.oblig), QString::fromUtf8(c.text)) << c.oblig;
}
