// Transaction volumes, IFRS rate differences, provision rates and loyalty points on the demo
// company.
#include "Vederi.h"
#include "framework/db/QormDBSQLTable.h"
#include "framework/session/ConstGlobals.h"
#include "framework/tools/queries/VolumeTranzactii.h"

#include <QMap>

using namespace qox;

namespace {

class Volume : public tools::test::ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        initiala_ = session::LuniSesiune().LunaInitiala;
        session::LuniSesiune().LunaInitiala = {2024, 1};
    }
    void TearDown() override {
        session::LuniSesiune().LunaInitiala = initiala_;
        ToolsFixture::TearDown();
    }
    session::TAnLuna initiala_;
};

}  // namespace

TEST_F(Volume, VolumulClientuluiSiAlFurnizorului) {
    // Partner 202: opening volumes 100 / 40 in 01.2024 (and 999 in another month), settlements
    // 50 + 50 (equal values all count) / 7, an open 410 obligation of 30 and a 310 of 20, and
    // retail receipts of 12.5.
    tools::test::Sql(App(),
        "INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, volumtranzc, volumtranzf) VALUES "
        "(2550, 202, 2024, 1, 100, 40), (2551, 202, 2023, 6, 999, 999); "
        "INSERT INTO obligpif (codobligpif, codpart, semnificatie, valoare, rest) VALUES "
        "(2550, 202, 410, 80, 30), (2551, 202, 310, 20, 20), (2552, 202, 200, 10, 10); "
        "INSERT INTO stingere (codstingere, codstinspif, valoare, valtranzc, valtranzf) VALUES "
        "(2550, 2552, 50, 50, 0), (2551, 2552, 50, 50, 7); "
        "INSERT INTO emulare (codemulare, codcasamarcat, codpart, valoare) VALUES (2550, 1, 202, 12.5)");
    EXPECT_DOUBLE_EQ(tools::GetVolumTranzC(202), 100 + 50 + 50 + 30 + 12.5);
    EXPECT_DOUBLE_EQ(tools::GetVolumTranzF(202), 40 + 0 + 7 + 20);
    EXPECT_DOUBLE_EQ(tools::GetVolumTranzC(9999), 0);  // nothing at all
}

TEST_F(Volume, DiferenteDeCursIFRS) {
    // Records in euro (2): 2550 revalued in 02 (4.9 / 5.0) and 03.2024 (4.95 / 5.1), 2551 with
    // an IFRS rate of 0, 2552 without a register, 2553 registered only after the month, 2554
    // settled (REST 0), 2555 of another partner, 2556 in another currency.
    tools::test::Sql(App(),
        "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda) VALUES (2550, 1, 1, 2), "
        "(2551, 1, 2, 2), (2552, 1, 3, 2), (2553, 1, 4, 2), (2554, 1, 5, 2), (2555, 1, 6, 2), (2556, 1, 7, 0); "
        "INSERT INTO obligpif (codobligpif, codpart, codgeneral, semnificatie, rest) VALUES "
        "(2560, 201, 2550, 310, 100), (2561, 201, 2551, 310, 100), (2562, 201, 2552, 200, 100), "
        "(2563, 201, 2553, 310, 100), (2564, 201, 2554, 310, 0), (2565, 202, 2555, 410, 100), "
        "(2566, 201, 2556, 310, 100); "
        "INSERT INTO obligpifluna (codobligpif, an, luna, rest) SELECT codobligpif, 2024, 3, "
        "CASE WHEN codobligpif = 2564 THEN 0 ELSE 100 END FROM obligpif WHERE codobligpif BETWEEN 2560 AND 2566; "
        "INSERT INTO reg (codreg, tipreg, an, luna, datadoc, curs, curs_ifrs) VALUES "
        "(2550, 46, 2024, 2, '2024-02-29', 4.9, 5.0), (2551, 46, 2024, 3, '2024-03-31', 4.95, 5.1), "
        "(2552, 46, 2024, 3, '2024-03-31', 4.95, 0), (2553, 46, 2024, 4, '2024-04-30', 5, 5.2), "
        "(2554, 47, 2024, 3, '2024-03-31', 4.97, NULL); "
        "INSERT INTO reg1 (codreg1, codreg, codgeneral) VALUES (2550, 2550, 2550), (2551, 2551, 2550), "
        "(2552, 2552, 2551), (2553, 2553, 2553), (2554, 2554, 2550), (2555, 2551, 2555)");
    auto citeste = [&](qint64 part) {
        QString sql;
        tools::GetSQLCursIFRS(sql, part, 2, 2024, 3);
        db::TQormDBSQLTable q(&App());
        q.SetSQL(sql);
        q.Open();
        QMap<qint64, QPair<double, QVariant>> r;
        for (q.First(); !q.Eof(); q.Next())
            r[q.Fields(0).AsLargeInt()] = {q.Fields(1).AsFloat(), q.Fields(2).Value()};
        return r;
    };
    const auto r = citeste(201);
    ASSERT_EQ(r.keys(), (QList<qint64>{2550, 2551, 2552, 2553}));
    EXPECT_NEAR(r[2550].first, 5.1 - 4.95, 1e-9);  // the register of the latest month
    EXPECT_DOUBLE_EQ(r[2551].first, 0);             // IFRS rate 0
    EXPECT_DOUBLE_EQ(r[2552].first, 0);             // no register
    EXPECT_TRUE(r[2552].second.isNull());
    EXPECT_DOUBLE_EQ(r[2553].first, 0);             // registered only in April
    EXPECT_EQ(citeste(0).keys(), (QList<qint64>{2550, 2551, 2552, 2553, 2555}));  // every partner

    // The provision register's rate (kind 47) up to the month.
    EXPECT_DOUBLE_EQ(tools::GetCursRegProvizion(2550, 2024, 3), 4.97);
    EXPECT_DOUBLE_EQ(tools::GetCursRegProvizion(2550, 2024, 2), 0);
}

TEST_F(Volume, PuncteDeFidelitate) {
    tools::test::Sql(App(), "INSERT INTO punctaje (codpunctaj, datastart, datastop, sumapunct, "
                            "valoarepunct) VALUES (1, '2024-01-01', '2024-06-30', 10, 0.05)");
    double puncte = -1, valoare = -1;
    tools::GetPuncteSiValoare({2024, 3, 20}, 125.5, puncte, valoare);
    EXPECT_DOUBLE_EQ(puncte, 12);
    EXPECT_DOUBLE_EQ(valoare, 0.6);
    tools::GetPuncteSiValoare({2024, 7, 1}, 125.5, puncte, valoare);
    EXPECT_DOUBLE_EQ(puncte, 0);
    EXPECT_DOUBLE_EQ(valoare, 0);
}
