// Every construct Oracle accepts gives a tree: one row per construct, with the element that
// stands for it in the tree (an XPath over the parser's answer).
#include "framework/translator/PlsqlParser.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using qox::translator::ParseError;
using qox::translator::PlsqlParser;

std::string Dump(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ");
    return out.str();
}

struct Construct {
    const char* name;
    const char* text;
    const char* xpath;  // must select at least one node
};

void ExpectTrees(const std::vector<Construct>& cases) {
    for (const Construct& c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document doc;
        try {
            PlsqlParser::Parse(c.text, doc);
        } catch (const ParseError& e) {
            ADD_FAILURE() << "refused: " << e.what();
            continue;
        }
        EXPECT_TRUE(doc.select_node(c.xpath)) << c.xpath << "\n" << Dump(doc);
    }
}

TEST(ParserConstructs, ConditionalCompilationKeepsTheBranchChosenWithNoFlags) {
    ExpectTrees({
        {"flag unset: $else",
         "BEGIN $if $$dbg $then x := 1; $else x := 2; $end END;",
         "//assignment_statement[right//value='2'][not(//value='1')]"},
        {"$elsif on the release", "BEGIN $if $$dbg $then x := 1; $elsif dbms_db_version.ver_le_19 "
         "$then x := 3; $else x := 2; $end END;",
         "//assignment_statement/right//value[.='3']"},
        {"older release is false", "BEGIN $if dbms_db_version.ver_le_12_2 $then x := 1; $end y := 0; END;",
         "//body_statement_list[count(statement)=1] | /sqlscript/statement/plsql_block_statement/"
         "body_statement_list[count(statement)=1]"},
        {"in declarations", "DECLARE $if $$dbg $then d NUMBER; $else e NUMBER; $end BEGIN NULL; END;",
         "//variable_declaration_statement/variable_name[full_name='e']"},
        {"in a package specification",
         "CREATE PACKAGE P IS $if dbms_db_version.version >= 19 $then g NUMBER; $end END;",
         "//create_package_statement/declare_section/statement[@type='sstplsql_vardecl']"},
        {"$$plsql_unit and $$plsql_line",
         "CREATE FUNCTION F RETURN VARCHAR2 IS BEGIN\n RETURN $$plsql_unit || $$plsql_line; END;",
         "//return_statement//value[.=\"'F'\"]/ancestor::return_statement//value[.='2']"},
        {"nested $if", "BEGIN $if not $$a is not null $then $if $$b $then x := 1; $else x := 4; $end "
         "$end END;", "//assignment_statement/right//value[.='4']"},
    });
}

TEST(ParserConstructs, ConditionalCompilationFaults) {
    for (const char* text : {"BEGIN $if 1 = 1 $then $error 'not on this release' $end $end END;",
                             "BEGIN $then x := 1; END;", "BEGIN $if $$x $then x := 1; END;",
                             "BEGIN $if $$x x := 1; $end END;"}) {
        pugi::xml_document doc;
        EXPECT_THROW(PlsqlParser::Parse(text, doc), ParseError) << text;
    }
    pugi::xml_document doc;
    try {
        PlsqlParser::Parse("BEGIN\n$if true $then $error 'kept off' || ' here' $end $end\nEND;", doc);
        ADD_FAILURE();
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "line 2: $ERROR kept off here");
    }
}

TEST(ParserConstructs, CallsAndIndexesOnResults) {
    ExpectTrees({
        {"method of a call result", "BEGIN x := o.get(1).get_string(); END;",
         "//right[@expr_type='object_access_t']/object_access_expr[first_expr/@expr_type="
         "'function_t'][member='get_string'][index_args]"},
        {"index of an element as a target", "BEGIN fonts(9).w(i) := 600; END;",
         "//left[@expr_type='object_access_t']/object_access_expr[member='w']/index_args/"
         "expression//full_name[.='i']"},
        {"index of an index", "BEGIN x := t(1)(2); END;",
         "//object_access_expr[count(index_args)=1]/first_expr//functionName[full_name='t']"},
        {"chain of members", "BEGIN y := workbook.sheets(s).rows.first(); END;",
         "//object_access_expr[member[1]='rows'][member[2]='first'][index_args]"},
        {"attribute with an index", "BEGIN x := SQL%BULK_ROWCOUNT(i); END;",
         "//object_access_expr/first_expr//full_name[.='SQL%BULK_ROWCOUNT']"},
    });
}

TEST(ParserConstructs, FunctionsInFrom) {
    ExpectTrees({
        {"TABLE(collection)", "BEGIN select count(*) into x from table(p_list); END;",
         "//table_reference[@type='function']/function_table_reference/expression//"
         "functionName[full_name='table']"},
        {"table function with alias", "SELECT t.column_value FROM TABLE(pkg.split(s, ',')) t;",
         "//function_table_reference[alias_clause]/expression//full_name[.='pkg.split']"},
        {"XMLTABLE", "SELECT x.a FROM XMLTABLE('/r' PASSING d COLUMNS a NUMBER PATH 'a') x;",
         "//function_table_reference/expression[@expr_type='special_function_t']"},
        {"LATERAL", "SELECT * FROM t, LATERAL (SELECT * FROM u WHERE u.id = t.id) v;",
         "//query_table_reference[@lateral='TRUE']"},
    });
}

TEST(ParserConstructs, ObjectAndCollectionConditions) {
    ExpectTrees({
        {"NEW constructor", "BEGIN v := NEW t_point(1, 2); END;",
         "//functionCall[@constructor='NEW']/functionName[full_name='t_point']"},
        {"IS EMPTY", "BEGIN IF l IS EMPTY THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='IS EMPTY']"},
        {"IS NOT EMPTY", "BEGIN IF l IS NOT EMPTY THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='IS NOT EMPTY']"},
        {"IS OF", "BEGIN IF o IS OF (ONLY t_sub) THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='IS OF'][type_list='(ONLY t_sub)']"},
        {"MEMBER OF", "BEGIN IF 3 MEMBER OF l THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='MEMBER OF']/second_expr"},
        {"NOT MEMBER", "BEGIN IF 3 NOT MEMBER l THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='NOT MEMBER']"},
        {"SUBMULTISET OF", "BEGIN IF a SUBMULTISET OF b THEN NULL; END IF; END;",
         "//collection_condition_expr[@operator='SUBMULTISET OF']"},
        {"TREAT", "BEGIN x := TREAT(o AS t_sub).extra; END;",
         "//object_access_expr[member='extra']/first_expr/special_function[@name='TREAT']"
         "/datatype[value='t_sub']"},
        {"MULTISET EXCEPT", "BEGIN c := a MULTISET EXCEPT DISTINCT b; END;",
         "//right[@expr_type='multiset_t']/binary_expr[@operator='MULTISET EXCEPT DISTINCT']"},
        {"SET()", "BEGIN c := SET(a); END;", "//functionName[full_name='SET']"},
        {"CAST(MULTISET(query))",
         "SELECT CAST(MULTISET(SELECT id FROM t) AS t_ids) FROM dual;",
         "//cast_function/expression/special_function[@name='MULTISET']/subquery"},
    });
}

TEST(ParserConstructs, StatementAndExpressionForms) {
    ExpectTrees({
        {"infix MOD", "BEGIN x := a MOD 7; END;",
         "//right[@expr_type='arithmetic_modulo_t']/binary_expr[@operator='MOD']"},
        {"MOD as a function still", "BEGIN x := MOD(a, 7); END;",
         "//functionName[full_name='MOD']"},
        {"USING OUT and IN", "BEGIN EXECUTE IMMEDIATE 'begin :a := f(:b); end;' USING OUT x, IN y; END;",
         "//using_list[expression[1]/@mode='OUT'][expression[2]/@mode='IN']"},
        {"USING IN OUT", "BEGIN EXECUTE IMMEDIATE s USING IN OUT x; END;",
         "//using_list/expression[@mode='IN OUT']"},
        {"AT TIME ZONE", "BEGIN d := systimestamp AT TIME ZONE 'UTC'; END;",
         "//right[@expr_type='at_time_zone_t']/binary_expr[@operator='AT TIME ZONE']/second_expr"},
        {"CHARACTER SET ANY_CS",
         "CREATE FUNCTION F(p IN VARCHAR2 CHARACTER SET ANY_CS) RETURN VARCHAR2 CHARACTER SET "
         "p%CHARSET IS BEGIN RETURN p; END;",
         "//parameter_declaration/datatype[value='VARCHAR2 CHARACTER SET ANY_CS']"},
        {"INSERT VALUES record", "BEGIN INSERT INTO t VALUES r; END;",
         "//insert_values/record//full_name[.='r']"},
        {"WHERE CURRENT OF", "BEGIN UPDATE t SET a = 1 WHERE CURRENT OF c; END;",
         "//where_clause/condition[@expr_type='current_of_t']/current_of_expr/cursor_name"},
        {"named cursor arguments", "BEGIN OPEN c(p => 1, q => 2); END;",
         "//open_statement/cursor_arguments/expression[@expr_type='ref_arrow_t']"},
        {"IN without parentheses", "BEGIN IF x IN 'a' THEN NULL; END IF; END;",
         "//in_expr/second_expr[@expr_type='list_t']/list_expr/expression_list/expression"},
        {"FOR over another package's cursor", "BEGIN FOR r IN pkg.cur(1, 2) LOOP NULL; END LOOP; END;",
         "//cursor_for_loop_statement[cursor_name/full_name='pkg.cur']/cursor_arguments"},
        {"WITH in a cursor", "DECLARE CURSOR c IS WITH q AS (SELECT 1 a FROM dual) SELECT a FROM "
         "q; BEGIN NULL; END;",
         "//cursor_declaration_statement/select_statement/cte_list/cte"},
        {"WITH in a FOR loop", "BEGIN FOR r IN (WITH q AS (SELECT 1 a FROM dual) SELECT a FROM q) "
         "LOOP NULL; END LOOP; END;",
         "//cursor_for_loop_statement/select_statement/cte_list"},
        {"parenthesised set operand and ORDER BY",
         "SELECT a FROM t UNION (SELECT b FROM u) ORDER BY 1;",
         "//query_expression[binary_query_expression]/order_by_clause"},
        {"row limiting", "SELECT a FROM t ORDER BY a FETCH FIRST 5 ROWS ONLY;",
         "//query_specification[row_limiting_clause='FETCH FIRST 5 ROWS ONLY']"},
        {"RESULT_CACHE RELIES_ON",
         "CREATE FUNCTION F RETURN NUMBER RESULT_CACHE RELIES_ON (t, u) IS BEGIN RETURN 1; END;",
         "//function_specification_statement/function_name[full_name='F']"},
        {"package clauses", "CREATE PACKAGE P AUTHID CURRENT_USER ACCESSIBLE BY (PACKAGE Q) IS "
         "g NUMBER; END;", "//create_package_statement/package_name"},
        {"RETURNING INTO", "BEGIN INSERT INTO t (a) VALUES (1) RETURNING id INTO v; END;",
         "//insert_statement/returning_clause[expression_list/expression][into_list/expression]"},
        {"BULK COLLECT marked", "BEGIN SELECT a BULK COLLECT INTO l FROM t; FETCH c BULK COLLECT "
         "INTO l LIMIT 10; END;", "//fetch_statement/into_list[@bulk='TRUE']"},
        {"COUNT(DISTINCT)", "SELECT COUNT(DISTINCT a) FROM t;",
         "//functionCall[@aggregateType='DISTINCT']"},
        {"aggregate ORDER BY", "SELECT XMLAGG(x ORDER BY y DESC) FROM t;",
         "//generic_function/order_by_clause/order_by_item[@sort_order='DESC']"},
        {"PRAGMA EXCEPTION_INIT", "DECLARE e EXCEPTION; PRAGMA EXCEPTION_INIT(e, -20001); BEGIN "
         "NULL; END;",
         "//pragma_declaration_statement[@kind='EXCEPTION_INIT'][error_number='-20001']/"
         "exception_name[full_name='e']"},
        {"SUBTYPE", "DECLARE SUBTYPE t_n IS PLS_INTEGER RANGE 1 .. 5 NOT NULL; BEGIN NULL; END;",
         "//subtype_declaration_statement[subtype_name/full_name='t_n'][datatype/value='PLS_INTEGER']"},
        {"exception declaration", "DECLARE e EXCEPTION; BEGIN RAISE e; END;",
         "//exception_declaration_statement/exception_name[full_name='e']"},
        {"multi-table INSERT", "BEGIN INSERT ALL INTO a VALUES (1) INTO b VALUES (2) SELECT * FROM "
         "dual; END;", "//statement[@type='sstinsert_multitable']"},
        {"OPEN FOR USING", "BEGIN OPEN c FOR 'SELECT * FROM t WHERE a = :1' USING v; END;",
         "//open_for_statement/using_list/expression"},
        {"loop labels", "BEGIN <<o>> LOOP EXIT o WHEN x > 1; END LOOP o; END;",
         "//statement[@label='o']/loop_statement//exit_statement[label='o'][condition]"},
        {"LOG ERRORS", "BEGIN INSERT INTO t VALUES (1) LOG ERRORS INTO err$_t REJECT LIMIT 10; END;",
         "//insert_statement[log_errors_clause='LOG ERRORS INTO err$_t REJECT LIMIT 10']"},
        {"object type body", "CREATE TYPE BODY t_punct AS CONSTRUCTOR FUNCTION t_punct(x NUMBER) "
         "RETURN SELF AS RESULT IS BEGIN RETURN; END; MEMBER FUNCTION dist RETURN NUMBER IS BEGIN "
         "RETURN 0; END; END;",
         "/sqlscript/statement[@type='sstcreatetypebody']"},
    });
}

TEST(ParserConstructs, SqlXml) {
    ExpectTrees({
        {"XMLELEMENT(NAME ...)", "SELECT XMLELEMENT(NAME \"emp\", XMLATTRIBUTES(e.id AS \"id\"), "
         "e.name) FROM e;",
         "//special_function[@name='XMLELEMENT'][keyword='NAME'][name='\"emp\"']/expression/"
         "special_function[@name='XMLATTRIBUTES'][name='\"id\"']"},
        {"XMLELEMENT without NAME", "SELECT XMLELEMENT(emp, e.name) FROM e;",
         "//special_function[@name='XMLELEMENT'][name='emp'][expression]"},
        {"XMLSERIALIZE", "SELECT XMLSERIALIZE(CONTENT x AS CLOB INDENT SIZE = 2) FROM t;",
         "//special_function[@name='XMLSERIALIZE'][keyword='CONTENT'][datatype/value='CLOB']"},
        {"XMLTABLE ... PASSING ... COLUMNS",
         "SELECT * FROM XMLTABLE(XMLNAMESPACES('u' AS \"p\"), '/r/i' PASSING BY VALUE doc COLUMNS "
         "n FOR ORDINALITY, a VARCHAR2(10) PATH 'a' DEFAULT 'x', b NUMBER PATH '@b') x;",
         "//special_function[@name='XMLTABLE'][keyword='PASSING'][column_name='n']"
         "[column_name='b'][datatype/value='VARCHAR2(10)']"},
        {"XMLQUERY", "SELECT XMLQUERY('/a' PASSING x RETURNING CONTENT) FROM t;",
         "//special_function[@name='XMLQUERY'][keyword='RETURNING']"},
        {"XMLEXISTS", "SELECT 1 FROM t WHERE XMLEXISTS('/a' PASSING x);",
         "//special_function[@name='XMLEXISTS']"},
        {"XML EXTRACT function", "SELECT EXTRACT(x, '/a/text()') FROM t;",
         "//functionCall[@type='unknown_t']/functionName[full_name='EXTRACT']"},
    });
}

}  // namespace
