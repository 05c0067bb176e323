// Item-object readers, last prices and exchange rates on the demo company.
#include "ToolsFixture.h"
#include "framework/tools/ItemReaders.h"
#include "platform/rtl/Exceptions.h"

namespace qox::tools::test {
namespace {

class Prices : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        // Item object 1002: two posted receptions in sub-unit 2 and a newer one in sub-unit 3.
        App().ExecuteDirect(
            "DELETE FROM nirstoc WHERE codnirstoc BETWEEN 500 AND 599; "
            "DELETE FROM nir WHERE codnir BETWEEN 500 AND 599; "
            "INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES "
            "(501, 1, '2024-01-10', 1, 1), (502, 1, '2024-02-10', 1, 1), "
            "(503, 5, '2024-03-20', 1, 1), (504, 1, '2024-02-25', 0, 1); "
            "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, "
            "adaos, puval, pretinreg) VALUES "
            "(501, 501, 1002, 1, 10, 5, 12, 2, NULL, 12), (502, 502, 1002, 1, 5, 5, 15, 3, 3.1, 15), "
            "(503, 503, 1002, 1, 1, 1, 30, 0, NULL, 30), (504, 504, 1002, 1, 9, 9, 99, 0, NULL, 99)");
    }
};

TEST_F(Prices, LastPurchasePriceOfTheCompanyOrOfTheSubUnit) {
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(1002, 0), 30);  // the newest posted reception
    EXPECT_DOUBLE_EQ(GetLastPretAchizFirma(1002, 0), 30);
    SetConst("PretAchizSubunit", "2");
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(1002, 0), 10);  // sub-unit 2 only: lot 11 of 01.03
    EXPECT_DOUBLE_EQ(GetLastPretInreg(1002, 0), 10);
    EXPECT_DOUBLE_EQ(GetLastPretAchizFirma(1002, 0), 30);  // never the sub-unit variant
    SetConst("PretAchizSubunit", "3");
    EXPECT_DOUBLE_EQ(GetLastPretAchiz(1002, 0), 30);
    EXPECT_DOUBLE_EQ(GetLastPretAchizVal(1002, 2, 0), 3.1);
    EXPECT_DOUBLE_EQ(GetLastPretMaximal(1002), 30);
    EXPECT_DOUBLE_EQ(GetLastPretNotaPredare(1002), 0);  // NULL
    EXPECT_EQ(GetClasaOfArt(1002), 1);
    EXPECT_EQ(GetClasaObiect(1003), 2);
    EXPECT_EQ(GetClasaObiect(999), 0);
}

TEST_F(Prices, ArticleOfAnItemObjectFromTheCache) {
    EXPECT_EQ(GetCodArticolObiect(1003), 2);
    EXPECT_EQ(GetCodArticolObiect(999), 0);
}

TEST_F(Prices, ExchangeRatesOnADate) {
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 0, "03.03.2024"), 4.97);
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 0, "04.03.2024"), 4.9712);
    EXPECT_DOUBLE_EQ(GetCursMoneda(2, 0, "01.01.2024"), 0);
    EXPECT_DOUBLE_EQ(GetCursMoneda(0, 0, "01.01.2024"), 1);
    EXPECT_THROW(GetCursMoneda(3000000000LL, 0, "01.01.2024"), Error);
}

TEST_F(Prices, OperatedStockOfTheSessionsSubUnitAndItsWarehouses) {
    // 1002: lot 11 (warehouse 1, 1), lots 501, 502 (warehouse 1) and 503 (warehouse 5 of 3).
    EXPECT_DOUBLE_EQ(GetStocObiectNir(1002, -1), 11);
    EXPECT_DOUBLE_EQ(GetStocObiectNir(1002, 5), 0);
    App().VS.g_Subunitate = 1;  // the company: every sub-unit
    EXPECT_DOUBLE_EQ(GetStocObiectNir(1002, 0), 12);
    App().VS.g_Subunitate = 2;
    App().ExecuteDirect("INSERT INTO tmp_gestdedicate VALUES (5)");
    SetConst("InfoStocGestDed", "1");
    EXPECT_DOUBLE_EQ(GetStocObiectNir(1002, 0), 0);
    App().ExecuteDirect("UPDATE ioart1 SET mg = 5 WHERE codioart1 = 1");  // kept by value
    SetConst("InfoStocGestDed", "0");
    EXPECT_DOUBLE_EQ(GetStocObiectNir(1002, 0), 0);
    App().ExecuteDirect("UPDATE ioart1 SET mg = 1 WHERE codioart1 = 1");
}

TEST_F(Prices, LowestOfferPriceWritesTheQuantityWithAPoint) {
    EXPECT_EQ(SqlPretMinimOferta(1001, 0, 2, QDate(2024, 3, 4), 2.5).section('\r', -1),
              "  AND O1.CantMin <= 2.5");
    EXPECT_EQ(SqlPretMinimOferta(1001, 0, 2, QDate(2024, 3, 4), 1.000004).section('\r', -1),
              "  AND O1.CantMin <= 1");
    App().ExecuteDirect(
        "INSERT INTO oferta (codoferta, tipdoc, ofertat, moneda, subunitatea, datastart, dataend) "
        "VALUES (601, 51, 1, 0, 2, '2024-01-01', '2024-12-31'), "
        "(602, 51, 0, 0, 3, '2024-01-01', '2024-12-31'); "
        "INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, cantmin) VALUES "
        "(1, 601, 1001, 10, 20, 0), (2, 601, 1001, 9, 0, 5), (3, 602, 1001, 1, 0, 0)");
    EXPECT_DOUBLE_EQ(GetPretMinimOferta(1001, 0, 2, QDate(2024, 3, 4), 2.5), 12);
    EXPECT_DOUBLE_EQ(GetPretMinimOferta(1001, 0, 2, QDate(2024, 3, 4), 6), 9);
    EXPECT_DOUBLE_EQ(GetPretMinimOferta(1001, 0, 2, QDate(2025, 3, 4), 6), 0);
}

TEST_F(Prices, PricesOfPriceCategories) {
    qint64 cat = -1;
    double pret = -1;
    GetPretCatPretGestiune(1001, 1, 0, 2, cat, pret);  // warehouse 1: wholesale
    EXPECT_EQ(cat, 2);
    EXPECT_DOUBLE_EQ(pret, 90);
    GetPretCatPretGestiune(1001, 3, 0, 2, cat, pret);  // warehouse without a category
    EXPECT_EQ(cat, 0);
    EXPECT_EQ(pret, 0);
    EXPECT_DOUBLE_EQ(GetPretFaraTVACatPret(1001, 2, 1), 100);  // 119 with 19% VAT
    EXPECT_DOUBLE_EQ(GetPretFaraTVACatPret(1001, 2, 2), 90);
    EXPECT_DOUBLE_EQ(GetPretFaraTVACatPret(1001, 3, 2), 0);
}

}  // namespace
}  // namespace qox::tools::test
