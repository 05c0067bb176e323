// Cached changes written back to a PostgreSQL table.
#include "TestDatabase.h"
#include "platform/data/MemTable.h"
#include "platform/data/PgQuery.h"

#include <gtest/gtest.h>

namespace qox::data {
namespace {

class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.SetConninfo(
            QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo()));
        connection.Open();
        connection.ExecuteDirect(R"(
            DROP TABLE IF EXISTS ap_items;
            CREATE TABLE ap_items(id int PRIMARY KEY, name varchar(30) NOT NULL, price numeric(12,2),
                                  day timestamp, note text, data bytea);
            INSERT INTO ap_items VALUES (1, 'one', 1.10, '2024-01-01 10:00', 'tab	and
newline \ slash', '\x00ff'), (2, 'two', 2.20, NULL, NULL, NULL), (3, 'three', 3.30, NULL, NULL, NULL);
        )");
        q.SetConnection(&connection);
        q.SetCachedUpdates(true);
        q.UpdateOptions().UpdateTableName = "ap_items";
        q.UpdateOptions().KeyFields = "id";
        q.SetSQL("SELECT * FROM ap_items ORDER BY id");
        q.Open();
    }
    QString Table() {
        return connection
            .ExecSQLScalar(
                "SELECT string_agg(id || ':' || name || ':' || coalesce(price::text, '-'), ' ' "
                "ORDER BY id) FROM ap_items")
            .toString();
    }
    PgConnection connection;
    PgQuery q;
};

TEST_F(ApplyTest, InsertsUpdatesAndDeletesReachTheTable) {
    q.Locate("id", 2);
    q.Edit();
    q.FieldByName("price").SetAsString("2.25");
    q.Post();
    q.Locate("id", 3);
    q.Delete();
    for (int i = 10; i < 13; ++i)
        q.AppendRecord({i, QString("n%1").arg(i), QVariant(), QVariant(), "a\tb\\c\nd"});
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(Table(), "1:one:1.10 2:two:2.25 10:n10:- 11:n11:- 12:n12:-");
    EXPECT_EQ(connection.ExecSQLScalar("SELECT note FROM ap_items WHERE id = 11").toString(),
              "a\tb\\c\nd");
    EXPECT_TRUE(q.UpdatesPending());  // the log is the caller's to clear
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(ApplyTest, CopiedRowsKeepEveryType) {
    MemTable copy;
    copy.CopyDataSet(q);
    connection.ExecuteDirect("DELETE FROM ap_items");
    copy.SetCachedUpdates(true);
    copy.First();
    // Re-insert the same rows as cached inserts.
    MemTable target;
    target.GetFieldDefs() = copy.Store()->Defs();
    target.CreateDataSet();
    target.SetCachedUpdates(true);
    for (copy.First(); !copy.Eof(); copy.Next()) {
        QVariantList values;
        for (int i = 0; i < copy.FieldCount(); ++i) values << copy.Fields(i).Value();
        target.AppendRecord(values);
    }
    PgUpdateOptions options{"ap_items", "id"};
    EXPECT_EQ(PgUpdater(connection, options).Apply(target), 0);
    PgQuery back(&connection);
    back.SetSQL("SELECT * FROM ap_items ORDER BY id");
    back.Open();
    for (copy.First(), back.First(); !copy.Eof(); copy.Next(), back.Next())
        for (int i = 0; i < copy.FieldCount(); ++i)
            EXPECT_EQ(back.Fields(i).AsString(), copy.Fields(i).AsString())
                << copy.Fields(i).FieldName().toStdString();
    back.Locate("id", 1);
    EXPECT_EQ(back.FieldByName("data").AsBytes(), QByteArray("\x00\xff", 2));
}

TEST_F(ApplyTest, FailingRowsGoToTheReconcileHandler) {
    q.AppendRecord({20, "ok"});
    q.AppendRecord({1, "duplicate"});
    q.AppendRecord({21, "ok too"});
    q.Locate("id", 2);
    q.Edit();
    q.FieldByName("name").SetAsString("changed");
    q.Post();
    connection.ExecuteDirect("DELETE FROM ap_items WHERE id = 2");  // the update finds no row

    QStringList failures;
    q.OnUpdateError = [&](DataSet& d, const DatabaseError& e, UpdateKind kind) {
        failures << QString("%1:%2:%3")
                        .arg(d.FieldByName("id").AsInteger())
                        .arg(int(kind))
                        .arg(e.SqlState());
        return kind == UpdateKind::Insert ? UpdateAction::Cancel : UpdateAction::Skip;
    };
    EXPECT_EQ(q.ApplyUpdates(), 2);
    EXPECT_EQ(
        failures.join(' '),
        QString("1:%1:23505 2:%2:").arg(int(UpdateKind::Insert)).arg(int(UpdateKind::Modify)));
    EXPECT_EQ(Table(), "1:one:1.10 3:three:3.30 20:ok:- 21:ok too:-");
    // The cancelled insert is gone from the data set; the skipped update stays in the log.
    EXPECT_FALSE(q.Locate("name", "duplicate"));
    EXPECT_EQ(q.ChangeCount(), 3);

    // With an error limit the whole apply is rolled back.
    q.CommitUpdates();
    q.AppendRecord({30, "x"});
    q.AppendRecord({3, "dup"});
    q.OnUpdateError = {};
    EXPECT_EQ(q.ApplyUpdates(0), 1);
    EXPECT_EQ(Table(), "1:one:1.10 3:three:3.30 20:ok:- 21:ok too:-");
}

TEST_F(ApplyTest, AddedCalculatedFieldsStayInTheCache) {
    q.Close();
    FieldDef extra{"EXTRA", FieldType::String, 10};
    extra.kind = FieldKind::InternalCalc;
    q.AddField(extra);
    q.Open();
    ASSERT_EQ(q.FieldCount(), 7);
    EXPECT_EQ(q.Fields(6).FieldName(), "EXTRA");
    q.Locate("id", 1);
    q.Edit();
    q.FieldByName("EXTRA").SetAsString("local");
    q.FieldByName("name").SetAsString("uno");
    q.Post();
    EXPECT_EQ(q.ApplyUpdates(), 0);
    EXPECT_EQ(Table(), "1:uno:1.10 2:two:2.20 3:three:3.30");
    q.Close();
    q.Open();  // the added field stays across close and open
    EXPECT_EQ(q.FieldByName("EXTRA").Index(), 6);
    EXPECT_TRUE(q.FieldByName("EXTRA").IsNull());
}

TEST_F(ApplyTest, NamesAreCheckedBeforeTheyReachTheText) {
    q.AppendRecord({40, "x"});
    for (const char* bad : {"ap_items; DROP TABLE x", "ap items", "\"ap_items\"", ""}) {
        q.UpdateOptions().UpdateTableName = bad;
        EXPECT_THROW(q.ApplyUpdates(), DataError) << bad;
    }
}

}  // namespace
}  // namespace qox::data
