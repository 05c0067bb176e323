// The rental tariff rules: billed days with grace hours, the count of a tariff kind, and the
// linear and interval prices.
#include "framework/tools/prices/TarifeInchiriere.h"

#include <gtest/gtest.h>

using namespace qox::tools;

TEST(TarifeInchiriere, ZileFacturate) {
    struct Caz {
        double durata;
        int broker, partener;
        bool esteBroker;
        double zile;
    } cazuri[] = {
        {1.25, 0, 8, false, 1},  // 0.25 of a day is within 8 hours
        {1.25, 0, 4, false, 2},
        {1.25, 8, 4, true, 1},   // a broker has the broker's grace
        {1.25, 0, 0, false, 2},  // no grace: any fraction is one more day
        {3.0, 0, 0, false, 3},
        {0.5, 0, 0, false, 1},
        {0.1, 0, 8, false, 1},   // with grace, less than a day counts as one
    };
    for (const Caz& c : cazuri)
        EXPECT_DOUBLE_EQ(ZileFacturate(c.durata, c.broker, c.partener, c.esteBroker), c.zile) << c.durata;
}

TEST(TarifeInchiriere, ContorulTipuluiDeTarif) {
    EXPECT_DOUBLE_EQ(ContorTarif(0, 4, 2.5, 7, true), 4);
    EXPECT_DOUBLE_EQ(ContorTarif(3, 4, 2.5, 7, true), 3);
    EXPECT_DOUBLE_EQ(ContorTarif(1, 4, 2.5, 7.8, true), 8);
    EXPECT_DOUBLE_EQ(ContorTarif(1, 4, 2, 7.8, true), 7);
    EXPECT_DOUBLE_EQ(ContorTarif(1, 4, 2.2, 7, false), 3);
}

TEST(TarifeInchiriere, PretLiniar) {
    TarifInchiriere t;
    t.liniar = 1;
    t.I[1] = 31;
    t.P[0] = 100;
    t.P[1] = 69;
    EXPECT_DOUBLE_EQ(PretTarif(t, 1), 100);
    EXPECT_DOUBLE_EQ(PretTarif(t, 4), 97);
    EXPECT_DOUBLE_EQ(PretTarif(t, 32), 69);
    EXPECT_DOUBLE_EQ(PretTarif(t, 40), 69);
}

TEST(TarifeInchiriere, PretPeIntervale) {
    TarifInchiriere t{{1, 3, 7, 0, 0, 0}, {50, 40, 30, 20, 10, 5}};
    const double cazuri[][2] = {{1, 50}, {2, 50}, {3, 40}, {5, 40}, {10, 30}};
    for (const auto& c : cazuri) EXPECT_DOUBLE_EQ(PretTarif(t, c[0]), c[1]) << c[0];
    TarifInchiriere plin{{1, 2, 3, 4, 5, 6}, {60, 50, 40, 30, 20, 10}};
    EXPECT_DOUBLE_EQ(PretTarif(plin, 6), 10);
    EXPECT_DOUBLE_EQ(PretTarif(plin, 9), 10);  // beyond the last bound
    EXPECT_DOUBLE_EQ(PretTarif(plin, 4.5), 30);
}
