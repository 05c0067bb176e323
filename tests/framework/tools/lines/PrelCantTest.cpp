// The take-over column of source lines: limits by the value to settle, whole pieces, select-all
// limits and currency lines.
#include "framework/tools/lines/PrelCant.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

using namespace qox;
using data::FieldType;

namespace {

class Preluare : public ::testing::Test {
protected:
    void SetUp() override {
        surse.GetFieldDefs() = {{"RESTINITIAL", FieldType::Float}, {"PRELUAT", FieldType::Float},
                                {"REST", FieldType::Float},        {"CODMONEDA", FieldType::Integer},
                                {"CURS", FieldType::Float}};
        surse.CreateDataSet();
        obj.PrelTable = &surse;
        obj.fld_Initial = 0;
        obj.fld_Preluat = 1;
        obj.fld_Ramas = 2;
    }
    void Linie(double initial, int moneda = 0, double curs = 0) {
        surse.AppendRecord({initial, 0.0, initial, moneda, curs});
    }
    std::vector<double> Preluari() {
        std::vector<double> v;
        for (surse.First(); !surse.Eof(); surse.Next()) v.push_back(surse.Fields(1).AsFloat());
        return v;
    }
    data::MemTable surse;
    tools::TPrelCantObj obj{false, {}, 4};
};

}  // namespace

TEST_F(Preluare, ValueToSettleCutsTheLastLine) {
    Linie(60);
    Linie(80);
    obj.ValDeStins = 100;
    obj.SetRestDeStins(100);
    obj.PreluareRapida = true;
    obj.SelectAll(tools::TDirectieParcurgere::tTopBottom);
    EXPECT_EQ(Preluari(), (std::vector<double>{60, 40}));
    EXPECT_EQ(obj.RestDeStins(), 0);
    EXPECT_EQ(obj.TotalStins(), 100);
    surse.Last();
    EXPECT_EQ(surse.Fields(2).AsFloat(), 40) << "the rest of the cut line";
}

TEST_F(Preluare, WholeRestsAndWholePieces) {
    Linie(20);
    Linie(7);
    obj.UMPerBucata = 6;
    obj.PreluareRapida = true;
    obj.SelectAll(tools::TDirectieParcurgere::tTopBottom);
    EXPECT_EQ(Preluari(), (std::vector<double>{18, 6}));
    obj.UnSelectAll(tools::TDirectieParcurgere::tTopBottom);
    EXPECT_EQ(Preluari(), (std::vector<double>{0, 0}));
    EXPECT_EQ(obj.TotalStinsV(), 0);
}

TEST_F(Preluare, AtMostSomeLinesAndTheCountIsReset) {
    for (int i = 0; i < 4; ++i) Linie(5);
    obj.DePreluat = 2;
    obj.PreluareRapida = true;
    obj.SelectAll(tools::TDirectieParcurgere::tBottomTop);
    EXPECT_EQ(Preluari(), (std::vector<double>{0, 0, 5, 5}));
    EXPECT_EQ(obj.DePreluat, 0);
}

TEST_F(Preluare, CurrencyLinesCountAtTheirRate) {
    Linie(10, 2, 4.9);
    obj.PreluareRapida = true;
    obj.SelectAll(tools::TDirectieParcurgere::tTopBottom);
    EXPECT_DOUBLE_EQ(obj.TotalStins(), 49);
    EXPECT_DOUBLE_EQ(obj.TotalStinsV(), 10);
}

TEST_F(Preluare, ColumnClicksAndTheirLimits) {
    Linie(10);
    surse.First();
    obj.PreluatRecordChanged();
    obj.SelectValColoana(obj.fld_Preluat, tools::TPrelCantObj::TotRestul);
    EXPECT_EQ(surse.Fields(1).AsFloat(), 0) << "a click on an empty take-over does nothing";
    obj.SelectValColoana(obj.fld_Ramas, tools::TPrelCantObj::TotRestul);
    obj.PreluatChanged();
    EXPECT_EQ(surse.Fields(1).AsFloat(), 10);
    EXPECT_EQ(surse.Fields(2).AsFloat(), 0);
    // Typed beyond the line: cut back to its initial quantity.
    surse.Edit();
    surse.Fields(1).SetAsFloat(15);
    obj.PreluatChanged();
    EXPECT_EQ(surse.Fields(1).AsFloat(), 10);
    obj.SelectValColoana(obj.fld_Preluat, 0);
    obj.PreluatChanged();
    EXPECT_EQ(surse.Fields(2).AsFloat(), 10);
}
