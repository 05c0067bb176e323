// The texts the translation rules give, held against texts written from the rules themselves
// (never regenerated from the translator's output). Where the translator departs on purpose, the
// row names the departure and holds both texts: ours must come out, the rule's must not.
#include "framework/translator/OracleToPostGre.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

namespace {

using qox::translator::TFunctionRow;
using qox::translator::TOracleToPostGre;

QString Lines(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

// The PostgreSQL text of `oracle` (a file as oratopg reads it), the function table holding `rows`.
QString Translate(const QString& oracle, const std::vector<TFunctionRow>& rows = {}) {
    TOracleToPostGre t({}, QCoreApplication::applicationDirPath() + "/no-function-table");
    t.SkemaOraRarazi = "RARAZI";
    for (const TFunctionRow& r : rows) {
        t.FFunctii.Append(r);
        t.FFunctiiSet.Append(r);
    }
    EXPECT_TRUE(t.TranslateScript(oracle.split('\n'))) << t.LastParseError.toStdString();
    return Lines(t.FPGOutput.join("\n"));
}

struct Rule {
    const char* name;
    const char* oracle;
    const char* part;                 // the text the rule gives, found in the output
    const char* departure = nullptr;  // why we write otherwise ...
    const char* ours = nullptr;       // ... and what we write instead
};

void ExpectRules(const std::vector<Rule>& rules, const std::vector<TFunctionRow>& rows = {}) {
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.name);
        const QString out = Translate(r.oracle, rows);
        if (!r.departure) {
            EXPECT_TRUE(out.contains(r.part)) << "expected:\n" << r.part << "\nin:\n"
                                              << out.toStdString();
            continue;
        }
        EXPECT_TRUE(out.contains(r.ours)) << r.departure << "\nexpected:\n" << r.ours << "\nin:\n"
                                          << out.toStdString();
        EXPECT_FALSE(out.contains(r.part)) << "the rule's text came out: " << r.part;
    }
}

TEST(PartTexts, FunctionCallsAndBuiltIns) {
    ExpectRules({
        {"NVL", "SELECT NVL(A, 0) FROM T;", "SELECT COALESCE(A, 0)\nFROM T;"},
        {"DECODE with a default",
         "SELECT DECODE(X, 1, 'A', 2, 'B', 'C') FROM T;",
         "SELECT CASE \n WHEN  X=1 THEN 'A' WHEN  X=2 THEN 'B' ELSE  'C' END \nFROM T;"},
        {"DECODE without a default", "SELECT DECODE(X, 1, 'A') FROM T;",
         "CASE \n WHEN  X=1 THEN 'A' END "},
        {"DECODE of two arguments stays", "SELECT DECODE(X, 1) FROM T;", "SELECT DECODE(X, 1)"},
        {"DECODE with NULL", "SELECT DECODE(X, NULL, 'N', 'Y') FROM T;",
         " WHEN  X=NULL THEN 'N'",
         "DECODE matches NULL with NULL; X=NULL is never true", " WHEN  X IS NULL THEN 'N'"},
        {"TRUNC of a date", "SELECT TRUNC(DATADOC), TRUNC(SYSDATE), TRUNC(AMOUNT, 2) FROM T;",
         "SELECT DATE_TRUNC('DAY',DATADOC), DATE_TRUNC('DAY',CURRENT_TIMESTAMP), TRUNC(AMOUNT, 2)"},
        {"ROUND", "SELECT ROUND(A * B, 2), ROUND(X, N) FROM T;",
         "SELECT ROUND((A * B)::numeric, 2), ROUND((X)::numeric, (N)::int)"},
        {"TO_NUMBER and TO_CHAR",
         "SELECT TO_NUMBER(S), TO_CHAR(D), TO_CHAR(D, 'dd.mm.yyyy') FROM T;",
         "SELECT S::numeric, (D)::varchar, TO_CHAR(D, 'dd.mm.yyyy')"},
        {"STRAGG3200", "SELECT STRAGG3200(NAME) FROM T;", "SELECT STRING_AGG(NAME,',')"},
        {"unknown procedure as a statement", "BEGIN PROC_X; END;", "PERFORM PROC_X();"},
    });
    const std::vector<TFunctionRow> table = {
        {"RARAZI", "", "F3", "F3", 1, 3, "FUNCTION", 1, "", "NUMBER"},
        {"QORMADMIN", "PKG", "F", "F", 0, 2, "FUNCTION", 1, "", "NUMBER"},
    };
    ExpectRules({
        {"a function of the table in an expression", "BEGIN X := F3(1); END;",
         "X := (SELECT F3.QOX_RESULT FROM F3(NULL,1,NULL));"},
        {"... and as a statement", "BEGIN F3(1); END;", "PERFORM F3(NULL,1,NULL);"},
        {"the administration schema", "BEGIN X := QORMADMIN.PKG.F; END;",
         "X := (SELECT PKG_F.QOX_RESULT FROM PKG_F(NULL,NULL));"},
    },
                table);
}

TEST(PartTexts, StatementsOfData) {
    ExpectRules({
        {"UPDATE without WHERE", "UPDATE T SET X = 1;", "UPDATE T\nSET\nX = 1\n;"},
        {"UPDATE with an alias", "UPDATE T A SET A.X = 1, A.Y = 2 WHERE A.ID = 5;",
         "UPDATE T A\nSET\nX = 1,\nY = 2\nWHERE\n A.ID = 5\n;"},
        {"INSERT VALUES", "INSERT INTO T (A, B) VALUES (1, 2);",
         "INSERT INTO T\n(\nA, B\n)\nVALUES\n(\n1, 2\n);"},
        {"INSERT SELECT", "INSERT INTO T SELECT * FROM S;", "INSERT INTO T\nSELECT *\nFROM S;"},
        {"INSERT into FIELDS", "INSERT INTO T FIELDS (A) VALUES (1);",
         "INSERT INTO T \n(\nA\n)"},
        {"DELETE", "DELETE FROM T WHERE ID = 1;", "DELETE FROM T\nWHERE\n ID = 1;"},
        {"SELECT INTO from DUAL", "BEGIN SELECT 1 INTO x FROM DUAL; END;", "SELECT 1\nINTO x;",
         "INTO STRICT: no row or several rows raise errors, as in Oracle",
         "SELECT 1\nINTO STRICT x;"},
        {"MINUS", "SELECT A FROM T MINUS SELECT A FROM S;", "SELECT A\nFROM T\nEXCEPT\nSELECT A\nFROM S;"},
        {"UNION ALL", "SELECT A FROM T UNION ALL SELECT A FROM S;", "\nUNION ALL \n"},
        {"ROWNUM <=", "SELECT * FROM T WHERE ROWNUM <= 10;", "SELECT *\nFROM T\n  limit 10;"},
        {"ROWNUM <", "SELECT * FROM T WHERE ROWNUM < 10;", "  limit 9;"},
        {"ROWNUM >", "SELECT * FROM T WHERE ROWNUM > 5;", "  limit ALL offset 5;"},
        {"ROWNUM >=", "SELECT * FROM T WHERE ROWNUM >= 5;", "  limit ALL offset 4;"},
        {"ROWNUM =", "SELECT * FROM T WHERE ROWNUM = 1;", "SELECT *\nFROM T\n  limit 1;"},
        {"aliases of select items", "SELECT A AS \"Total Value\", B data, C document, D val FROM T;",
         "SELECT A AS TOTAL_VALUE, B AS DATA, C AS DOCUMENT, D VAL"},
        {"sub-queries without aliases",
         "SELECT * FROM (SELECT 1 X FROM T), (SELECT 2 Y FROM T);",
         "FROM (\nSELECT 1 X\nFROM T\n) A_PG, (\nSELECT 2 Y\nFROM T\n) B_PG;"},
        {"LEFTOUTER join", "SELECT * FROM T LEFT JOIN S ON S.ID = T.ID;",
         "FROM T\nLEFT JOIN S ON  S.ID = T.ID;"},
        {"ORDER BY", "SELECT A FROM T ORDER BY A, B DESC;", "ORDER BY \n  A , B DESC;"},
        {"ROLLUP", "SELECT A FROM T GROUP BY ROLLUP(A, B);", "GROUP BY \n   ROLLUP(A, B)"},
        {"WITH", "WITH Q AS (SELECT 1 A FROM T) SELECT A FROM Q;", "WITH \nQ AS \n"},
        {"MERGE", "BEGIN MERGE INTO T A USING S B ON (A.ID = B.ID) WHEN MATCHED THEN UPDATE SET "
                  "A.X = B.X WHEN NOT MATCHED THEN INSERT (A.ID, A.X) VALUES (B.ID, B.X); END;",
         "FOR B IN ( SELECT * FROM S B) LOOP\nUPDATE  T A\n SET X = B.X\nWHERE\n A.ID = B.ID;\n"
         "IF NOT FOUND THEN  \n  INSERT INTO T AS A\n (ID, X) VALUES (B.ID, B.X) ;\nEND IF;  \n"
         "END LOOP;"},
    });
}

TEST(PartTexts, RoutinesAndDeclarations) {
    ExpectRules({
        {"function without parameters",
         "CREATE OR REPLACE FUNCTION F RETURN NUMBER IS BEGIN RETURN 1; END;",
         "CREATE OR REPLACE FUNCTION F\n(QOX_Result INOUT numeric, FakeParam INOUT numeric) AS\n"
         "$BODY$\nbegin\nQOX_Result :=  1;\nRETURN;\nend;\n$BODY$\nLANGUAGE plpgsql VOLATILE\n"
         "COST 100;"},
        {"IN, OUT and IN OUT are all INOUT",
         "CREATE OR REPLACE FUNCTION F(A IN NUMBER, B OUT NUMBER, C IN OUT NUMBER) RETURN NUMBER "
         "IS BEGIN RETURN 1; END;",
         "(QOX_Result INOUT numeric,A INOUT numeric,B INOUT numeric,C INOUT numeric) AS"},
        {"procedure without parameters", "CREATE OR REPLACE PROCEDURE P IS BEGIN NULL; END;",
         "CREATE OR REPLACE FUNCTION P\n() RETURNS void AS"},
        {"procedure with one OUT", "CREATE OR REPLACE PROCEDURE P(A OUT NUMBER) IS BEGIN NULL; END;",
         "(A INOUT numeric, FakeParam INOUT numeric) AS"},
        {"procedure with IN and OUT",
         "CREATE OR REPLACE PROCEDURE P(A IN NUMBER, B OUT NUMBER) IS BEGIN NULL; END;",
         "(A INOUT numeric,B INOUT numeric) AS"},
        {"procedure with two IN",
         "CREATE OR REPLACE PROCEDURE P(A IN NUMBER, B IN NUMBER) IS BEGIN NULL; END;",
         "(A IN numeric,B IN numeric) RETURNS void AS"},
        {"a loop record without declarations",
         "CREATE OR REPLACE PROCEDURE P IS BEGIN FOR R IN (SELECT 1 A FROM T) LOOP NULL; END LOOP; "
         "END;",
         "$BODY$\nDECLARE\nR RECORD;\nbegin\nFOR R IN \n(\nSELECT 1 A\nFROM T\n)\nLOOP\n"},
        {"a quoted name", "CREATE OR REPLACE PROCEDURE \"Pq\" IS BEGIN NULL; END;",
         "CREATE OR REPLACE FUNCTION Pq\n"},
        {"a quoted view name", "CREATE VIEW \"Vq\" AS SELECT 1 A FROM T;",
         "CREATE OR REPLACE VIEW \"Vq\" AS \nSELECT 1 A\nFROM T;"},
        {"declarations",
         "CREATE OR REPLACE FUNCTION F RETURN NUMBER IS V_X NUMBER; V_S VARCHAR2(20) := 'A'; "
         "TYPE T_TAB IS TABLE OF NUMBER; BEGIN RETURN 1; END;",
         "DECLARE\nV_X numeric;\nV_S varchar := 'A';\nTYPE T_TAB IS TABLE OF NUMBER;\nbegin"},
        {"IF and ELSIF",
         "BEGIN IF A = 1 THEN X := 1; ELSIF A = 2 THEN X := 2; ELSIF A = 3 THEN X := 3; ELSE X := 4; "
         "END IF; END;",
         "IF  A = 1\nTHEN  \nX := 1;\nELSIF  \n A = 2\nTHEN \nX := 2;\nELSIF  \n A = 3\nTHEN \n"
         "X := 3;\nELSE  \nX := 4;\nEND IF;"},
        {"EXIT", "BEGIN LOOP EXIT; EXIT WHEN X > 0; END LOOP; END;",
         "LOOP\nEXIT ;\nEXIT  WHEN  X > 0;\nEND LOOP;"},
        {"RETURN", "CREATE OR REPLACE FUNCTION F(A IN NUMBER) RETURN NUMBER IS BEGIN RETURN A + 1; "
                   "END;",
         "QOX_Result :=  A + 1;\nRETURN;"},
        {"bare RAISE", "BEGIN NULL; EXCEPTION WHEN OTHERS THEN RAISE; END;",
         "EXCEPTION WHEN OTHERS THEN\nraise;"},
        {"RAISE of a named exception",
         "DECLARE E EXCEPTION; BEGIN RAISE E; EXCEPTION WHEN E THEN NULL; END;", "raise;",
         "RAISE e raises the exception's own SQLSTATE, which WHEN e catches",
         "RAISE SQLSTATE 'Q"},
        {"cursor declaration",
         "CREATE OR REPLACE PROCEDURE P IS CURSOR C IS SELECT A FROM T; BEGIN NULL; END;",
         "C CURSOR FOR \nSELECT A\nFROM T;"},
        {"OPEN FOR a dynamic text", "BEGIN OPEN V FOR 'SELECT 1 FROM DUAL'; END;",
         "OPEN V FOR \n'SELECT 1 FROM DUAL';",
         "PL/pgSQL opens a cursor on a text with EXECUTE",
         "OPEN V FOR \nEXECUTE 'SELECT 1 FROM DUAL';"},
        {"FETCH", "BEGIN FETCH C INTO A, B; END;", "FETCH C INTO A, B;"},
        {"EXECUTE IMMEDIATE INTO", "BEGIN EXECUTE IMMEDIATE V INTO A, B; END;",
         "EXECUTE V INTO A, B;"},
        {"SQL%ROWCOUNT = 0", "BEGIN IF SQL%ROWCOUNT = 0 THEN NULL; END IF; END;", "IF FOUND\n",
         "SQL%ROWCOUNT = 0 means no row: NOT FOUND", "IF NOT FOUND\n"},
        {"SQL%ROWCOUNT > 0", "BEGIN IF SQL%ROWCOUNT > 0 THEN NULL; END IF; END;",
         "IF  SQL%ROWCOUNT > 0\n", "PL/pgSQL has no SQL%ROWCOUNT: FOUND tells", "IF FOUND\n"},
        {"RAISE_APPLICATION_ERROR", "BEGIN RAISE_APPLICATION_ERROR(-20001, 'x'); END;",
         "PERFORM RAISE_APPLICATION_ERROR(-20001, 'x');",
         "the message reaches the caller as the error's text, with the SQLSTATE of its number",
         "RAISE EXCEPTION '%', 'x' USING ERRCODE = 'U0001';"},
        {"predefined exceptions PostgreSQL names otherwise",
         "BEGIN NULL; EXCEPTION WHEN ZERO_DIVIDE THEN NULL; END;", "WHEN ZERO_DIVIDE THEN",
         "PostgreSQL's name for the condition", "WHEN division_by_zero THEN"},
    });
}

TEST(PartTexts, NamesLiteralsAndOperators) {
    ExpectRules({
        {"the column of a SET loses its alias", "UPDATE T A SET A.X = 1;", "\nX = 1\n"},
        {"a quoted column", "SELECT A.\"X\" FROM T A;", "SELECT A.X\n"},
        {"NEXTVAL of a sequence", "SELECT seq_doc.nextval FROM DUAL;", "SELECT NEXTVAL('SEQ_DOC');"},
        {"concatenation of names", "SELECT a || b, a || 'x', a || DATA_DOC, a || NR_DOC FROM T;",
         "SELECT coalesce(a,'') || coalesce(b,''), coalesce(a,'') || 'x', coalesce(a,'') || "
         "coalesce(To_Char(DATA_DOC,'dd.mm.yyyy'),''), coalesce(a,'') || coalesce(NR_DOC::varchar "
         ",'')"},
        {"concatenation of a number the translation knows",
         "CREATE OR REPLACE FUNCTION F(X IN NUMBER) RETURN VARCHAR2 IS BEGIN RETURN X || 'a'; END;",
         "coalesce(X,'') || 'a'",
         "coalesce(number, '') fails at run time: a known number is cast to text",
         "coalesce(trim_scale(X)::varchar,'') || 'a'"},
        {"ROWNUM = 1 at the end of a condition", "SELECT * FROM T WHERE X = 1 AND ROWNUM = 1;",
         "WHERE \n   X = 1 limit 1;"},
        {"NOT IN", "SELECT * FROM T WHERE X NOT IN (1, 2);", "X NOT IN (1, 2)"},
        {"CASE without ELSE", "SELECT CASE WHEN A = 1 THEN 'X' END FROM T;",
         "CASE \n WHEN  A = 1 THEN 'X'\n\n END "},
        {"parentheses", "SELECT (A + B) FROM T;", "SELECT (  A + B) "},
        {"PRIOR", "SELECT A FROM T CONNECT BY PRIOR A = B;", "CONNECT BY  priorA = B",
         "\"priora\" is no name: PRIOR keeps its blank", "CONNECT BY  prior A = B"},
        {"CAST to an Oracle type", "SELECT CAST(A AS VARCHAR2(10)) FROM T;",
         "CAST( A AS VARCHAR2(10))", "PostgreSQL has no VARCHAR2", "CAST( A AS varchar(10))"},
    });
}

TEST(PartTexts, PackagesAndTheirGlobals) {
    const char* package =
        "CREATE OR REPLACE PACKAGE PKG_GLOBALS IS\n  ANLUCRU NUMBER;\n  FIRMA VARCHAR2(30) := 'X';\n"
        "  FUNCTION AN RETURN NUMBER;\nEND PKG_GLOBALS;\n/\n"
        "CREATE OR REPLACE PACKAGE BODY PKG_GLOBALS IS\n  FUNCTION AN RETURN NUMBER IS\n  BEGIN\n"
        "    ANLUCRU := 2026;\n    SELECT 2027 INTO ANLUCRU FROM DUAL;\n    RETURN ANLUCRU;\n"
        "  END;\nEND PKG_GLOBALS;\n/\n";
    ExpectRules({
        {"the setter", package,
         "CREATE OR REPLACE FUNCTION PKG_GLOBALS_SETANLUCRU\n(\naANLUCRU numeric\n) RETURNS void "
         "AS\n$BODY$\nbegin\nperform set_config('PKG_GLOBALS.ANLUCRU',aANLUCRU::varchar,false);\n"
         "end;\n$BODY$\nLANGUAGE plpgsql VOLATILE\nCOST 100;"},
        {"the getters", package,
         "CREATE OR REPLACE FUNCTION PKG_GLOBALS_GETANLUCRU\n(\nQOX_RESULT INOUT numeric, "
         "FakeParam INOUT numeric \n) AS\n$BODY$\nbegin\nBEGIN \n  QOX_Result := "
         "current_setting('PKG_GLOBALS.ANLUCRU', true)::numeric;\n",
         "a global set to NULL is stored as '': read through NULLIF, as every read of a global",
         "CREATE OR REPLACE FUNCTION PKG_GLOBALS_GETANLUCRU\n(\nQOX_RESULT INOUT numeric, "
         "FakeParam INOUT numeric \n) AS\n$BODY$\nbegin\nBEGIN \n  QOX_Result := "
         "NULLIF(current_setting('PKG_GLOBALS.ANLUCRU', true), '')::numeric;\n"},
        {"the initial value of a text global", package,
         "  EXCEPTION WHEN undefined_object THEN\nQOX_Result := 'X';"},
        {"an assignment of a global", package,
         "perform set_config('PKG_GLOBALS.ANLUCRU',(2026)::varchar,false);"},
        {"a global as an INTO target", package,
         "SELECT 2027\nINTO STRICT glb_ANLUCRU;\nQOX_Result",
         "the global is set right after the statement, before any RETURN",
         "SELECT 2027\nINTO STRICT glb_ANLUCRU;\nperform PKG_GLOBALS_SetANLUCRU(glb_ANLUCRU);\n"
         "QOX_Result"},
        {"a read of a global", package, "QOX_Result :=  current_setting('PKG_GLOBALS.ANLUCRU', true)::numeric;",
         "a global set to NULL is stored as '': read through NULLIF",
         "QOX_Result :=  NULLIF(current_setting('PKG_GLOBALS.ANLUCRU', true), '')::numeric;"},
    });
    const std::vector<TFunctionRow> table = {
        {"RARAZI", "PKG_GLOBALS", "GETANLUCRU", "GETANLUCRU", 0, 2, "FUNCTION", 1, "", "NUMBER"}};
    ExpectRules({{"a fixed getter", "BEGIN X := PKG_GLOBALS.GETANLUCRU; END;",
                  "X := current_setting('PKG_GLOBALS.ANLUCRU', true)::numeric;",
                  "read as every global is: a global set to NULL holds '', never ''::numeric",
                  "X := NULLIF(current_setting('PKG_GLOBALS.ANLUCRU', true), '')::numeric;"}},
                table);
}

}  // namespace
