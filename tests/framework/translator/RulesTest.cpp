// The fixed rewrites of single statements, as TranslateOracleSql gives them (line ends shown
// as "\n"; the translator writes CR LF and a lone CR inside CASE and function headers).
#include "framework/translator/OracleToPostGre.h"

#include <gtest/gtest.h>

namespace {

QString Lines(QString text) {
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

TEST(TranslationRules, StatementsGiveTheirPostgresText) {
    struct Case {
        const char* oracle;
        const char* pg;
    };
    const Case cases[] = {
        {"SELECT LISTAGG(NUME, ', ') WITHIN GROUP (ORDER BY NUME DESC), LISTAGG(X) WITHIN GROUP "
         "(ORDER BY X) FROM T;",
         "SELECT STRING_AGG(NUME, ', ' ORDER BY NUME DESC), STRING_AGG(X, '' ORDER BY X )\nFROM "
         "T;"},
        {"SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B), NVL(SUM(X) OVER (), 0) FROM T;",
         "SELECT ROW_NUMBER() OVER (PARTITION BY A ORDER BY B), COALESCE(SUM(X) OVER (), 0)\nFROM "
         "T;"},
        {"SELECT DECODE(X, 1, 'A', 2, 'B', 'C'), DECODE(X, 1, 'A'), DECODE(X, 1) FROM T;",
         "SELECT CASE \n WHEN  X=1 THEN 'A' WHEN  X=2 THEN 'B' ELSE  'C' END , CASE \n WHEN  X=1 "
         "THEN 'A' END , DECODE(X, 1)\nFROM T;"},
        {"SELECT TRUNC(DATADOC), TRUNC(SYSDATE), TRUNC(AMOUNT, 2) FROM T;",
         "SELECT DATE_TRUNC('DAY',DATADOC), DATE_TRUNC('DAY',CURRENT_TIMESTAMP), TRUNC(AMOUNT, "
         "2)\nFROM T;"},
        {"SELECT ROUND(A * B, 2), ROUND(X, N), TO_NUMBER(S), TO_CHAR(D), TO_CHAR(D, 'dd.mm.yyyy') "
         "FROM T;",
         "SELECT ROUND((A * B)::numeric, 2), ROUND((X)::numeric, (N)::int), S::numeric, "
         "(D)::varchar, TO_CHAR(D, 'dd.mm.yyyy')\nFROM T;"},
        {"SELECT STRAGG3200(NAME), LISTAGG(NAME) FROM T;",
         "SELECT STRING_AGG(NAME,','), STRING_AGG(NAME)\nFROM T;"},
        {"SELECT seq_doc.nextval INTO v FROM DUAL;", "SELECT NEXTVAL('SEQ_DOC')\nINTO STRICT v;"},
        {"SELECT a || b, a || 'x', a || DATA_DOC, a || NR_DOC FROM T WHERE x NOT IN (1, 2);",
         "SELECT coalesce(a,'') || coalesce(b,''), coalesce(a,'') || 'x', coalesce(a,'') || "
         "coalesce(To_Char(DATA_DOC,'dd.mm.yyyy'),''), coalesce(a,'') || coalesce(NR_DOC::varchar "
         ",'')\nFROM T\nWHERE \n  x NOT IN (1, 2);"},
        {"SELECT CASE WHEN A = 1 THEN 'X' END FROM T;",
         "SELECT CASE \n WHEN  A = 1 THEN 'X'\n\n END \nFROM T;"},
        {"SELECT * FROM T WHERE ROWNUM <= 10;", "SELECT *\nFROM T\n  limit 10;"},
        {"SELECT * FROM T WHERE ROWNUM = 1;", "SELECT *\nFROM T\n  limit 1;"},
        {"SELECT * FROM T WHERE X = 1 AND ROWNUM = 1;",
         "SELECT *\nFROM T\nWHERE \n   X = 1 limit 1;"},
        {"SELECT OBJECT_NAME FROM USER_OBJECTS WHERE OBJECT_NAME LIKE 'SEQ_%';",
         "SELECT OBJECT_NAME\nFROM pg_statio_all_sequences\nWHERE \n  upper(relname) LIKE 'SEQ_%' "
         "AND upper(schemaname) = upper(current_setting('PKG_GLOBALS.FIRMANAME', true));"},
        {"SELECT COLUMN_NAME FROM USER_TAB_COLS WHERE TABLE_NAME = 'TMP_X' AND ORDINAL_POSITION IS "
         "NOT NULL;",
         "SELECT COLUMN_NAME\nFROM information_schema.Columns\nWHERE \n   upper(Table_Name) = "
         "'TMP_X'  ;"},
        {"SELECT A AS \"Total Value\", B data, C document, D val FROM T;",
         "SELECT A AS TOTAL_VALUE, B AS DATA, C AS DOCUMENT, D VAL\nFROM T;"},
        {"SELECT MAX(X) KEEP (DENSE_RANK LAST ORDER BY K), Y FROM T GROUP BY Y;",
         "SELECT  DISTINCT LAST_VALUE(X) OVER (  ORDER BY K ) , Y\nFROM T;"},
        {"SELECT A, SUM(B) FROM T GROUP BY ROLLUP(A, C) ORDER BY A, B DESC;",
         "SELECT A, SUM(B)\nFROM T\nGROUP BY \n   ROLLUP(A, C)\nORDER BY \n  A , B DESC;"},
        {"SELECT X FROM T WHERE ID = 5 FOR UPDATE NOWAIT;",
         "SELECT X\nFROM T\nWHERE \n   ID = 5\n FOR UPDATE NOWAIT;"},
        {"INSERT INTO T FIELDS (A, B) VALUES (1, 2);",
         "INSERT INTO T \n(\nA, B\n)\nVALUES\n(\n1, 2\n);"},
        {"INSERT INTO T SELECT * FROM S;", "INSERT INTO T\nSELECT *\nFROM S;"},
        {"UPDATE T A SET A.X = 1, A.Y = 2 WHERE A.ID = 5;",
         "UPDATE T A\nSET\nX = 1,\nY = 2\nWHERE\n A.ID = 5\n;"},
        {"UPDATE T SET X = 1;", "UPDATE T\nSET\nX = 1\n;"},
        {"DELETE FROM T WHERE ID = 1;", "DELETE FROM T\nWHERE\n ID = 1;"},
        {"SELECT X FROM T WHERE SQL%ROWCOUNT = 0 AND NVL(A, 0) > 0;",
         "SELECT X\nFROM T\nWHERE \n  NOT FOUND AND  COALESCE(A, 0) > 0;"},
        {"SELECT X FROM T WHERE A BETWEEN 1 AND 2 AND B NOT BETWEEN 3 AND 4 AND C NOT LIKE 'x%' "
         "AND D IS NOT NULL;",
         "SELECT X\nFROM T\nWHERE \n  A BETWEEN 1 AND 2 AND B NOT BETWEEN 3 AND 4 AND C NOT LIKE "
         "'x%' AND D IS NOT NULL ;"},
        {"BEGIN PKG.PROC(1); X := Y; EXECUTE IMMEDIATE 'DELETE FROM T' ; EXECUTE IMMEDIATE V INTO "
         "A, B; OPEN C FOR 'SELECT 1 FROM DUAL'; RETURN; END;",
         "BEGIN \nPERFORM PKG.PROC(1);\nX := Y;\nEXECUTE 'DELETE FROM T';\nEXECUTE V INTO A, "
         "B;\nOPEN C FOR \nEXECUTE 'SELECT 1 FROM DUAL';\nRETURN;\nEND; "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(qox::translator::TranslateOracleSql(c.oracle)).toStdString(), c.pg)
            << c.oracle;
}

}  // namespace
