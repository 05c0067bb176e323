// The text that ExecuteDirect sends, for both dialects.
#include "DialectScope.h"
#include "framework/db/DirectText.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <vector>

namespace qox::db {
namespace {

using test::DialectScope;

struct Case {
    const char* name;
    QString command;
    DirectTextOptions options;
    QString text;
    bool runs = true;
    bool autonomous = false;
};

DirectTextOptions Firma1(bool skip = false) {
    DirectTextOptions o;
    o.admin = "FIRMA1";
    o.skipTranslation = skip;
    return o;
}

QString Do(const QString& body) {
    return " DO LANGUAGE plpgsql $$ \r" + body + "\r $$; ";
}

TEST(DirectText, PostgresTexts) {
    DialectScope pg(true);
    DirectTextOptions inTx = Firma1();
    inTx.inTransaction = true;
    DirectTextOptions ora = Firma1();
    ora.oraSyntax = true;
    const std::vector<Case> cases = {
        {"OwnerInAnyCase", "CALL <Owner>.CREATE_QO_TEMPS(); -- <OWNER>", Firma1(),
         "CALL FIRMA1.CREATE_QO_TEMPS(); -- FIRMA1"},
        {"BlockBecomesDo", "BEGIN <PERFORM> PKG_CFGTABLES.POST_CFGACTIONS(); END;", Firma1(),
         Do("BEGIN  PERFORM  PKG_CFGTABLES_POST_CFGACTIONS(); END;")},
        {"NullArgument", "begin <perform> pkg_a.p(<NULL> 1); end;", Firma1(),
         Do("begin  PERFORM  PKG_a_p(Null, 1); end;")},
        {"BeginInsideANameIsNoBlock", "UPDATE T SET DATABEGIN = 1, BEGIN_X = 2 WHERE C = 'BEGIN'",
         Firma1(), "UPDATE T SET DATABEGIN = 1, BEGIN_X = 2 WHERE C = 'BEGIN'"},
        {"BeginInsideABodyIsNoBlock",
         "CREATE FUNCTION f() RETURNS int AS $f$ BEGIN RETURN 1; END $f$ LANGUAGE plpgsql",
         Firma1(),
         "CREATE FUNCTION f() RETURNS int AS $f$ BEGIN RETURN 1; END $f$ LANGUAGE plpgsql"},
        {"DatesInBlockStayUnchanged", "BEGIN <PERFORM> PKG_JOBS.RUN('01.03.2024', 1.5); END;",
         Firma1(), Do("BEGIN  PERFORM  PKG_JOBS_RUN('01.03.2024', 1.5); END;")},
        {"BlockHoldingDollarQuotesGetsItsOwnTag", "BEGIN EXECUTE $$SELECT 1$$; END;", Firma1(),
         " DO LANGUAGE plpgsql $qox_do$ \rBEGIN EXECUTE $$SELECT 1$$; END;\r $qox_do$; "},
        {"SkipKeepsPlaceholders", "BEGIN <PERFORM> PKG_A.P(); END;", Firma1(true),
         "BEGIN <PERFORM> PKG_A.P(); END;"},
        {"CommitOutsideTransactionRunsNothing", " commit ; ", Firma1(), " commit ; ", false},
        {"CommitInsideTransactionRuns", "COMMIT", inTx, "COMMIT"},
        {"OraSyntaxRunsUnchanged", "BEGIN <PERFORM> X; END;", ora, "BEGIN <PERFORM> X; END;"},
        {"AutonomousBlock",
         "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN INSERT INTO T VALUES (1); COMMIT; END;",
         Firma1(), Do(" BEGIN INSERT INTO T VALUES (1);  END;"), true, true},
        {"AutonomousWithDeclarationsKeepsDeclare",
         "DECLARE x int; PRAGMA AUTONOMOUS_TRANSACTION; BEGIN x := 1; COMMIT; END;", Firma1(),
         Do("DECLARE x int;  BEGIN x := 1;  END;"), true, true},
        {"AutonomousDeclareOnItsOwnLineStays",
         "DECLARE\n  PRAGMA AUTONOMOUS_TRANSACTION;\nBEGIN NULL; COMMIT; END;", Firma1(),
         Do("DECLARE\n  \nBEGIN NULL;  END;"), true, true},
        {"AutonomousEvenWhenSkipped",
         "DO $$ DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN NULL; COMMIT; END $$", Firma1(true),
         "DO $$  BEGIN NULL;  END $$", true, true},
    };
    for (const auto& c : cases) {
        const DirectText out = PrepareDirectText(c.command, c.options);
        EXPECT_EQ(out.text, c.text) << c.name;
        EXPECT_EQ(out.runs, c.runs) << c.name;
        EXPECT_EQ(out.autonomous, c.autonomous) << c.name;
    }
}

TEST(DirectText, OracleTexts) {
    DialectScope ora(false);
    DirectTextOptions secured = Firma1();
    secured.securizareRoluri = 1;
    const std::vector<Case> cases = {
        {"PlaceholdersRemoved", "BEGIN <PERFORM> PKG_CFGTABLES.POST_CFGACTIONS(<null>); END;",
         Firma1(), "BEGIN  PKG_CFGTABLES.POST_CFGACTIONS(); END;"},
        {"SkipKeepsPlaceholders", "BEGIN <PERFORM> X; END;", Firma1(true),
         "BEGIN <PERFORM> X; END;"},
        {"SetRoleDbaSkippedWithRoleSecurity", "set role dba;", secured, "set role dba;", false},
        {"SetRoleDbaRunsWithoutRoleSecurity", "set role dba;", Firma1(), "set role dba;"},
        {"CommitRunsOnOracle", "COMMIT", Firma1(), "COMMIT"},
    };
    for (const auto& c : cases) {
        const DirectText out = PrepareDirectText(c.command, c.options);
        EXPECT_EQ(out.text, c.text) << c.name;
        EXPECT_EQ(out.runs, c.runs) << c.name;
        EXPECT_FALSE(out.autonomous) << c.name;
    }
}

TEST(DirectText, AutonomousBlockWithoutItsEndIsAnError) {
    DialectScope pg(true);
    for (const QString text : {"DECLARE PRAGMA AUTONOMOUS_TRANSACTION BEGIN NULL; END;",
                               "DECLARE PRAGMA AUTONOMOUS_TRANSACTION; BEGIN NULL; END;"})
        EXPECT_THROW(PrepareDirectText(text, Firma1()), Error) << text.toStdString();
}

TEST(DirectText, BeginKeyword) {
    const std::vector<std::pair<QString, bool>> cases = {
        {"begin null; end;", true},          {"DECLARE x int;\nBEGIN\nx:=1; END;", true},
        {"SELECT 'begin' FROM t", false},    {"SELECT \"BEGIN\" FROM t", false},
        {"SELECT 1 -- begin\n", false},      {"SELECT 1 /* BEGIN */", false},
        {"SELECT begin_date FROM t", false}, {"DO $$ BEGIN END $$", false},
    };
    for (const auto& [text, has] : cases)
        EXPECT_EQ(HasBeginKeyword(text), has) << text.toStdString();
}

}  // namespace
}  // namespace qox::db
