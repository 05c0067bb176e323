// The kinds of the current operation told to the server, the document variables and the small
// wrappers of the session on the demo company.
#include "SessionFixture.h"
#include "framework/db/SqlPackageCalls.h"
#include "framework/session/SessionKinds.h"

namespace qox::session::test {
namespace {

class SessionKindsTest : public KConstFixture {
protected:
    QString Member(const QString& member) {
        return app->ExecSQLScalar("SELECT " + db::SqlPkgFunction(member, "NULL")).toString();
    }
};

TEST_F(SessionKindsTest, KindIsKeptOnlyAfterTheServerTookIt) {
    TipIesire = 0;
    SetTipIesire(3);
    EXPECT_EQ(TipIesire, 3);
    EXPECT_EQ(Member("PKG_GLOBALS.GETTIPIESIRE"), "3");
    Change("ALTER FUNCTION pkg_globals_settipiesire(integer, integer) RENAME TO settipiesire_x",
           "ALTER FUNCTION settipiesire_x(integer, integer) RENAME TO pkg_globals_settipiesire");
    EXPECT_ANY_THROW(SetTipIesire(5));
    EXPECT_EQ(TipIesire, 3);
    TipIesire = 0;
}

TEST_F(SessionKindsTest, DocumentVariablesNameTheSchemaWithoutItsPoint) {
    SetVariabileDocument(77, 1);
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_CODDOC"), "77");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_TIPDOC"), "1");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_SKEMA"), "firma1");
    SetVariabileDocument(78, 54);  // a task: the schema of the tasks
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_SKEMA"), "firma1");
    EXPECT_EQ(Member("PKG_DOCUMENTE.GET_TIPDOC"), "54");
}

TEST_F(SessionKindsTest, ServiceVersionKeepsEveryDecimal) {
    EXPECT_DOUBLE_EQ(GetServiceVersion(), 26.11);
    Change("INSERT INTO qormadmin.qo_setari (cheie, valoare) VALUES ('SERVICE_VERSION', '261123')",
           "DELETE FROM qormadmin.qo_setari WHERE cheie = 'SERVICE_VERSION'");
    EXPECT_DOUBLE_EQ(GetServiceVersion(), 26.1123);
}

TEST(DenumireTipDoc, CaptionsOfTheSpecialKinds) {
    struct Case {
        int tip;
        bool arenda;
        const char* text;
    };
    const Case cases[] = {{0, false, ""},         {0, true, ""},
                          {4, false, "~?"},       {4, true, "~?"},
                          {20, true, "~ARENDA"},  {20, false, "~Plata in natura"},
                          {2, false, "~Leasing"}, {3, true, "~Leasing"},
                          {21, false, "~``RATE"}, {99, false, "~?"}};
    for (const Case& c : cases) EXPECT_EQ(DenumireTipDoc(c.tip, c.arenda), c.text) << c.tip;
}

}  // namespace
}  // namespace qox::session::test
