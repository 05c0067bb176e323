// The fast apply of cached updates against PostgreSQL: batches of 1000 rows, deletions,
// insertions and modifications in that order, and a failing batch that loses nothing.
#include "PgFixture.h"
#include "framework/db/FastApplyUpdates.h"
#include "framework/db/QormDBSQLTable.h"

namespace qox::db::test {
namespace {

class CachedUpdates : public PgFixture {
protected:
    CachedUpdates() {
        c_ = Connect("firma1");
        c_->ExecuteDirect(
            "CREATE TEMPORARY TABLE fa_rows (id bigint PRIMARY KEY, den varchar(20), "
            "val numeric(10,2))");
    }
    // The rows of fa_rows with cached updates on.
    std::unique_ptr<TQormDBSQLTable> Rows() {
        auto q = std::make_unique<TQormDBSQLTable>(c_.get());
        q->SetSQL("SELECT * FROM fa_rows ORDER BY id");
        q->Open();
        return q;
    }
    QString Count(const QString& where = "true") {
        return c_->ExecSQLScalar("SELECT count(*) FROM fa_rows WHERE " + where).toString();
    }
    std::unique_ptr<TQormSQLConnection> c_;
};

TEST_F(CachedUpdates, RowsGoInBatchesAndAFailingBatchLosesNothing) {
    auto q = Rows();
    // Row 1500 repeats the key of row 1400: the second batch (rows 1001 to 2000) fails alone.
    for (int i = 1; i <= 2500; ++i)
        q->AppendRecord({i == 1500 ? 1400 : i, QString("r%1").arg(i), i / 10.0});
    ASSERT_EQ(q->ChangeCount(), 2500);
    StartTrace();
    EXPECT_FALSE(FastApplyUpdates(*q, "fa_rows", *c_, false));
    EXPECT_EQ(Count(), "1500");
    EXPECT_EQ(Count("id BETWEEN 1001 AND 2000"), "0");
    EXPECT_EQ(Count("id > 2000"), "500");
    EXPECT_EQ(q->ChangeCount(), 2500);  // the change log is the caller's
    EXPECT_EQ(q->GetUpdateRecordTypes(), data::RecordsDefault);
    bool traced = false;
    for (const QString& line : TraceLines())
        traced =
            traced || (line.startsWith("id : 2001...") && line.endsWith("Eroare Apply updates"));
    EXPECT_TRUE(traced) << TraceLines().join("\n").toStdString();
}

TEST_F(CachedUpdates, DeletionsInsertionsAndModificationsAreWritten) {
    c_->ExecuteDirect("INSERT INTO fa_rows VALUES (1, 'unu', 1), (2, 'doi', 2), (3, 'trei', 3)");
    auto q = Rows();
    q->First();
    q->Delete();  // 1
    q->Locate("ID", 2);
    q->Edit();
    q->FieldByName("DEN").SetAsString("doi'");
    q->FieldByName("VAL").SetAsFloat(2.5);
    q->Post();
    q->AppendRecord({4, "patru", 4});
    EXPECT_TRUE(FastApplyUpdates(*q, "fa_rows", *c_, false));
    EXPECT_EQ(
        c_->ExecSQLScalar("SELECT string_agg(id || ':' || den || ':' || val, ',' ORDER BY id) "
                          "FROM fa_rows")
            .toString(),
        "2:doi':2.50,3:trei:3.00,4:patru:4.00");
}

TEST_F(CachedUpdates, NothingToWriteSucceedsAtOnce) {
    auto q = Rows();
    StartTrace();
    EXPECT_TRUE(FastApplyUpdates(*q, "fa_rows", *c_, false));
    for (const QString& line : TraceLines()) EXPECT_FALSE(line.contains("fa_rows VALUES"));
}

TEST_F(CachedUpdates, AFailedDeletePhaseSkipsTheOthers) {
    c_->ExecuteDirect("CREATE TEMPORARY TABLE fa_child (id bigint REFERENCES fa_rows)");
    c_->ExecuteDirect("INSERT INTO fa_rows VALUES (1, 'unu', 1); INSERT INTO fa_child VALUES (1)");
    auto q = Rows();
    q->First();
    q->Delete();
    q->AppendRecord({5, "cinci", 5});
    EXPECT_FALSE(FastApplyUpdates(*q, "fa_rows", *c_, false));
    EXPECT_EQ(Count(), "1");
    EXPECT_EQ(Count("id = 5"), "0");
}

}  // namespace
}  // namespace qox::db::test
