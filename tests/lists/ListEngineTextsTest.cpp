// The texts the list engine composes without a server: work-table names, comma lists,
// parameters and fields, pivot names, filters, the export file name, row levels.
#include "framework/db/SqlDialect.h"
#include "lists/ListaForm.h"
#include "lists/QormLGrid.h"
#include "lists/QormLista.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace qox::lists {
namespace {

using T = TQormListColumnType;

TEST(ListTexts, WorkTableNamesStayWithinTwentyFiveCharacters) {
    struct Case {
        const char *base, *user, *inst, *expected;
    };
    const Case cases[] = {
        {"TMP_LST_INTR", "12", "345678", "TMP_LST_INTR_12_345678"},
        {"TMP_LST_GENDINTRASTAT", "12", "345678", "TMP_LST_GENDINT_12_345678"},
        {"TMP_LST", "12", "7", "TMP_LST_12_7"},
        {"TMP_LST_ABCDEFGHIJ", "123456", "12345678901", "TMP_LST_123456_2345678901"},
        {"TMP_LST", "123456789012", "1234567890123", "TMP_LST_456789012_7890123"},
    };
    for (const auto& c : cases) {
        QString name = WorkTableName(c.base, c.user, c.inst);
        EXPECT_EQ(name, c.expected) << c.base;
        EXPECT_LE(name.size(), 25);
    }
}

TEST(ListTexts, CommaListHelpers) {
    struct Clear {
        const char *in, *out;
    };
    for (const Clear& c : {Clear{",", ""}, Clear{",A,B,", "A,B"}, Clear{"A,B", "A,"}, Clear{"", ""}}) {
        QString s = c.in;
        ClearCommas(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
    EXPECT_EQ(AddIfMissing(",", "den", ","), ",DEN,");
    EXPECT_EQ(AddIfMissing(",DEN,", "Den", ","), ",DEN,");
    struct Cut {
        const char *name, *in, *out;
    };
    for (const Cut& c : {Cut{"A", "A,B,C", "B,C"}, Cut{"B", "A,B,C", "A,C"}, Cut{"C", "A,B,C", "A,B"},
                         Cut{"b", "A,B,C", "A,B,C"}, Cut{"A", "A", ""}}) {
        QString s = c.in;
        CurataCamp(c.name, s);
        EXPECT_EQ(s, c.out) << c.name << " in " << c.in;
    }
    EXPECT_TRUE(IsGroupFunction("SUM (x) "));
    EXPECT_FALSE(IsGroupFunction("sum(x)"));  // upper case as written
    EXPECT_TRUE(IsGroupFunction("MAX( A ) WHERE FILTER"));
    EXPECT_FALSE(IsGroupFunction("AVG(A)"));
    EXPECT_FALSE(IsGroupFunction("COUNT(A)"));
}

TEST(ListTexts, RightsOfExpertRangesAreFolded) {
    EXPECT_EQ(FoldRightsId(22222), 20000);
    EXPECT_EQ(FoldRightsId(40000), 40000);
    EXPECT_EQ(FoldRightsId(64999), 60000);
    EXPECT_EQ(FoldRightsId(35000), 35000);
    EXPECT_EQ(FoldRightsId(5), 5);
}

TEST(ListTexts, RowClassesAndLevels) {
    // Three grouping levels: level i (0 outermost) has offset 2^(3-1-i) - 1.
    EXPECT_EQ(GroupRowLevel(-203, 3), 0);
    EXPECT_EQ(GroupRowLevel(-201, 3), 1);
    EXPECT_EQ(GroupRowLevel(-200, 3), 2);
    EXPECT_EQ(GroupRowLevel(FooterBound + 3, 3), 0);
    EXPECT_EQ(GroupRowLevel(FooterBound + 7, 3), -1);
    EXPECT_EQ(GroupRowLevel(FooterBound, 0), -1);
    EXPECT_TRUE(IsDataRow(1));
    EXPECT_FALSE(IsDataRow(-200));
    EXPECT_FALSE(IsDataRow(FooterBound));
}

TEST(ListTexts, ParametersAreKeptByUpperCaseName) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.AddParam(" filtru ", "a");
    l.AddParam("ALTUL", "x");
    l.AddParam("FILTRU", " b B ");
    EXPECT_EQ(l.ParmNames, (QStringList{"ALTUL", "FILTRU"}));
    EXPECT_EQ(l.ParmValues, (QStringList{"x", " b B "}));
    EXPECT_EQ(l.ParamValue("filtru"), " b B ");
}

TEST(ListTexts, FieldsAreRedeclaredAtTheEnd) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.AddField("Den", "Denumire", data::FieldType::String, 50, {T::ctStandard});
    l.AddField("VAL", "Valoare", data::FieldType::Bcd, 0, {T::ctStandard});
    l.AddField("DEN", "Den", data::FieldType::String, 60, {T::ctStandard});
    l.AddField("D", "Data", data::FieldType::DateTime, 0, {T::ctStandard});
    l.AddField("D2", "Data", data::FieldType::TimeStamp, 0, {T::ctStandard});
    ASSERT_EQ(l.Fields().Count(), 4);
    EXPECT_EQ(l.Fields().Key(1), "DEN");
    EXPECT_EQ(l.Fields().Items(1).Name, "DEN");
    EXPECT_TRUE(l.Fields().Items(0).NumericField);
    EXPECT_FALSE(l.Fields().Items(2).DateField);  // only a time stamp is a date for the engine
    EXPECT_TRUE(l.Fields().Items(3).DateField);
    l.DelField("val");
    l.DelField("lipsa");
    EXPECT_EQ(l.Fields().Count(), 3);
}

TEST(ListTexts, ColumnSpecificationTypes) {
    EXPECT_EQ(ColumnSpecType(data::FieldType::Bcd), "N(27,7)");
    EXPECT_EQ(ColumnSpecType(data::FieldType::FMTBcd), "N(27,7)");
    EXPECT_EQ(ColumnSpecType(data::FieldType::TimeStamp), "DATE");
    EXPECT_EQ(ColumnSpecType(data::FieldType::Date), "DATE");
    EXPECT_EQ(ColumnSpecType(data::FieldType::Integer), "");
}

TEST(ListTexts, PivotCombinationsNamesAndTotals) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.PivotCols = {{"A", {"a1", "a2"}}, {"B", {"b1", "b2"}}};
    l.PivotData = {{"VAL", {"0", "V", "1"}}};
    l.PIVOT_FIRMA = true;
    l.InitPivot();
    EXPECT_EQ(l.InitDB2Var.sCols, "A,B");
    EXPECT_EQ(l.PivotFields, (QStringList{"'a1','b1'", "'a1','b2'", "'a2','b1'", "'a2','b2'"}));
    EXPECT_EQ(l.InitDB2Var.PivCols, ",X001_V,X002_V,X003_V,X004_V");
    EXPECT_EQ(l.InitDB2Var.PivTotCols, "TOTAL_V");
    EXPECT_EQ(l.InitDB2Var.PivTotCalc,
              "(+Coalesce(X001_V,0)+Coalesce(X002_V,0)+Coalesce(X003_V,0)+Coalesce(X004_V,0)) "
              "TOTAL_V");
    EXPECT_EQ(l.InitDB2Var.sColVals,
              " ('a1','b1') AS X001, ('a1','b2') AS X002, ('a2','b1') AS X003, ('a2','b2') AS X004");
    EXPECT_EQ(l.Fields().Find("X004_V")->DisplayName, "a2_b2_V");
    EXPECT_TRUE(l.Fields().Find("TOTAL_V")->ColumnType.Has(T::ctPivot));
    EXPECT_EQ(l.GetPivotName("X002_V"), "a1_b2");
    EXPECT_EQ(l.GetPivotName("TOTAL_V"), "TOTAL _V");
    EXPECT_EQ(l.GetPivotName("X009_V"), "X009_V");
    EXPECT_EQ(l.GetPivotName("Xab_V"), "Xab_V");
    EXPECT_TRUE(l.ErrMessages.contains("Coloana pivot eronata:#Xab_V"));
    EXPECT_FALSE(l.NuEPiv("VAL"));
    EXPECT_TRUE(l.NuEPiv("val"));
}

TEST(ListTexts, TextValueFieldsGetTextColumnsAndNoTotal) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.PivotCols = {{"A", {"a1"}}};
    l.PivotData = {{"DEN", {"0", "D", "0"}}};
    l.InitPivot();
    EXPECT_TRUE(l.InitDB2Var.PivTotCalc.isEmpty());
    EXPECT_TRUE(l.InitDB2Var.PivTotCols.isEmpty());
    EXPECT_EQ(l.Fields().Find("X001_D")->FieldLen, 50);
    TQormLista none(TQormLista::Offline{}, 1, 0);
    none.PIVOT_FIRMA = true;
    none.InitPivot();
    EXPECT_FALSE(none.PIVOT_FIRMA);
}

TEST(ListTexts, FilterTextsBecomeConditions) {
    const bool dialect = db::IsPostgreSQL;
    db::IsPostgreSQL = true;
    QString caption;
    EXPECT_EQ(ComposeListFilter("@@VAL > 10", caption), "VAL > 10");
    EXPECT_EQ(caption, "VAL > 10");
    // "1": a text column (the ordinal of the string type), with "&" for and, ";" for or.
    EXPECT_EQ(ComposeListFilter("1^DEN=&ALFA\r1^GRUPA=;CLIENTI", caption),
              "(DEN is not null and (UPPER(DEN::text) like '%ALFA%')) or "
              "(GRUPA is not null and (UPPER(GRUPA::text) like '%CLIENTI%'))");
    EXPECT_TRUE(caption.contains(" sau \r"));
    // A line without "^" ends the filter; the lines before it count.
    EXPECT_EQ(ComposeListFilter("1^DEN=A\rDEN=B\r1^X=C", caption),
              "(DEN is not null and (UPPER(DEN::text) like '%A%'))");
    // A quote typed by the user stays inside the literal.
    EXPECT_EQ(ComposeListFilter("1^DEN=O'BRIEN", caption),
              "(DEN is not null and (UPPER(DEN::text) like '%O''BRIEN%'))");
    db::IsPostgreSQL = dialect;
}

TEST(ListTexts, ExportFileNameIsOneCleanLine) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.GetHeaderFooter(hfListFName) = {" Vanzari | Martie", "*2024/final "};
    l.GetHeaderFooter(hfListSubject) = {"Raport", "lunar"};
    l.ParseHeaders();
    EXPECT_EQ(l.NamesParsed[hfListFName], QStringList{"Vanzari _ Martiex2024_final"});
    EXPECT_EQ(l.NamesParsed[hfListSubject], QStringList{"Raportlunar"});
}

TEST(ListTexts, PrintSettingsRoundTripAndRangeChecks) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.CreateListaForm(false);
    TPrintSetupSettings s;
    l.GetPrintSettings(s);
    EXPECT_FALSE(s.Modified);
    s.LeftMargin = 15;
    s.PaperSize = 8;
    s.Modified = true;
    l.SetPrintSettings(s);
    EXPECT_EQ(l.LeftMargin, 15);
    EXPECT_EQ(l.PaperSize, 8);
    EXPECT_TRUE(l.FGrid->Modified);
    s.RightMargin = 70000;
    s.TopMargin = 3;
    EXPECT_THROW(l.SetPrintSettings(s), qox::Error);
    EXPECT_EQ(l.TopMargin, 0);  // values after the failing one are not taken
}

TEST(ListTexts, OracleValueTooLargeWithoutRepairContextIsNotTreated) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    EXPECT_FALSE(l.CheckIsFieldSizeErr("ORA-12899: valoare prea mare"));
    EXPECT_FALSE(l.CheckIsFieldSizeErr("alta eroare"));
}

TEST(ListTexts, CaptionListOfFields) {
    TQormLista l(TQormLista::Offline{}, 1, 0);
    l.AddField("DEN", "Denumire", data::FieldType::String, 50, {T::ctStandard});
    EXPECT_EQ(l.CaptionListOfFields(",den,val"), "Denumire,VAL,...");
    EXPECT_EQ(l.CaptionListOfFields(""), "");
}

}  // namespace
}  // namespace qox::lists
