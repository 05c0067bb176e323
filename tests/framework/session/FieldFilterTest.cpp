// Filter clauses typed under a column, as tables of cases for both dialects and for the local
// filter; the expected conditions are those of the filter rules.
#include "../db/DialectScope.h"
#include "framework/session/ConstGlobals.h"
#include "framework/session/FieldFilter.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/ScriptedUserInterface.h"

#include <gtest/gtest.h>

using namespace qox::session;
using qox::db::test::DialectScope;

namespace {

struct FilterCase {
    const char* text;
    int kind;
    const char* oracle;  // Oracle server (and, with the local flag, the local filter)
    const char* postgres;
};

class FieldFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        qox::rtl::SetFormatSettings(qox::rtl::ServerFormatSettings());
        ui = std::make_shared<qox::ui::ScriptedUserInterface>();
        qox::ui::SetUserInterface(ui);
    }
    void TearDown() override {
        qox::ui::SetUserInterface(nullptr);
        ModInteractiv = false;
    }
    static QString Filter(const char* text, int kind, bool postgres, bool local = false,
                          const QStringList* pick = nullptr) {
        DialectScope dialect(postgres);
        QString markup;
        return ComposeFieldFilter("Coloana", "col", QString::fromUtf8(text), kind, markup, pick,
                                  local);
    }
    void Check(const std::vector<FilterCase>& cases) {
        for (const FilterCase& c : cases) {
            EXPECT_EQ(Filter(c.text, c.kind, false), QString::fromUtf8(c.oracle)) << c.text;
            EXPECT_EQ(Filter(c.text, c.kind, true), QString::fromUtf8(c.postgres)) << c.text;
        }
    }
    std::shared_ptr<qox::ui::ScriptedUserInterface> ui;
};

TEST_F(FieldFilterTest, TextColumns) {
    Check({
        {"ABC", 0, "col is not null and (UPPER(col) like '%ABC%')",
         "col is not null and (UPPER(col::text) like '%ABC%')"},
        {"=ABC", 0, "col is not null and (UPPER(col) = 'ABC')",
         "col is not null and (UPPER(col::text) = 'ABC')"},
        {"!ABC", 0, "col is not null and (NOT(UPPER(col) like '%ABC%'))",
         "col is not null and (NOT(UPPER(col::text) like '%ABC%'))"},
        {"AB/", 0, "col is not null and (UPPER(col) like 'AB%')",
         "col is not null and (UPPER(col::text) like 'AB%')"},
        {"/YZ", 0, "col is not null and (UPPER(col) like '%YZ')",
         "col is not null and (UPPER(col::text) like '%YZ')"},
        {"A/C", 0, "col is not null and (UPPER(col) BETWEEN 'A%' AND 'C%')",
         "col is not null and (UPPER(col::text)>='A%' AND UPPER(col::text)<='C%')"},
        {"A;B", 0, "col is not null and (UPPER(col) like '%A%' OR UPPER(col) like '%B%')",
         "col is not null and (UPPER(col::text) like '%A%' OR UPPER(col::text) like '%B%')"},
        {"A&B", 0, "col is not null and (UPPER(col) like '%A%' AND UPPER(col) like '%B%')",
         "col is not null and (UPPER(col::text) like '%A%' AND UPPER(col::text) like '%B%')"},
        {"A;B&C", 0,
         "col is not null and (UPPER(col) like '%A%' OR UPPER(col) like '%B%' AND UPPER(col) "
         "like '%C%')",
         "col is not null and (UPPER(col::text) like '%A%' OR UPPER(col::text) like '%B%' AND "
         "UPPER(col::text) like '%C%')"},
        {"A;", 0, "col is not null and (UPPER(col) like '%A%')",
         "col is not null and (UPPER(col::text) like '%A%')"},
        {"A;;B", 0, "col is not null and (UPPER(col) like '%A%')",
         "col is not null and (UPPER(col::text) like '%A%')"},
        {"?", 0, "col is  null ", "col is  null "},
        {"!?", 0, "col is not null ", "col is not null "},
        {"?;ABC", 0, "col is null or (col is not null and (UPPER(col) like '%ABC%'))",
         "col is null or (col is not null and (UPPER(col::text) like '%ABC%'))"},
        // Quotes typed by the user stay inside the literal.
        {"O'N\"X", 0, "col is not null and (UPPER(col) like '%O''N''X%')",
         "col is not null and (UPPER(col::text) like '%O''N''X%')"},
        {"", 0, "", ""},
    });
}

TEST_F(FieldFilterTest, NumberColumns) {
    Check({
        {">=100", 1, "col is not null and (COALESCE(col,0)>=100)",
         "col is not null and (COALESCE(col,0)>=100)"},
        {">100", 1, "col is not null and (COALESCE(col,0)>100)",
         "col is not null and (COALESCE(col,0)>100)"},
        {"<=5", 1, "col is not null and (COALESCE(col,0)<=5)",
         "col is not null and (COALESCE(col,0)<=5)"},
        {"<>5", 1, "col is not null and (col<>5)", "col is not null and (col<>5)"},
        {"1,5/2,5", 1, "col is not null and (col BETWEEN 1.5 AND 2.5)",
         "col is not null and (col>=1.5 AND col<=2.5)"},
        {"/7,5", 1, "col is not null and (col<=7.5)", "col is not null and (col<=7.5)"},
        {"3/", 1, "col is not null and (col>=3)", "col is not null and (col>=3)"},
        {"12", 1, "col is not null and (col LIKE '%12%')",
         "col is not null and (col::VARCHAR LIKE '%12%')"},
        {"=12,5", 1, "col is not null and (col=12.5)", "col is not null and (col=12.5)"},
        {"!=12", 1, "col is not null and (NOT(col=12))", "col is not null and (NOT(col=12))"},
        // Only numbers reach the condition, on both sides of the range separator.
        {"/1 OR 1=1", 1, "", ""},
        {"1/2)--", 1, "", ""},
        {"ABC", 1, "", ""},
    });
    // The local filter uses NVL.
    EXPECT_EQ(Filter(">=100", 1, true, true), "col is not null and (NVL(col,0)>=100)");
    EXPECT_EQ(Filter("1/2", 1, true, true), "col is not null and (col BETWEEN 1 AND 2)");
}

TEST_F(FieldFilterTest, InvertedNumberRangeWarnsAndYieldsNothing) {
    ui->AnswerMessage(qox::ui::ModalResult::Ok);
    EXPECT_EQ(Filter("5/1", 1, true), "");
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].text, "Eroare in conditie!");
    EXPECT_EQ(ui->Messages()[0].caption, "col");
    EXPECT_EQ(ui->Messages()[0].kind, qox::ui::DialogKind::Warning);
}

TEST_F(FieldFilterTest, DateColumns) {
    const char* pgDate = "to_date(To_Char(col, 'DD.MM.YYYY'),'DD.MM.YYYY')";
    auto pg = [&](const QString& rest) { return QString(pgDate) + rest; };
    const QString march = "to_date('01.03.2024', 'dd.mm.yyyy')";
    const QString marchEnd = "to_date('31.03.2024', 'dd.mm.yyyy')";
    struct DateCase {
        const char* text;
        QString oracle;
        QString postgres;
    };
    const std::vector<DateCase> cases = {
        {"03.2024", "col is not null and (trunc(col) BETWEEN " + march + " AND " + marchEnd + ")",
         "col is not null and (" + pg(">=" + march + " AND ") + pg("<=" + marchEnd) + ")"},
        {"2024",
         "col is not null and (trunc(col) BETWEEN to_date('01.01.2024', 'dd.mm.yyyy') AND "
         "to_date('31.12.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(">=to_date('01.01.2024', 'dd.mm.yyyy') AND ") +
             pg("<=to_date('31.12.2024', 'dd.mm.yyyy')") + ")"},
        {"24",
         "col is not null and (trunc(col) BETWEEN to_date('01.01.2024', 'dd.mm.yyyy') AND "
         "to_date('31.12.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(">=to_date('01.01.2024', 'dd.mm.yyyy') AND ") +
             pg("<=to_date('31.12.2024', 'dd.mm.yyyy')") + ")"},
        {">2024",
         "col is not null and (trunc(col) BETWEEN to_date('01.01.2024', 'dd.mm.yyyy') AND "
         "to_date('31.12.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(">=to_date('01.01.2024', 'dd.mm.yyyy') AND ") +
             pg("<=to_date('31.12.2024', 'dd.mm.yyyy')") + ")"},
        {">=05.03.2024", "col is not null and (trunc(col) >= to_date('5.3.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(" >= to_date('5.3.2024', 'dd.mm.yyyy')") + ")"},
        {"<>05.03.2024", "col is not null and (trunc(col) <> to_date('5.3.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(" <> to_date('5.3.2024', 'dd.mm.yyyy')") + ")"},
        {"/02.2024", "col is not null and (trunc(col) <= to_date('29.02.2024', 'dd.mm.yyyy'))",
         "col is not null and (" + pg(" <= to_date('29.02.2024', 'dd.mm.yyyy')") + ")"},
        {"03.2024/", "col is not null and (trunc(col) >= " + march + ")",
         "col is not null and (" + pg(" >= " + march) + ")"},
        {"05.03.2024", "col is not null and (trunc(col) = to_date('05.03.2024', 'dd.mm.yyyy'))",
         "col is not null and (col between to_timestamp('05.03.2024 00:00:00','dd.mm.yyyy "
         "hh24:mi:ss') and  to_timestamp('05.03.2024 23:59:59','dd.mm.yyyy hh24:mi:ss'))"},
        {">31.02.2024", "", ""},  // impossible with an operator: nothing, no message
    };
    for (const DateCase& c : cases) {
        EXPECT_EQ(Filter(c.text, 2, false), c.oracle) << c.text;
        EXPECT_EQ(Filter(c.text, 2, true), c.postgres) << c.text;
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(FieldFilterTest, ImpossibleDatesAndInvertedPeriodsWarn) {
    ui->AnswerMessage(qox::ui::ModalResult::Ok);
    EXPECT_EQ(Filter("31.02.2024", 2, true), "");
    ui->AnswerMessage(qox::ui::ModalResult::Ok);
    EXPECT_EQ(Filter("04.2024/03.2024", 2, false), "");
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(ui->Messages()[0].text, "Eroare in conditia 31.02.2024!");
    EXPECT_EQ(ui->Messages()[1].text, "Eroare in conditie! 01.04.2024>31.03.2024");
}

TEST_F(FieldFilterTest, PickListsAndYesNoColumns) {
    const QStringList colours = {"ALB", "NEGRU"};
    EXPECT_EQ(Filter("NE", 0, true, false, &colours), "col is not null and (col=1)");
    EXPECT_EQ(Filter("=ALB", 0, true, false, &colours), "col is not null and (col=0)");
    EXPECT_EQ(Filter("VERDE", 0, true, false, &colours), "");
    EXPECT_EQ(Filter("VERDE;ALB", 0, true, false, &colours), "col is not null and (col=0)");
    Check({
        {"DA", 3, "col is not null and (COALESCE(col,0)=1)",
         "col is not null and (COALESCE(col,0)=1)"},
        {"NU", 3, "col is not null and (COALESCE(col,0)=0)",
         "col is not null and (COALESCE(col,0)=0)"},
        {"1", 3, "col is not null and (COALESCE(col,0)=0)",
         "col is not null and (COALESCE(col,0)=0)"},
    });
    const QStringList yesNo = {"0==", "1=DA"};
    EXPECT_EQ(Filter("DA", 0, true, false, &yesNo), "col is not null and (col::VARCHAR LIKE '%1%')");
}

TEST_F(FieldFilterTest, RawConditionOnlyInAnInteractiveRun) {
    EXPECT_EQ(Filter("X@STATUS=1", 0, true), "");
    ModInteractiv = true;
    QString markup;
    EXPECT_EQ(ComposeFieldFilter("C", "col", "X@STATUS=1", 0, markup), "STATUS=1");
    EXPECT_EQ(markup, "@11 $1STATUS=1");
}

TEST_F(FieldFilterTest, CaptionMarkup) {
    QString markup;
    ComposeFieldFilter("Cod", "col", "!A;B", 0, markup);
    EXPECT_EQ(markup, " $5@9 Cod~=~@11 $1NU 'contine A $5$5 sau $1 'contine B $5");
    ComposeFieldFilter("Cod", "col", "", 0, markup);
    EXPECT_EQ(markup, "");
}

TEST(CheckFilterKey, KeysByColumnKind) {
    qox::rtl::SetFormatSettings(qox::rtl::ServerFormatSettings());
    struct Case {
        int kind;
        QChar key;
        QChar expected;
    };
    const Case cases[] = {
        {0, 'a', 'a'},      {0, '%', QChar(0)},    {0, '~', QChar(0)}, {0, QChar(0x0103), QChar(0)},
        {0, QChar(8), QChar(8)}, {3, '}', '}'},     {1, '.', ','},      {1, 'a', QChar(0)},
        {1, '/', '/'},      {1, '-', '-'},         {2, '.', '.'},      {2, '-', QChar(0)},
        {2, '7', '7'},      {5, '1', QChar(0)},
    };
    for (const Case& c : cases) {
        QChar key = c.key;
        CheckFilterKey(c.kind, key);
        EXPECT_EQ(key.unicode(), c.expected.unicode()) << c.kind << " " << int(c.key.unicode());
    }
}

}  // namespace
