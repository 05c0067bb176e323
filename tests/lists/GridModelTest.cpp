// The model of the list grid: collapsed-view limits, title rows, row heights, field macros,
// columns and titles as configuration rows, group items.
#include "lists/QormLGrid.h"
#include "lists/TextMeasurer.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>

namespace qox::lists {
namespace {

using data::FieldType;

TEST(ListGrid, CollapsedViewLimitsFollowTheLastVisibleGroup) {
    struct Case {
        int groups, level;
        qint64 header, footer;
    };
    const Case cases[] = {
        {3, 1, -203, 1000000002}, {3, 3, -200, 999999999}, {3, 4, -199, 999999998},
        {3, 2, -201, 1000000000}, {0, 1, -200, 999999999}, {1, 1, -200, 999999999},
    };
    for (const auto& c : cases) {
        TQormLGrid g;
        g.GroupCount = c.groups;
        g.SetLastVisibleGroup(c.level);
        EXPECT_EQ(g.LastVisibleGroup(), c.level);
        EXPECT_EQ(g.LastVisibleHeaderStart, c.header) << c.groups << "/" << c.level;
        EXPECT_EQ(g.LastVisibleFooterStart, c.footer) << c.groups << "/" << c.level;
    }
}

TEST(ListGrid, TitleRowsStopAtTenAndSizeTheTitleRow) {
    FixedTextMeasurer m(6, 13);
    TQormLGrid g;
    g.Measurer = &m;
    g.SetNewFixedRows(15);
    EXPECT_EQ(g.NewFixedRows(), 10);
    EXPECT_EQ(g.TitleRowHeight, g.DefaultRowHeight * 10);
}

TEST(ListGrid, MultiLineRowsAreSizedFromTheGrandTotalFont) {
    FixedTextMeasurer m(6, 16);  // "Wg" of an 8-point font is 16 pixels high
    TQormLGrid g;
    g.Measurer = &m;
    g.MaxRowHeight = 3;
    g.ComputeRowHeights();
    EXPECT_EQ(g.DefaultRowHeight, (16 + 1 + 3 - 5) * 3);
    g.MaxRowHeight = 1;
    g.ComputeRowHeights();
    EXPECT_EQ(g.DefaultRowHeight, 16 + 1 + 3);
}

TEST(ListGrid, NewGridHasTheGrandTotalAndItsDefaults) {
    TQormLGrid g;
    EXPECT_EQ(g.TotalGeneral().Footer, "TOTAL GENERAL:");
    EXPECT_TRUE(g.TotalGeneral().Grup);
    EXPECT_EQ(g.BorderStyle, TLineStyle::lsSimple);
    EXPECT_EQ(g.BorderColor, 12632256);
    EXPECT_TRUE(g.Zebra);
    EXPECT_TRUE(g.ZebraPrint);
    EXPECT_EQ(g.LastVisibleHeaderStart, -200);
    EXPECT_EQ(g.LastVisibleFooterStart, 999999999);
}

// A result of three grouping levels: the footer row of level 2, its counters and two fields.
class MacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.GetFieldDefs() = {{"NrCrt", FieldType::Integer},  {"NRG_1", FieldType::Integer},
                             {"NRG_2", FieldType::Integer},  {"NRG_3", FieldType::Integer},
                             {"DEN", FieldType::String, 30}, {"VAL", FieldType::Float},
                             {"OBS", FieldType::String, 30}};
        ds.CreateDataSet();
        ds.AppendRecord({qlonglong(FooterBound + 1), 1, 7, 2, "Alfa & co", 5.0, QVariant()});
        g.SetDataSet(&ds);
        g.GroupCount = 3;
        auto add = [&](const char* field, const char* display) {
            auto* c = g.VisibleCols().Add();
            c->FieldName = field;
            c->DisplayName = display;
        };
        add("DEN", "Denumire");
        add("VAL", "Valoare");
        add("OBS", "Observatii");
        ds.FieldByName("VAL").SetDisplayFormat("0','");
    }
    data::MemTable ds;
    TQormLGrid g;
};

TEST_F(MacroTest, MacrosExpandForTheCurrentRecord) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Total <&_Denumire>:", "Total Alfa & co:"},
        {"<field name=\"denumire\"/> ok", "Alfa & co ok"},
        {"Grup <&_#>", "Grup 7"},
        {"<&_Valoare>", "5"},
        {"[<&_Observatii>]", "[...]"},
        {"<&_Necunoscut>!", "!"},
        {"Total <&_Denumire", "Total <field ... > neterminat"},
        {"fara macro", "fara macro"},
    };
    for (const auto& c : cases) EXPECT_EQ(g.ReplaceMacros(c.text), c.expected) << c.text;
}

TEST_F(MacroTest, LookupsCompareNamesWithoutCase) {
    int width = 0;
    EXPECT_EQ(g.ColumnByDisplayName("valoare")->FieldName, "VAL");
    EXPECT_EQ(g.ColumnByFieldName("den")->DisplayName, "Denumire");
    EXPECT_EQ(g.VisibleColumnByField("DEN", width), nullptr);  // no live columns yet
    g.InitColumns3(true);
    EXPECT_EQ(g.VisibleColumnByField("den", width)->FieldName, "DEN");
    EXPECT_EQ(width, DefaultColumnWidth);
    EXPECT_EQ(g.Columns().Count(), 3);
    EXPECT_EQ(g.FCodField, &ds.FieldByName("NrCrt"));
}

// The configuration columns of LISTCOLS and LISTTITS, as the column reads and writes them.
data::FieldDefs ColumnRowDefs() {
    data::FieldDefs d;
    for (const char* s : {"FIELDNAME", "VISIBLE", "TOTAL", "SEPARATOR", "NUMERICFIELD", "CALCULATA",
                          "CALCEXPRESIE", "CALCFIELDNAME", "ALIAS", "DISPLAY", "OBS", "FONTNAME"})
        d.push_back({s, FieldType::String, 200});
    for (const char* s : {"ALIGNMENT", "COLOR", "DECIMALPLACES", "WIDTH", "RIGHTLINE",
                          "BOTTOMLINE", "FONTSTYLE", "FONTSIZE", "FONTCOLOR", "USERCOLUMN",
                          "FIELDSIZE", "FIELDTYPE", "GraficORD", "STYLES"})
        d.push_back({s, FieldType::Integer});
    return d;
}

TEST(ListColumn, TotalsFollowTheKindOfColumn) {
    struct Case {
        const char* field;
        const char* total;
        bool calculata;
        bool hasTotal, totalExpresie;
    };
    const Case cases[] = {
        {"VAL", "T", false, true, false},  {"VAL", "E", false, true, false},
        {"VAL2", "E", true, true, true},   {"VAL", "F", false, false, false},
        {"NRG_1", "F", false, true, false}, {"EXP_1", "T", false, false, false},
        {"NRCRT", "T", false, false, false},
    };
    for (const auto& c : cases) {
        data::MemTable ds;
        ds.GetFieldDefs() = ColumnRowDefs();
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("FIELDNAME").SetAsString(c.field);
        ds.FieldByName("TOTAL").SetAsString(c.total);
        ds.FieldByName("CALCULATA").SetAsString(c.calculata ? "T" : "F");
        ds.Post();
        TQormListColumn col;
        col.LoadFromDataSet(ds, false);
        EXPECT_EQ(col.HasTotal, c.hasTotal) << c.field << c.total;
        EXPECT_EQ(col.TotalExpresie, c.totalExpresie) << c.field << c.total;
    }
}

TEST(ListColumn, SavedColumnReadsBackTheSame) {
    data::MemTable ds;
    ds.GetFieldDefs() = ColumnRowDefs();
    ds.CreateDataSet();
    TQormListColumn a;
    a.FieldName = "VAL";
    a.HasTotal = true;
    a.SetThousandSeparator(true);
    a.SetDecimals(2);
    a.Alignment = TAlignment::taRightJustify;
    a.Color = 0x00FF00;
    a.Width = 0;  // saved as the default width
    a.Font = {"Verdana", 10, 0x0000FF, fsBold | fsItalic};
    a.SetTipCol(1);
    a.Sz = 27;
    a.DisplayName = "Valoare";
    a.Suplimentara = true;
    a.NumericField = true;
    ds.Append();
    a.SaveToDataSet(ds);
    ds.FieldByName("VISIBLE").SetAsString("T");
    ds.FieldByName("STYLES").SetAsInteger(1);
    ds.Post();
    TQormListColumn b;
    b.LoadFromDataSet(ds, false);
    EXPECT_EQ(b.FieldName, "VAL");
    EXPECT_TRUE(b.HasTotal);
    EXPECT_TRUE(b.ThousandSeparator());
    EXPECT_EQ(b.Decimals(), 2);
    EXPECT_EQ(b.Alignment, TAlignment::taRightJustify);
    EXPECT_EQ(b.Width, DefaultColumnWidth);
    EXPECT_EQ(b.Font, a.Font);
    EXPECT_EQ(b.TipCol(), 1);
    EXPECT_EQ(b.Sz, 27);
    EXPECT_TRUE(b.Suplimentara);
    EXPECT_TRUE(b.AfisareZerouri());
    EXPECT_FALSE(b.NewOne);
    EXPECT_EQ(b.FZebraColor, DarkenColor(0x00FF00, 10));
}

TEST(ListColumn, TextColumnWithoutSizeGetsAThousandAndDateCodeMakesADate) {
    for (int tip : {0, 2}) {
        data::MemTable ds;
        ds.GetFieldDefs() = ColumnRowDefs();
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("FIELDNAME").SetAsString("x");
        ds.FieldByName("FIELDTYPE").SetAsInteger(tip);
        ds.Post();
        TQormListColumn c;
        c.LoadFromDataSet(ds, false);
        EXPECT_EQ(c.Sz, tip == 0 ? 1000 : 0);
        EXPECT_EQ(c.DateField, tip == 2);
        EXPECT_EQ(c.FieldName, "X");
    }
}

TEST(ListColumn, DisplayFormatsOfNumberColumns) {
    struct Case {
        int decimals;
        bool separator, zeros;
        const char* format;
        const char* zero;
    };
    const Case cases[] = {
        {2, true, false, "#,##0.00", "0,00"}, {0, false, false, "#", "0"},
        {2, true, true, "#,##0.00", "x?"},    {0, false, true, "#0", "x?"},
        {3, false, false, "0.000", "0,000"},  {0, true, false, "#,###", "0"},
    };
    for (const auto& c : cases) {
        TQormListColumn col;
        col.NumericField = true;
        col.SetDecimals(c.decimals);
        col.SetThousandSeparator(c.separator);
        col.SetAfisareZerouri(c.zeros);
        col.RenewDisplayFormat();  // as the grid does when it builds its columns
        EXPECT_EQ(col.DisplayFormat(), c.format);
        EXPECT_EQ(col.sZero, c.zero);
    }
}

data::FieldDefs TitleRowDefs() {
    data::FieldDefs d;
    for (const char* s : {"CAPTION", "CAPTION1", "FONTNAME"}) d.push_back({s, FieldType::String, 100});
    for (const char* s : {"TITLENR", "ALIGNMENT", "COLOR", "FONTSTYLE", "FONTSIZE", "FONTCOLOR",
                          "RIGHTLINE", "BOTTOMLINE"})
        d.push_back({s, FieldType::Integer});
    return d;
}

TEST(ListColumn, TitlesOfBlanksAndOfTheOtherLanguage) {
    data::MemTable ds;
    ds.GetFieldDefs() = TitleRowDefs();
    ds.CreateDataSet();
    TQormListColumn a;
    a.GetTitle(0).Caption = "   ";
    a.GetTitle(1).Caption = "";
    a.GetTitle(1).Caption1 = "Value";
    for (int t = 0; t < 2; ++t) {
        ds.Append();
        ds.FieldByName("TITLENR").SetAsInteger(t);
        a.SaveTitlesToDataSet(ds, t);
        ds.Post();
    }
    ds.First();
    EXPECT_EQ(ds.FieldByName("CAPTION").AsString(), "NO_TITLE");
    ds.Next();
    EXPECT_EQ(ds.FieldByName("CAPTION").AsString(), "");
    TQormListColumn ro, en;
    en.EnglishVer = true;
    ro.LoadTitlesFromDataSet(ds, 2);
    en.LoadTitlesFromDataSet(ds, 2);
    EXPECT_EQ(ro.GetTitle(0).Caption, " ");
    EXPECT_EQ(ro.GetTitle(1).Caption, "Value");  // empty: the other language's caption
    EXPECT_EQ(en.GetTitle(1).Caption, "Value");
    EXPECT_EQ(en.GetTitle(1).Caption1, "");
    EXPECT_EQ(ro.GetTitle(0).BottomStyle, TLineStyle::lsSimple);
    EXPECT_THROW(ro.GetTitle(10), qox::Error);
}

data::FieldDefs GroupRowDefs() {
    data::FieldDefs d;
    for (const char* s : {"HASHEADER", "HASFOOTER", "HASNRCOL", "PAGEBREAK", "SKIPINITSOLD",
                          "HEADER", "HEADER1", "FOOTER", "FOOTER1", "FIELDNAME", "GRUP",
                          "DESCRESC", "FONTNAME"})
        d.push_back({s, FieldType::String, 100});
    for (const char* s : {"COLOR", "TOPSTYLE", "BOTTOMSTYLE", "TOPCOLOR", "BOTTOMCOLOR",
                          "FONTSTYLE", "FONTSIZE", "FONTCOLOR", "Grafic"})
        d.push_back({s, FieldType::Integer});
    return d;
}

TEST(ListGroupItem, TextsSwapBetweenTheTwoLanguages) {
    data::MemTable ds;
    ds.GetFieldDefs() = GroupRowDefs();
    ds.CreateDataSet();
    TQormLGroupItem english;
    english.EnglishVer = true;
    english.Header = "Group";
    english.Header1 = "Grupa";
    english.Footer = "Total";
    english.Footer1 = "Total grupa";
    english.FieldName = "GRUPA";
    english.Grup = true;
    english.Font.Style = fsBold | fsUnderline;
    ds.Append();
    english.SaveToDataset(ds);
    ds.Post();
    TQormLGroupItem ro;
    ro.LoadFromDataset(ds, false);
    EXPECT_EQ(ro.Header, "Grupa");
    EXPECT_EQ(ro.Header1, "Group");
    EXPECT_EQ(ro.Footer, "Total grupa");
    EXPECT_TRUE(ro.Grup);
    EXPECT_EQ(ro.Font.Style, fsBold | fsUnderline);
}

TEST(ListGroupItem, EmptyTextsFallBackAsTheirLanguageSays) {
    data::MemTable ds;
    ds.GetFieldDefs() = GroupRowDefs();
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName("HEADER1").SetAsString("Header EN");
    ds.FieldByName("FOOTER1").SetAsString("Footer EN");
    ds.FieldByName("FONTSTYLE").SetAsInteger(21);
    ds.Post();
    TQormLGroupItem ro;
    ro.LoadFromDataset(ds, false);
    EXPECT_EQ(ro.Header, "Header EN");
    EXPECT_EQ(ro.Header1, "Header EN");
    EXPECT_EQ(ro.Footer, "");
    EXPECT_EQ(ro.Footer1, "Footer EN");
    EXPECT_EQ(ro.Font.Style, 5);  // the four low bits: bold and underline
}

TEST(ListGroupItem, MissingColumnEndsTheReadingWithWhatWasRead) {
    data::MemTable ds;
    ds.GetFieldDefs() = {{"COLOR", FieldType::Integer}, {"TOPSTYLE", FieldType::Integer}};
    ds.CreateDataSet();
    ds.AppendRecord({123, 0});
    TQormLGroupItem g;
    g.LoadFromDataset(ds, false);
    EXPECT_EQ(g.Color, 123);
    EXPECT_EQ(g.TopStyle(), TLineStyle::lsNone);
    EXPECT_EQ(g.BottomStyle(), TLineStyle::lsDouble);  // not read: the default stays
}

TEST(ListGroupItem, TotalFieldKeepsThirtyTwoCharactersAndPageBreakMarksModified) {
    TQormLGroupItem g;
    g.SetTotalField(QString(40, 'x'));
    EXPECT_EQ(g.TotalField().size(), 32);
    EXPECT_FALSE(g.Modified);
    g.SetPageBreak(true);
    EXPECT_TRUE(g.Modified);
    TQormLGroupItem copy;
    copy.Assign(g);
    EXPECT_TRUE(copy.PageBreak());
    EXPECT_TRUE(copy.TotalField().isEmpty());
}

}  // namespace
}  // namespace qox::lists
