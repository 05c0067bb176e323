// Text, number, month and data-set helpers.
#include "framework/tools/TextHelpers.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"

#include "QStringPrint.h"

#include <gtest/gtest.h>

namespace qox::tools {
namespace {

TEST(TextHelpers, PadIntStrPadsInFrontOnlyWhenShorter) {
    EXPECT_EQ(PadIntStr(7, 3, '0'), "007");
    EXPECT_EQ(PadIntStr(1234, 3, '0'), "1234");
    EXPECT_EQ(PadIntStr(-5, 4, '0'), "00-5");
}

TEST(TextHelpers, TextTestsAsATable) {
    struct Case {
        const char* text;
        bool numeric, alpha, integer, floating;
    };
    const Case cases[] = {
        {"+12,5", true, false, false, true},
        {"1+2", false, false, false, false},
        {"", false, false, false, false},
        {"12a", false, false, false, false},
        {"-1-2", true, false, false, false},
        {"1,2,3", true, false, false, false},
        {"12", true, false, true, true},
        {"r o", false, true, false, false},
        {"R1", false, false, false, false},
        {"   ", false, false, false, false},
        {"$1F", false, false, true, false},
        {" 42", false, false, true, true},
        {"1,5E3", false, false, false, true},
        {"9223372036854775808", true, false, false, true},
        {"9223372036854775807", true, false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNumericText(c.text), c.numeric) << c.text;
        EXPECT_EQ(IsAlphaText(c.text), c.alpha) << c.text;
        EXPECT_EQ(IsIntegerText(c.text), c.integer) << c.text;
        EXPECT_EQ(IsFloatText(c.text), c.floating) << c.text;
    }
    EXPECT_THROW(IsNumericText(QString(256, '1')), Error);
    EXPECT_THROW(IsAlphaText(QString(256, 'A')), Error);
}

TEST(TextHelpers, SplitKeepsEmptyPiecesButNoEmptyLastOne) {
    QStringList list{"x"};
    SplitToStrings("a;;b;", ';', list);
    EXPECT_EQ(list, QStringList({"x", "a", "", "b"}));
    QStringList none;
    SplitToStrings("", ';', none);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(GetUltimulSegment("a.b.c"), "c");
    EXPECT_EQ(GetUltimulSegment("abc"), "abc");
    EXPECT_EQ(GetUltimulSegment("a.b."), "b");
    EXPECT_EQ(GetUltimulSegment(""), "");
}

TEST(TextHelpers, MonthsBeforeAndAfter) {
    int an = 0, luna = 0;
    GetAnLunaPrecedenta(2024, 1, an, luna);
    EXPECT_EQ(std::pair(an, luna), std::pair(2023, 12));
    GetAnLunaPrecedenta(2024, 7, an, luna);
    EXPECT_EQ(std::pair(an, luna), std::pair(2024, 6));
    GetAnLunaUrmatoare(2024, 12, an, luna);
    EXPECT_EQ(std::pair(an, luna), std::pair(2025, 1));
    GetAnLunaUrmatoare(2024, 13, an, luna);  // not checked
    EXPECT_EQ(std::pair(an, luna), std::pair(2024, 14));
}

std::unique_ptr<data::MemTable> Lines() {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs().push_back({"Cod", data::FieldType::LargeInt});
    t->GetFieldDefs().push_back({"Cant", data::FieldType::Float});
    t->CreateDataSet();
    t->AppendRecord({1, 4.0});
    t->AppendRecord({2, 5.0});
    t->AppendRecord({3, 6.0});
    return t;
}

TEST(TextHelpers, QuantitiesAreCancelledAndGivenBackInBaseUnits) {
    auto lines = Lines();
    AnuleazaCantitati(*lines);
    for (lines->First(); !lines->Eof(); lines->Next())
        EXPECT_EQ(lines->FieldByName("Cant").AsFloat(), 0);

    data::MemTable copy;
    copy.GetFieldDefs().push_back({"CodTransf1", data::FieldType::LargeInt});
    copy.GetFieldDefs().push_back({"Cant", data::FieldType::Float});
    copy.GetFieldDefs().push_back({"Paritate", data::FieldType::Float});
    copy.CreateDataSet();
    copy.AppendRecord({1, 2.0, 12.0});
    copy.AppendRecord({3, 1.5, 1.0});
    auto ui = std::make_shared<ui::ScriptedUserInterface>();
    auto saved = ui::SetUserInterface(ui);
    ReactivareStingeri(*lines, copy, "CodTransf1");
    ui::SetUserInterface(saved);
    QList<double> got;
    for (lines->First(); !lines->Eof(); lines->Next()) got << lines->FieldByName("Cant").AsFloat();
    EXPECT_EQ(got, QList<double>({24, 0, 1.5}));
    EXPECT_EQ(ui->ProgressEvents().first(), "Start Reactivare stingeri");
    EXPECT_EQ(ui->ProgressEvents().last(), "Stop");

    DeleteAllRecords(*lines);
    EXPECT_EQ(lines->RecordCount(), 0);
}

TEST(TextHelpers, MarkupOfAReceptionStockLine) {
    data::MemTable line;
    for (int i = 0; i < 56; ++i)
        line.GetFieldDefs().push_back({QString("F%1").arg(i), data::FieldType::Float});
    line.CreateDataSet();
    EXPECT_EQ(GetProcentAdaos(line), 0);  // no row: the flag at 49 reads 0
    auto set = [&](double pret, double b, double q, double x, double tva, int mod) {
        line.EmptyDataSet();
        line.Append();
        line.Fields(49).SetAsInteger(1);
        line.Fields(10).SetAsFloat(pret);
        line.Fields(54).SetAsFloat(b);
        line.Fields(6).SetAsFloat(q);
        line.Fields(17).SetAsFloat(x);
        line.Fields(55).SetAsFloat(tva);
        line.Fields(51).SetAsInteger(mod);
        line.Post();
    };
    set(112.5, 90, 10, 100, 19, 0);  // cost 90 + 100 / 10 = 100
    EXPECT_DOUBLE_EQ(GetProcentAdaos(line), 12.5);
    EXPECT_EQ(GetTextAdaos(line), "Adaos 12,50 %");
    set(119, 100, 0, 50, 19, 1);  // quantity 0: no extra cost
    EXPECT_NEAR(GetProcentAdaos(line), 0, 1e-9);
    set(150, 0, 0, 0, 19, 2);
    EXPECT_EQ(GetProcentAdaos(line), 100);
    line.Close();
    EXPECT_EQ(GetProcentAdaos(line), 0);
}

}  // namespace
}  // namespace qox::tools
