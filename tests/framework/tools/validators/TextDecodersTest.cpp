// Birth dates of personal codes, lot dates of serial-lot rows (item objects of the demo
// company), the first non-zero code, operators, masks and the text typed above a search column.
#include "Vederi.h"
#include "framework/tools/queries/TextDecoders.h"
#include "platform/data/MemTable.h"

using namespace qox;
using data::FieldType;

TEST(TextDecoders, BirthDateOfAPersonalCode) {
    struct Case {
        const char* cnp;
        int an, luna, zi;
    };
    const Case cases[] = {
        {"1850315123456", 1985, 3, 15}, {"2991231000000", 1999, 12, 31},
        {"5030101123456", 2003, 1, 1},  {"6100229000000", 2010, 2, 29},
        {"3850315123456", 1885, 3, 15}, {"4850315", 1885, 3, 15},
        {"7850315123456", 85, 3, 15},   {"9021130", 2, 11, 30},
        {"18503", 0, 0, 0},             {"", 0, 0, 0},
        {"1AB0315123456", 1900, 3, 15},  // a part that is no number is 0
        {"185031", 1985, 3, 1},          // six characters: the day is the one left
    };
    for (const Case& c : cases) {
        quint16 an = 9, luna = 9, zi = 9;
        tools::DecodeDataNasteriiCNP(c.cnp, an, luna, zi);
        EXPECT_EQ(an, c.an) << c.cnp;
        EXPECT_EQ(luna, c.luna) << c.cnp;
        EXPECT_EQ(zi, c.zi) << c.cnp;
    }
}

TEST(TextDecoders, FirstNonZeroInTheKindsOrder) {
    struct Case {
        qint64 a, b, c;
        int tip;
        qint64 answer;
    };
    const Case cases[] = {
        {5, 0, 7, 3, 7}, {5, 0, 7, 5, 0},  {5, 0, 7, 0, 0}, {5, 6, 7, 1, 5}, {0, 6, 7, 1, 6},
        {0, 6, 7, 2, 7}, {0, 6, 0, 2, 6},  {5, 6, 7, 3, 6}, {5, 0, 0, 3, 5}, {5, 6, 7, 4, 7},
        {5, 6, 0, 4, 6}, {0, 0, 0, 1, 0},  {-1, 2, 3, 1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::FirstNonZero(c.a, c.b, c.c, c.tip), c.answer)
            << c.a << " " << c.b << " " << c.c << " kind " << c.tip;
}

TEST(TextDecoders, OperatorsAndMasks) {
    for (const char* t : {"=", "<", ">", "<>", "<=", ">="})
        EXPECT_TRUE(tools::EsteOperatorRelational(t)) << t;
    for (const char* t : {"", "==", "!=", "=<", " =", "like", "><"})
        EXPECT_FALSE(tools::EsteOperatorRelational(t)) << t;
    EXPECT_EQ(tools::MaskWithStars(""), "");
    EXPECT_EQ(tools::MaskWithStars("parola"), "******");
    EXPECT_EQ(tools::MaskWithStars(QString::fromUtf8("ăîșț ")), "*****");
}

TEST(TextDecoders, TextTypedAboveASearchColumn) {
    // Data-grid columns CODEXTERN, DEN, (unbound), PRET; cells above them are 1 to 4.
    tools::GrilaCautare forma;
    forma.areFiltru = true;
    forma.campuri = {"CodExtern", "DEN", "", "Pret"};
    forma.celule = {"", "ABC", "", "xx", "12"};
    struct Case {
        const char* camp;
        bool found;
        const char* text;
    };
    const Case cases[] = {{"CODEXTERN", true, "ABC"}, {"PRET", true, "12"},  // the last column
                          {"DEN", false, ""},         {"Pret", false, ""},   // the name in capitals
                          {"", false, ""},            {"CODINTERN", false, ""}};
    for (const Case& c : cases) {
        QString text = "ramas";
        EXPECT_EQ(tools::GetTextCautareColoana(forma, c.camp, text), c.found) << c.camp;
        EXPECT_EQ(text, c.text) << c.camp;
    }
    forma.areFiltru = false;
    QString text = "ramas";
    EXPECT_FALSE(tools::GetTextCautareColoana(forma, "CODEXTERN", text));
    EXPECT_EQ(text, "");
    // A filter row with more cells than the grid has columns.
    forma.areFiltru = true;
    forma.celule = {"", "", "", "", "", "peste"};
    EXPECT_FALSE(tools::GetTextCautareColoana(forma, "PRET", text));
}

class DataLot : public tools::test::ToolsFixture {
protected:
    void TearDown() override {
        App().ExecSQL("UPDATE nartobj SET zilevalabil = 0 WHERE codobiect = 1001");
        ToolsFixture::TearDown();
    }
};

// Serial-lot rows by position: 11 the production date, 13 the term, 20 the lot code; item
// object 1001 keeps 30 days, 1002 none.
TEST_F(DataLot, LotCodeGivesProductionDateAndTerm) {
    App().ExecSQL("UPDATE nartobj SET zilevalabil = 30 WHERE codobiect = 1001");
    data::MemTable ser;
    for (int i = 0; i < 22; ++i)
        ser.GetFieldDefs().push_back({QStringLiteral("C%1").arg(i),
                                      i == 11 || i == 13 ? FieldType::Date : FieldType::String, 20});
    ser.CreateDataSet();
    struct Case {
        qint64 obiect;
        const char* lot;
        QDate productie, termen;  // invalid: empty
    };
    const QDate vechi(2020, 5, 5);
    const Case cases[] = {
        {1001, "2024032", QDate(2024, 2, 1), QDate(2024, 3, 2)},
        {1001, "2024032XY", QDate(2024, 2, 1), QDate(2024, 3, 2)},
        {1001, "20241", QDate(2024, 1, 1), QDate(2024, 1, 31)},
        {1001, "2023365", QDate(2023, 12, 31), QDate(2024, 1, 30)},
        {1002, "2024060", QDate(2024, 2, 29), vechi},  // no validity: the term stays
        {9999, "2024060", QDate(2024, 2, 29), vechi},  // unknown object
        {1001, "ABCD123", QDate(), vechi},             // no lot date: production cleared
        {1001, "2024", QDate(), vechi},                // four characters are no lot code
        {1001, "0000123", QDate(), vechi},             // year 0
        {1001, "2024ABC", QDate(), vechi},
    };
    for (const Case& c : cases) {
        ser.EmptyDataSet();
        ser.Append();
        ser.Fields(11).SetAsDate(vechi);
        ser.Fields(13).SetAsDate(vechi);
        ser.Fields(20).SetAsString(c.lot);
        ser.Post();
        tools::DecodeDataLot(c.obiect, ser);
        EXPECT_FALSE(ser.IsEditing()) << c.lot;
        if (c.productie.isValid())
            EXPECT_EQ(ser.Fields(11).AsDate(), c.productie) << c.lot;
        else
            EXPECT_TRUE(ser.Fields(11).IsNull()) << c.lot;
        EXPECT_EQ(ser.Fields(13).AsDate(), c.termen) << c.lot;
    }
}
