// The parser takes outside text: it answers with a tree or a ParseError, whatever the input.
#include "framework/translator/PlsqlParser.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using qox::translator::ParseError;
using qox::translator::PlsqlParser;

// Parses and tells what came out: "tree" or "error".
std::string Outcome(const std::string& text) {
    pugi::xml_document doc;
    try {
        PlsqlParser::Parse(text, doc);
        return "tree";
    } catch (const ParseError&) {
        return "error";
    }
}

TEST(Parser, HostileInputGivesATreeOrAnError) {
    static const char kControlBytes[] = "SELECT \0\x01\xff FROM T;";  // with its NUL inside
    struct Case {
        std::string text;
        const char* outcome;
    };
    const Case cases[] = {
        {"", "tree"},
        {";;;/", "tree"},
        {"SELECT 'unterminated FROM DUAL", "error"},
        {"SELECT q'[it's]' FROM DUAL;", "tree"},
        {"/* open comment", "tree"},
        {"\"open quoted", "error"},
        {std::string(kControlBytes, sizeof kControlBytes - 1), "error"},
        {"BEGIN <<l>> NULL; END;", "tree"},
        {std::string(100000, '('), "error"},
        {"SELECT " + std::string(5000, '(') + "1" + std::string(5000, ')') + " FROM DUAL;",
         "error"},
        {"BEGIN " + std::string(2000, 'X') + " := 1; END;", "tree"},
        {"SELECT * FROM A LEFT", "error"},
        {"CREATE PACKAGE", "error"},
        {"FOR", "error"},
        {"SELECT A FROM T WHERE A IN", "error"},
        {"MERGE INTO T USING S ON (1=1) WHEN", "error"},
        {"SELECT CASE WHEN", "error"},
        {"BEGIN IF A THEN ELSIF", "error"},
    };
    for (const auto& c : cases) EXPECT_EQ(Outcome(c.text), c.outcome) << c.text.substr(0, 60);
}

TEST(Parser, TreeUsesTheTranslatorsVocabulary) {
    pugi::xml_document doc;
    PlsqlParser::Parse(
        "CREATE OR REPLACE PROCEDURE P(A IN OUT NUMBER) IS BEGIN A := A + 1; PKG.F(A); END;", doc);
    const pugi::xml_node stmt = doc.document_element().child("statement");
    EXPECT_STREQ(stmt.attribute("type").value(), "sstplsql_createprocedure");
    const pugi::xml_node proc =
        stmt.child("create_procedure_statement").child("procedure_specification_statement");
    EXPECT_STREQ(proc.child("procedure_name").child_value("full_name"), "P");
    EXPECT_STREQ(
        proc.child("parameter_declaration_list").child("parameter_declaration").child_value("mode"),
        "IN OUT");
    const pugi::xml_node body = proc.child("body_statement_list");
    EXPECT_STREQ(body.child("statement").attribute("type").value(), "sst_assignstmt");
    EXPECT_STREQ(body.child("statement").next_sibling().attribute("type").value(),
                 "sstplsql_procbasicstmt");
    EXPECT_STREQ(body.child("statement")
                     .child("assignment_statement")
                     .child("right")
                     .attribute("expr_type")
                     .value(),
                 "arithmetic_plus_t");
}

}  // namespace
