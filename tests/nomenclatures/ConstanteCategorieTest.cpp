// The readers of PKG_CATEGCONST: a setting's value for a month (the interval that starts last,
// not after the month; per-user categories by the session's user), by symbol and by code, its
// code and its name, on a given connection or on the application connection.
#include "TestDatabase.h"
#include "framework/db/QormSQLConnection.h"
#include "framework/db/SqlDialect.h"
#include "nomenclatures/ConstanteCategorie.h"

#include <gtest/gtest.h>

namespace qox::nomenclatures {
namespace {

class Constante : public ::testing::Test {
protected:
    void SetUp() override {
        db::IsPostgreSQL = true;
        qox::test::TestDatabase::Get().SetConnectionParams(c);
        c.SetAdmin("firma1");
        c.Open();
    }
    db::TQormSQLConnection c;
};

TEST_F(Constante, ValuesByMonthByUserByCode) {
    struct Case {
        const char* simbol;
        int an, luna;
        qint64 user;
        QString value;
    };
    const Case cases[] = {
        {"TipPMP", 2024, 1, 0, "1"},         {"TipPMP", 2024, 2, 0, "2"},
        {"tippmp", 2025, 7, 0, "2"},         {"TipPMP", 2023, 12, 0, ""},
        {"ImprimantaUser", 2024, 2, 1, "HP-ADMIN"}, {"ImprimantaUser", 2024, 2, 2, "EPSON-ANA"},
        {"NuExista", 2024, 2, 0, ""},
    };
    for (const Case& k : cases) {
        c.ExecuteDirect(QString("SELECT pkg_globals_setuserid(NULL, %1)").arg(k.user));
        EXPECT_EQ(GetValConstantaCategorie(k.simbol, k.an, k.luna, &c), k.value) << k.simbol;
    }
    EXPECT_EQ(GetValConstByCode(1, 2024, 2, &c), "2");
    EXPECT_EQ(GetCodConstBySimbol("TipPMP", &c), 1);
    EXPECT_EQ(GetCodConstBySimbol("NuExista", &c), 0);
    EXPECT_EQ(GetDenConstanta("TipPMP", &c), "Tip pret mediu ponderat");
}

TEST_F(Constante, WithoutAConnectionTheApplicationsIsUsed) {
    db::AppConnection = &c;
    EXPECT_EQ(GetValConstantaCategorie("TipPMP", 2024, 1), "1");
    db::AppConnection = nullptr;
}

}  // namespace
}  // namespace qox::nomenclatures
