// The statements of the session set-up; the Oracle ones are checked as text.
#include "DialectScope.h"
#include "framework/db/SessionSetupTexts.h"

#include <gtest/gtest.h>
#include <vector>

namespace qox::db {
namespace {

namespace T = SessionSetupTexts;

TEST(SessionSetupTexts, Statements) {
    const std::vector<std::pair<QString, QString>> cases = {
        {T::PgSearchPath("FIRMA1"), "SET SEARCH_PATH TO PUBLIC, FIRMA1,QormAdmin"},
        {T::PgWorkTablesSchema("FIRMA1"),
         "do language plpgsql $$ BEGIN  PERFORM set_config('qo_pgtt.schema','firma1',false); "
         "END;$$;"},
        {T::CreateTemps("FIRMA1"), "CALL FIRMA1.CREATE_QO_TEMPS()"},
        {T::OracleCurrentSchema("FIRMA1"), "ALTER SESSION SET CURRENT_SCHEMA = FIRMA1"},
        {T::OracleRoleBlock("FIRMA1"),
         "BEGIN   IF SYS_CONTEXT('USERENV', 'SESSION_USER') NOT IN ('SYS', 'SYSTEM') THEN     "
         "EXECUTE IMMEDIATE q'[BEGIN QORMADMIN.PKG_QO_ROLES.SET_FIRMA_ROLE('FIRMA1'); END;]';   "
         "END IF; EXCEPTION WHEN OTHERS THEN   IF SQLCODE IN (-6550, -201, -4068, -942, -6598) "
         "THEN NULL; ELSE RAISE; END IF; END;"},
        {T::CursorTupleFraction(), "SET cursor_tuple_fraction =  1.0"},
        {T::EnableNestLoop(false), "SET ENABLE_NESTLOOP TO FALSE"},
        {T::EnableMergeJoin(true), "SET ENABLE_MERGEJOIN TO TRUE"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(SessionSetupTexts, OracleSettingsWithAndWithoutTrace) {
    const QStringList nls = {
        "ALTER SESSION SET NLS_TERRITORY = \"ROMANIA\"",
        "ALTER SESSION SET NLS_LANGUAGE = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_DATE_LANGUAGE = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = \".,\"",
        "ALTER SESSION SET NLS_DATE_FORMAT = \"DD.MM.YYYY\"",
        "ALTER SESSION SET NLS_SORT = \"BINARY\"",
    };
    EXPECT_EQ(T::OracleSessionSettings("?", "qox"), nls);
    const QStringList traced =
        nls + QStringList{"ALTER SESSION SET TRACEFILE_IDENTIFIER = 'abc'",
                          "ALTER SESSION SET TIMED_STATISTICS = TRUE ",
                          "ALTER SESSION SET EVENTS ' 10046 trace name context forever, level 12'"};
    EXPECT_EQ(T::OracleSessionSettings("12", "abc"), traced);
}

}  // namespace
}  // namespace qox::db
