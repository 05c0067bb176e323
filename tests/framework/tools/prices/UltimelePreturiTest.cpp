// The last receipt and delivery prices of an item on the demo company: the latest operated,
// not cancelled document up to the date, of the partner and currency, never the edited one,
// in the session's sub-unit or, for sub-unit 1, in the user's dedicated sub-units.
#include "Vederi.h"
#include "framework/tools/prices/UltimelePreturi.h"
#include "platform/rtl/Exceptions.h"

using namespace qox;

namespace {

class UltimelePreturi : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Coffee (1010): receipts from partner 201 at 30 (01.03), 32 (10.03, EUR), 31 (15.03,
        // sub-unit 3), 33 (20.03, not operated), 34 (20.03, cancelled), 35 (25.03); deliveries
        // to 202 at 45 (05.03), 47 (12.03, EUR), 46 (20.03) and 48 (20.03, kind 23).
        tools::test::Sql(App(),
            "DELETE FROM intrari1 WHERE codintr BETWEEN 2501 AND 2506; DELETE FROM intrari WHERE "
            "codintr BETWEEN 2501 AND 2506; DELETE FROM iesiri1 WHERE codies BETWEEN 2501 AND 2504; "
            "DELETE FROM iesiri WHERE codies BETWEEN 2501 AND 2504; "
            "INSERT INTO intrari (codintr, tipdoc, an, luna, codpart, datadoc, operat, anulat, "
            "subunitatea, moneda) VALUES "
            "(2501, 1, 2024, 3, 201, '2024-03-01', 1, 0, 2, 0), (2502, 1, 2024, 3, 201, '2024-03-10', 1, 0, 2, 2), "
            "(2503, 2, 2024, 3, 201, '2024-03-15', 1, 0, 3, 0), (2504, 1, 2024, 3, 201, '2024-03-20', 0, 0, 2, 0), "
            "(2505, 1, 2024, 3, 201, '2024-03-20', 1, 1, 2, 0), (2506, 4, 2024, 3, 201, '2024-03-25', 1, 0, 2, 0); "
            "INSERT INTO intrari1 (codintr1, codintr, codobiect, pu) VALUES "
            "(25011, 2501, 1010, 30), (25021, 2502, 1010, 32), (25031, 2503, 1010, 31), "
            "(25041, 2504, 1010, 33), (25051, 2505, 1010, 34), (25061, 2506, 1010, 35); "
            "INSERT INTO iesiri (codies, tipdoc, datadoc, codpart, subunitatea, moneda, operat) VALUES "
            "(2501, 19, '2024-03-05', 202, 2, 0, 1), (2502, 20, '2024-03-12', 202, 2, 2, 1), "
            "(2503, 26, '2024-03-20', 202, 2, 0, 1), (2504, 23, '2024-03-20', 202, 2, 0, 1); "
            "INSERT INTO iesiri1 (codies1, codies, codobiect, pu) VALUES "
            "(25011, 2501, 1010, 45), (25021, 2502, 1010, 47), (25031, 2503, 1010, 46), "
            "(25041, 2504, 1010, 48)");
    }
};

}  // namespace

TEST_F(UltimelePreturi, UltimulPretDeIntrare) {
    struct Case {
        qint64 part, exclus, moneda;
        const char* data;
        double pu;
    };
    const Case cases[] = {
        {201, 0, 0, "20.03.2024", 30},      // not operated and cancelled ones left out
        {0, 0, 0, "31.03.2024", 35},        // any partner
        {201, 2506, 0, "31.03.2024", 30},   // the edited receipt never answers
        {201, 0, 2, "31.03.2024", 32},      // in euro
        {201, 0, 0, "01.03.2024", 30},      // a document of the day counts
        {201, 0, 0, "29.02.2024", -1},      // none before
        {202, 0, 0, "31.03.2024", -1},      // another partner
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(tools::GetLastPUIntrare(1010, c.part, c.exclus, c.moneda, c.data), c.pu)
            << c.part << " " << c.exclus << " " << c.moneda << " " << c.data;
}

TEST_F(UltimelePreturi, SubunitateaSesiuniiSauSubunitatileDedicate) {
    App().VS.g_Subunitate = 3;
    EXPECT_DOUBLE_EQ(tools::GetLastPUIntrare(1010, 201, 0, 0, "31.03.2024"), 31);
    // Sub-unit 1: the user's dedicated sub-units.
    App().VS.g_Subunitate = 1;
    tools::test::Sql(App(), "DELETE FROM tmp_subunitdedicate; INSERT INTO tmp_subunitdedicate "
                            "(codsubunit) VALUES (3)");
    EXPECT_DOUBLE_EQ(tools::GetLastPUIntrare(1010, 201, 0, 0, "31.03.2024"), 31);
    tools::test::Sql(App(), "INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2)");
    EXPECT_DOUBLE_EQ(tools::GetLastPUIntrare(1010, 201, 0, 0, "31.03.2024"), 35);
    App().VS.g_Subunitate = 2;
}

TEST_F(UltimelePreturi, UltimulPretDeIesireSiInformatiile) {
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesire(1010, 202, 0, 0, "31.03.2024"), 46);  // kind 23 not counted
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesire(1010, 202, 2503, 0, "31.03.2024"), 45);
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesire(1010, 202, 0, 2, "31.03.2024"), 47);
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesire(1010, 0, 0, 0, "04.03.2024"), -1);

    QString data = "x", simbol = "y";
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesireInfo(1010, 202, 2503, "31.03.2024", data, simbol), 47);
    EXPECT_EQ(data, QStringLiteral("12.03.2024"));
    EXPECT_EQ(simbol, QStringLiteral("EUR"));
    data = "x";
    simbol = "y";
    EXPECT_DOUBLE_EQ(tools::GetLastPUIesireInfo(1010, 202, 0, "01.01.2024", data, simbol), -1);
    EXPECT_EQ(data, QStringLiteral("x"));  // untouched
    EXPECT_EQ(simbol, QStringLiteral("y"));
    // The date goes into the statement only as a date.
    EXPECT_THROW(tools::GetLastPUIesire(1010, 0, 0, 0, "01.01.2024') OR ('1'='1"), Error);
}
