// The dialect helpers give each construct in the form of the server in use.
#include "DialectScope.h"
#include "framework/db/SqlDialect.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ProgramFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <QSet>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qox::db {
namespace {

using test::DialectScope;

TEST(SqlDialect, BothDialectsWriteTheirOwnForm) {
    const std::vector<test::DialectCase> cases = {
        {"PkgSeparator", SqlPkgSeparator, "_", "."},
        {"AutonomousDeclare", SqlAutonomousDeclare, "", "DECLARE PRAGMA AUTONOMOUS_TRANSACTION;"},
        {"Commit", SqlCommit, "", "COMMIT;"},
        {"FirstRowAnd", SqlFirstRowAnd, "LIMIT 1 OFFSET 0", "AND RowNum = 1"},
        {"FromDual", SqlFromDual, "", " FROM DUAL"},
        {"AdminSchema", SqlAdminSchema, "", "QORMADMIN."},
        {"IfNotExists", SqlIfNotExists, " IF NOT EXISTS ", ""},
        {"Integer", SqlInteger, "::Integer", ""},
        {"ToNumber", [] { return SqlToNumber("X"); }, "X::numeric", "TO_NUMBER(X)"},
        {"CastNumber", [] { return SqlCastNumber("X"); }, "X::numeric", "cast(X as NUMBER(20))"},
        {"CastVarchar", [] { return SqlCastVarchar("X", "20"); }, "X::varchar(20)",
         "cast(X as varchar2(20))"},
        {"TruncDate", [] { return SqlTruncDate("D"); },
         "to_date(To_Char(D, 'DD.MM.YYYY'),'DD.MM.YYYY')", "trunc(D)"},
        {"IntToText", [] { return SqlIntToText("N"); }, "TRIM(TO_CHAR(N,'9999999999999999'))",
         "TO_CHAR(N)"},
        {"Between", [] { return SqlBetween("x", "1", "2"); }, "x>=1 AND x<=2", "x BETWEEN 1 AND 2"},
        {"BitAndKeepsOracleBlank", [] { return SqlBitAnd("A.SEDIUSOCIAL", "4"); },
         "(CAST(A.SEDIUSOCIAL AS INTEGER) & 4)", "BITAND(A.SEDIUSOCIAL,4) "},
        {"StringAggComma", [] { return SqlStringAggComma("x"); }, "String_AGG(x, ',' )::varchar",
         "STRAGG3200(x)"},
        {"StringAggIgnoresSeparatorOnOracle", [] { return SqlStringAgg("x", ';'); },
         "String_AGG(x, ';')::varchar", "String_AGG(x)"},
        {"DistinctListWithoutOrder", [] { return SqlDistinctList("x", ""); },
         "fnc_array_to_vc3200_dist(ARRAY_AGG(x::varchar ))",
         "vc2_nt_to_vc3200_dist(CAST(COLLECT(vc2_obj(x).vc2 ) AS vc2_nt))"},
        {"DistinctListWithOrder", [] { return SqlDistinctList("x", "y"); },
         "fnc_array_to_vc3200_dist(ARRAY_AGG(x::varchar  ORDER BY y))",
         "vc2_nt_to_vc3200_dist(CAST(COLLECT(vc2_obj(x).vc2  ORDER BY y) AS vc2_nt))"},
        {"NextValCompany", [] { return SqlNextVal("SEQ_RETURO_CODRETURO", ""); },
         "NEXTVAL('SEQ_RETURO_CODRETURO')", "SEQ_RETURO_CODRETURO.NEXTVAL"},
        {"NextValAdmin", [] { return SqlNextVal("SEQ_RETURO_CODRETURO", "QORMADMIN"); },
         "NEXTVAL('QORMADMIN.SEQ_RETURO_CODRETURO')", "QORMADMIN.SEQ_RETURO_CODRETURO.NEXTVAL"},
        {"TableColumnsMixedCase", [] { return SqlTableColumnsQuery("NPart", "Firma1"); },
         "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = 'firma1' AND "
         "TABLE_NAME = 'npart' AND ORDINAL_POSITION > 2 ORDER BY ORDINAL_POSITION",
         "SELECT COLUMN_NAME FROM ALL_TAB_COLUMNS WHERE OWNER = 'FIRMA1' AND TABLE_NAME = 'NPART' "
         "AND COLUMN_ID > 2 ORDER BY COLUMN_ID"},
        {"ToCharArgsDropsThirdArgument",
         [] { return SqlToCharArgs(" C1.TOTAL,'fm9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''' "); },
         " C1.TOTAL, 'fm9G990D00'", " C1.TOTAL,'fm9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''' "},
        {"FunctiePersoana", [] { return SqlFunctiePersoana("T"); },
         "  ( SELECT \r  MAX(DENUMIRE) FROM \r  (SELECT denumire, DENSE_RANK() OVER (ORDER BY "
         "P1.ANSTART*12+P1.LUNASTART DESC) ORD  \r      FROM NPERS1 P1 INNER JOIN FUNCTII F ON "
         "F.CODFUNCTIE = P1.CODFUNCTIE \r       WHERE P1.CODPERS = U.CODPERS AND "
         "P1.ANSTART*12+P1.LUNASTART <= T.AN*12+ T.LUNA) sPG  \r      WHERE ORD = 1 \r  "
         ")::varchar FUNCTIE,",
         "  ( SELECT Max(F.DENUMIRE) KEEP (Dense_Rank LAST ORDER BY P1.ANSTART*12+P1.LUNASTART)\r"
         "    FROM NPERS1 P1 INNER JOIN FUNCTII F ON F.CODFUNCTIE = P1.CODFUNCTIE\r    WHERE "
         "P1.CODPERS = U.CODPERS AND P1.ANSTART*12+P1.LUNASTART <= T.AN*12+ T.LUNA\r  ) FUNCTIE,"},
    };
    test::ExpectBothDialects(cases);
}

TEST(SqlDialect, ToCharArgsWithOnePieceIsAnError) {
    DialectScope pg(true);
    EXPECT_THROW(SqlToCharArgs("C1.TOTAL"), Error);
}

TEST(SqlDialect, SettingOneMeansPostgres) {
    DialectScope keep(false);
    for (const auto& [value, postgres] : std::vector<std::pair<QString, bool>>{
             {"1", true}, {"0", false}, {"", false}, {" 1", false}}) {
        SetDialectFromSetting(value);
        EXPECT_EQ(bool(IsPostgreSQL), postgres) << value.toStdString();
    }
}

TEST(SqlDialect, SettingsFilesChooseTheDialect) {
    DialectScope keep(false);
    QTemporaryDir dir;
    const QString saved = rtl::ProgramFolder();
    rtl::SetProgramFolder(dir.path());
    auto write = [&](const char* name, const char* text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    ReadDialectFromDBParams();
    EXPECT_FALSE(IsPostgreSQL);
    write("DBParams.ini", "[DB]\r\nPOSTGRES=1\r\n");
    ReadDialectFromDBParams();
    EXPECT_TRUE(IsPostgreSQL);
    write("QoxWebServer.ini", "[Configurari]\r\nPostgres=0\r\n");
    ReadDialectFromServerSettings();
    EXPECT_FALSE(IsPostgreSQL);
    rtl::SetProgramFolder(saved);
}

TEST(SqlDialect, AliasesContinueAcrossDialectsAndOracleTakesNone) {
    QString first;
    {
        DialectScope pg(true);
        first = SqlSubqueryAlias();
    }
    {
        DialectScope ora(false);
        EXPECT_EQ(SqlSubqueryAlias(), "");
        EXPECT_EQ(SqlSubqueryAlias(), "");
    }
    DialectScope pg(true);
    ASSERT_TRUE(first.startsWith(" PG_"));
    EXPECT_EQ(SqlSubqueryAlias(), " PG_" + QString::number(first.mid(4).toInt() + 1));
}

TEST(SqlDialect, AliasesAreUniqueAndGrowingUnderManyThreads) {
    DialectScope pg(true);
    constexpr int threads = 8, perThread = 5000;
    std::mutex lock;
    QSet<int> seen;
    std::vector<std::thread> workers;
    bool growing = true;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            std::vector<int> mine;
            mine.reserve(perThread);
            for (int i = 0; i < perThread; ++i) mine.push_back(SqlSubqueryAlias().mid(4).toInt());
            std::lock_guard guard(lock);
            for (std::size_t i = 0; i < mine.size(); ++i) {
                seen.insert(mine[i]);
                if (i > 0 && mine[i] <= mine[i - 1]) growing = false;
            }
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(seen.size(), threads * perThread);
    EXPECT_TRUE(growing);
}

}  // namespace
}  // namespace qox::db
