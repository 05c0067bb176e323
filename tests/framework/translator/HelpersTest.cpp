// The small text rules the translation steps share.
#include "framework/translator/OracleToPostGre.h"

#include <gtest/gtest.h>

namespace {

using qox::translator::TOracleToPostGre;

TEST(Helpers, PadCallArgumentsCountsOnlyTopLevelArguments) {
    struct Case {
        const char* call;
        int params;
        const char* kind;
        const char* expected;
    };
    const Case cases[] = {
        {"PKG_F(A, ROUND(B,2))", 4, "FUNCTION", "PKG_F(NULL,A, ROUND(B,2),NULL)"},
        {"PKG_F(A, 'x,y')", 3, "FUNCTION", "PKG_F(NULL,A, 'x,y')"},
        {"PKG_F(A, 'it''s, ok', F(1,(2,3)))", 4, "FUNCTION",
         "PKG_F(NULL,A, 'it''s, ok', F(1,(2,3)))"},
        {"PKG_P(A)", 3, "PROCEDURE", "PKG_P(A,NULL,NULL)"},
        {"PKG_G", 2, "FUNCTION", "PKG_G(NULL,NULL)"},
        {"PKG_P()", 0, "PROCEDURE", "PKG_P()"},
        {"PKG_F()", 2, "FUNCTION", "PKG_F(NULL,NULL)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TOracleToPostGre::PadCallArguments(c.call, c.params, c.kind).toStdString(),
                  c.expected)
            << c.call;
}

TEST(Helpers, SplitTextAndTrailingChar) {
    struct Case {
        const char* text;
        QStringList parts;
    };
    const Case cases[] = {
        {"PKG.F", {"PKG", "F"}}, {"PKG.", {"PKG"}}, {"A..B", {"A", "", "B"}}, {"", {}}};
    for (const auto& c : cases) {
        QStringList list{"kept"};
        TOracleToPostGre::SplitText(c.text, '.', list);
        EXPECT_EQ(list, QStringList{"kept"} + c.parts) << c.text;
    }
    EXPECT_EQ(TOracleToPostGre::RemoveTrailingChar("", ','), "");
    EXPECT_EQ(TOracleToPostGre::RemoveTrailingChar("a,b,", ','), "a,b");
    EXPECT_EQ(TOracleToPostGre::RemoveTrailingChar("a,b", ','), "a,b");
}

TEST(Helpers, OracleTypesMapToPostgres) {
    struct Case {
        const char* oracle;
        const char* pg;
        bool numeric;
        bool scale;
    };
    const Case cases[] = {
        {"Varchar2 (100)", "varchar", false, false},
        {"CLOB", "varchar", false, false},
        {"NUMBER(15,2)", "numeric", true, true},
        {"number", "numeric", true, false},
        {"INTEGER", "NUMERIC", true, false},
        {"PLS_INTEGER", "NUMERIC", true, false},
        {"DATE", "date", false, false},
        {"ARTICOLE%ROWTYPE", "RECORD", false, false},
        {"SYS_REFCURSOR", "REFCURSOR", false, false},
        {"T_TAB", "T_TAB", false, false},
        {"ARTICOLE.COD%TYPE", "ARTICOLE.COD%TYPE", false, false},
    };
    for (const auto& c : cases) {
        bool scale = !c.scale;
        EXPECT_EQ(TOracleToPostGre::OraTypeToPG(c.oracle).toStdString(), c.pg) << c.oracle;
        EXPECT_EQ(TOracleToPostGre::IsNumericType(c.oracle, &scale), c.numeric) << c.oracle;
        EXPECT_EQ(scale, c.scale) << c.oracle;
    }
}

TEST(Helpers, RownumConditionsBecomeLimits) {
    struct Case {
        const char* where;
        const char* limit;  // nullptr: not a limit
    };
    const Case cases[] = {
        {"ROWNUM <= 10", "limit 10"},         {"ROWNUM < 10", "limit 9"},
        {"ROWNUM > 5", "limit ALL offset 5"}, {"ROWNUM >= 5", "limit ALL offset 4"},
        {"rownum = 3", "limit 1 offset 2"},   {"X = 1 AND ROWNUM <= 10", nullptr}};
    for (const auto& c : cases) {
        QString limit;
        EXPECT_EQ(TOracleToPostGre::RownumToLimit(c.where, limit), c.limit != nullptr) << c.where;
        if (c.limit) {
            EXPECT_EQ(limit.toStdString(), c.limit) << c.where;
        }
    }
}

TEST(Helpers, BuiltinNames) {
    const std::pair<const char*, const char*> cases[] = {{"nvl", "COALESCE"},
                                                         {"LISTAGG", "STRING_AGG"},
                                                         {"SysDate", "CURRENT_TIMESTAMP"},
                                                         {"C.COLUMN_ID", "C.ORDINAL_POSITION"},
                                                         {"DATA_SCALE", "NUMERIC_SCALE"},
                                                         {"column_id", "column_id"},
                                                         {"DENUMIRE", "DENUMIRE"}};
    for (const auto& [name, mapped] : cases)
        EXPECT_EQ(TOracleToPostGre::MapBuiltinName(name).toStdString(), mapped) << name;
}

}  // namespace
