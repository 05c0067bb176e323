// Real server errors worded for the user by their SQLSTATE.
#include "PgFixture.h"
#include "framework/db/QormErrors.h"

namespace qox::db::test {
namespace {

using ErrorTextsTest = PgFixture;

QString Worded(TQormSQLConnection& c, const QString& sql) {
    try {
        c.ExecuteDirect(sql);
    } catch (const std::exception& e) {
        return TQormGlobalException::WordMessage(e);
    }
    return "no error";
}

TEST_F(ErrorTextsTest, StillReferencedRecordNamesItsConstraint) {
    auto c = Connect();
    c->ExecuteDirect("CREATE TEMPORARY TABLE t_master (cod int PRIMARY KEY)");
    c->ExecuteDirect(
        "CREATE TEMPORARY TABLE t_detail (cod int CONSTRAINT fk_detail_master "
        "REFERENCES t_master)");
    c->ExecuteDirect("INSERT INTO t_master VALUES (1); INSERT INTO t_detail VALUES (1)");
    EXPECT_EQ(Worded(*c, "DELETE FROM t_master"),
              "Exista referinte in baza de date la aceasta inregistrare !\r(FK_DETAIL_MASTER)");
}

TEST_F(ErrorTextsTest, RowLockedElsewhereAndRecordEditedByAnotherUser) {
    auto a = Connect();
    auto b = Connect();
    a->StartTransaction();
    a->ExecSQL("SELECT 1 FROM npart WHERE codpart = 100 FOR UPDATE");
    EXPECT_EQ(Worded(*b, "SELECT 1 FROM npart WHERE codpart = 100 FOR UPDATE NOWAIT"),
              "Aceasta inregistrare este blocata si nu poate fi editata ");
    a->Rollback();

    a->ExecuteDirect("BEGIN PERFORM LOCKDOCEDITAT('NPART', 'CODPART', 100, 1); END;");
    a->ExecuteDirect("BEGIN PERFORM LOCKDOCEDITAT('NPART', 'CODPART', 100, 1); END;");
    EXPECT_TRUE(Worded(*b, "BEGIN PERFORM LOCKDOCEDITAT('NPART', 'CODPART', 100, 2); END;")
                    .startsWith("Inregistrarea este editata de un alt utilizator"));
    a->ExecuteDirect("BEGIN PERFORM UNLOCKDOCEDITAT('NPART', 100, 1); END;");
    EXPECT_EQ(Worded(*b, "BEGIN PERFORM LOCKDOCEDITAT('NPART', 'CODPART', 100, 2); END;"),
              "no error");
}

}  // namespace
}  // namespace qox::db::test
