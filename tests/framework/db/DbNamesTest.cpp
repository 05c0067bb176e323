// Names of server objects: package names for PostgreSQL, qualified names, checked schemas,
// and CutToken.
#include "DialectScope.h"
#include "framework/db/CutToken.h"
#include "framework/db/DbNames.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace qox::db {
namespace {

TEST(DbNames, PgPackageNameRewritesEveryPackageNameAndNothingElse) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"FIRMA1.PKG_GLOBALS.SETSUBUNITATE", "FIRMA1.PKG_GLOBALS_SETSUBUNITATE"},
        {"pkg_globals.setx", "PKG_globals_setx"},
        {"BEGIN PKG_A.X(1); pkg_b.Y(2); END;", "BEGIN PKG_A_X(1); PKG_b_Y(2); END;"},
        {"BEGIN PKG_JOBS.RUN('01.03.2024', 2.5); END;",
         "BEGIN PKG_JOBS_RUN('01.03.2024', 2.5); END;"},
        {"BEGIN PKG_JOBS.FLAG; x := '01.03.2024'; END;",
         "BEGIN PKG_JOBS_FLAG; x := '01.03.2024'; END;"},
        {"x := 3.5; y := '1.2'", "x := 3.5; y := '1.2'"},
        {"PERFORM set_config('PKG_GLOBALS.X', 'a.b', false)",
         "PERFORM set_config('PKG_GLOBALS.X', 'a.b', false)"},
        {"SELECT t.a FROM t WHERE t.b = 'it''s PKG_A.B'",
         "SELECT t.a FROM t WHERE t.b = 'it''s PKG_A.B'"},
        {"MY_PKG_A.B(1)", "MY_PKG_A.B(1)"},
        {"PKG_A . B", "PKG_A . B"},
        {"no package here", "no package here"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PgPackageName(in), out) << in.toStdString();
}

TEST(DbNames, QualifyDbName) {
    struct Case {
        QString schema, name, result;
    };
    const std::vector<Case> cases = {
        {"FIRMA1", "NPART", "FIRMA1.NPART"},
        {"FIRMA1.", "NPART", "FIRMA1.NPART"},
        {"FIRMA1", "<Owner>.NPART", "FIRMA1.NPART"},
        {"FIRMA1.", "<owner>.PKG_X.P", "FIRMA1.PKG_X.P"},
        {"FIRMA1", "<ADMIN>.FIRMA", "QORMADMIN.FIRMA"},
        {"FIRMA1", "OTHER.NPART", "OTHER.NPART"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualifyDbName(c.schema, c.name), c.result) << c.name.toStdString();
}

TEST(DbNames, SchemaFromOutsideMustBeAPlainIdentifier) {
    for (const QString& good : std::vector<QString>{"firma1", "FIRMA_2", "_x", "a$b"})
        EXPECT_EQ(CheckedSkema(good), good);
    for (const QString& bad :
         std::vector<QString>{"", "1firma", "firma1; DROP TABLE x", "firma1,public", "\"x\"", "a b",
                              "firma-1", "fîrma", QString(64, QChar('a'))})
        EXPECT_THROW(CheckedSkema(bad), Error) << bad.toStdString();
}

TEST(CutToken, TakesTheMarkedPartOut) {
    struct Case {
        QString text, start, end, token, rest;
    };
    const std::vector<Case> cases = {
        {"a<S>mid</S>b<S>x</S>", "<S>", "</S>", "mid", "ab<S>x</S>"},
        {"a<S>tail", "<S>", "</S>", "tail", "a<S>tail"},
        {"a</S>b<S>c</S>", "<S>", "</S>", "c", "a</S>b"},
        {"nothing", "<S>", "</S>", "", "nothing"},
    };
    for (auto c : cases) {
        EXPECT_EQ(CutToken(c.text, c.start, c.end), c.token);
        EXPECT_EQ(c.text, c.rest);
    }
}

}  // namespace
}  // namespace qox::db
