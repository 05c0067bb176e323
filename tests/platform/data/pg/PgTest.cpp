// Queries, commands, transactions and stored procedures against the test database.
#include "TestDatabase.h"
#include "platform/data/MemTable.h"
#include "platform/data/PgQuery.h"
#include "platform/data/PgStoredProc.h"

#include <gtest/gtest.h>

namespace qox::data {
namespace {

class PgTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection.SetConninfo(
            QString::fromStdString(qox::test::TestDatabase::Get().AppConninfo()));
        connection.Open();
    }
    PgConnection connection;
};

TEST_F(PgTest, OpenMapsServerTypesToFields) {
    PgQuery q(&connection);
    q.SetSQL(R"(SELECT 12.50::numeric(10,2) AS n, 7::int2 AS s, 8::int4 AS i, 9::int8 AS l,
        1.5::float8 AS f, 'abc'::varchar(20) AS v, 'long'::text AS t, DATE '2024-03-01' AS d,
        TIMESTAMP '2024-03-01 10:20:30.456' AS ts, TIME '08:09:10' AS tm, true AS b,
        '\x0102ff'::bytea AS bl, NULL::int4 AS z)");
    q.Open();
    struct Case {
        const char* name;
        FieldType type;
        int size;
        const char* text;
    };
    const Case cases[] = {
        {"n", FieldType::FMTBcd, 2, "12,5"},
        {"s", FieldType::SmallInt, 0, "7"},
        {"i", FieldType::Integer, 0, "8"},
        {"l", FieldType::LargeInt, 0, "9"},
        {"f", FieldType::Float, 0, "1,5"},
        {"v", FieldType::WideString, 20, "abc"},
        {"t", FieldType::WideMemo, 0, "long"},
        {"d", FieldType::Date, 0, "01.03.2024"},
        {"ts", FieldType::DateTime, 0, "01.03.2024 10:20:30"},
        {"tm", FieldType::Time, 0, "08:09:10"},
        {"b", FieldType::Boolean, 0, "True"},
        {"z", FieldType::Integer, 0, ""},
    };
    for (const Case& c : cases) {
        Field& f = q.FieldByName(c.name);
        EXPECT_EQ(f.DataType(), c.type) << c.name;
        EXPECT_EQ(f.Size(), c.size) << c.name;
        EXPECT_EQ(f.AsString(), c.text) << c.name;
    }
    EXPECT_EQ(q.FieldByName("n").AsBcd().ToString(), "12.50");
    EXPECT_EQ(q.FieldByName("ts").AsDateTime().time().msec(), 456);
    EXPECT_EQ(q.FieldByName("bl").AsBytes(), QByteArray("\x01\x02\xff", 3));
    EXPECT_TRUE(q.FieldByName("z").IsNull());
    EXPECT_EQ(connection.ExecSQLValue("SELECT 'ab'::char(5) AS c").toString(),
              "ab");  // padding dropped
    EXPECT_EQ(connection.ExecSQLValue("SELECT 2.50::numeric").value<Bcd>().ToString(), "2.50");

    PgQuery described(&connection);
    described.SetSQL("SELECT 1::int2 AS a, 'x'::varchar(7) AS b WHERE 1 = :P");
    FieldDefs defs = described.ServerFieldDefs();
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].type, FieldType::SmallInt);
    EXPECT_EQ(defs[1].size, 7);
}

TEST_F(PgTest, DatesReadTheSameInEveryDateStyle) {
    for (const char* style : {"ISO, DMY", "GERMAN", "SQL, DMY", "SQL, MDY"}) {
        connection.ExecuteDirect(QString("SET datestyle TO %1").arg(style));
        PgQuery q(&connection);
        q.SetSQL("SELECT DATE '2024-03-01' AS d, TIMESTAMP '2024-12-31 23:59:58' AS t");
        q.Open();
        EXPECT_EQ(q.FieldByName("d").AsDate(), QDate(2024, 3, 1)) << style;
        EXPECT_EQ(q.FieldByName("t").AsDateTime(),
                  QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)))
            << style;
    }
}

TEST_F(PgTest, NamedParametersAreBoundNotPasted) {
    connection.ExecuteDirect(
        "CREATE TABLE pt_items(id int PRIMARY KEY, name varchar(40), price numeric(12,2), day "
        "date)");
    PgQuery ins(&connection);
    ins.SetSQL("INSERT INTO pt_items VALUES (:ID, :NAME, :PRICE, :DAY)");
    ins.ParamByName("ID").SetAsInteger(1);
    ins.ParamByName("NAME").SetAsString("O'Brien'); DROP TABLE pt_items; --");
    ins.ParamByName("PRICE").SetAsBcd(Bcd::FromString("19.99"));
    ins.ParamByName("DAY").SetAsDate(QDate(2024, 2, 29));
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    PgQuery q(&connection);
    q.SetSQL(
        "SELECT name, price, day, :id::int + 1 AS next, 'a:b' AS lit FROM pt_items WHERE id = :id");
    ASSERT_EQ(q.GetParams().Count(), 1);
    q.ParamByName("id").SetValue(1);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("name").AsString(), "O'Brien'); DROP TABLE pt_items; --");
    EXPECT_EQ(q.FieldByName("price").AsBcd().ToString(), "19.99");
    EXPECT_EQ(q.FieldByName("day").AsDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName("next").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("lit").AsString(), "a:b");
}

TEST_F(PgTest, ParametersTestedForNullGetATypeTheServerKnows) {
    connection.ExecuteDirect(
        "CREATE TABLE pt_null(id int, name varchar(10)); INSERT INTO pt_null VALUES (1, 'a'), (2, "
        "'b')");
    PgQuery q(&connection);
    q.SetSQL(
        "SELECT count(*) AS n FROM pt_null WHERE (:NAME IS NULL OR name = :NAME) AND (:ID IS NOT "
        "NULL AND id >= :ID OR :ID IS NULL)");
    struct Case {
        QVariant name;
        QVariant id;
        int count;
    };
    const Case cases[] = {
        {QVariant(), QVariant(), 2}, {"a", QVariant(), 1}, {QVariant(), 2, 1}, {"a", 2, 0}};
    for (const Case& c : cases) {
        q.Close();
        q.ParamByName("NAME").SetValue(c.name);
        q.ParamByName("ID").SetValue(c.id);
        q.ParamByName("ID").SetDataType(FieldType::Integer);  // a null tells no type of its own
        q.Open();
        EXPECT_EQ(q.FieldByName("n").AsInteger(), c.count)
            << c.name.toString().toStdString() << c.id.toInt();
    }
}

TEST_F(PgTest, RefreshRunsTheTextAgainEvenWhenItChangesBeforeRefresh) {
    connection.ExecuteDirect("CREATE TABLE pt_ref(v int); INSERT INTO pt_ref VALUES (1), (2)");
    PgQuery q(&connection);
    q.SetSQL("SELECT v FROM pt_ref ORDER BY v");
    q.Open();
    q.Last();
    connection.ExecuteDirect("INSERT INTO pt_ref VALUES (3)");
    q.BeforeRefresh = [](DataSet& d) {
        static_cast<PgQuery&>(d).SetSQL("SELECT v FROM pt_ref WHERE v > 1 ORDER BY v");
    };
    q.Refresh();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 2);
}

TEST_F(PgTest, CloneSharesTheRowsOfTheQuery) {
    PgQuery q(&connection);
    q.SetSQL("SELECT g AS k FROM generate_series(1, 3) g");
    q.SetCachedUpdates(true);
    q.Open();
    MemTable& clone = q.Clone();
    EXPECT_EQ(&clone, &q.Clone());
    clone.AppendRecord({4});
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.ChangeCount(), 1);
    clone.SetFilter("k > 2");
    clone.SetFiltered(true);
    EXPECT_EQ(clone.RecordCount(), 2);
    EXPECT_EQ(q.RecordCount(), 4);
    q.Close();
    EXPECT_FALSE(q.HasClone());
    q.Open();
    EXPECT_EQ(q.Clone().RecordCount(), 3);
}

TEST_F(PgTest, ServerErrorsCarrySqlState) {
    struct Case {
        const char* sql;
        const char* state;
    };
    const Case cases[] = {
        {"SELECT * FROM no_such_table", "42P01"},
        {"SELECT 1/0", "22012"},
        {"DO $$ BEGIN RAISE EXCEPTION '|Mesaj pentru utilizator|' USING DETAIL = 'd'; END $$",
         "P0001"},
    };
    for (const Case& c : cases) {
        try {
            connection.ExecuteDirect(c.sql);
            ADD_FAILURE() << c.sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.SqlState(), c.state) << c.sql;
            if (QString(c.state) == "P0001") {
                EXPECT_EQ(e.message(), "|Mesaj pentru utilizator|");
                EXPECT_EQ(e.Detail(), "d");
            }
        }
    }
    EXPECT_EQ(connection.ExecSQLScalar("SELECT 5").toInt(), 5);  // the connection still works
}

TEST_F(PgTest, NestedTransactionsAreSavepoints) {
    connection.ExecuteDirect("CREATE TABLE pt_tx(v int)");
    connection.StartTransaction();
    connection.ExecSQL("INSERT INTO pt_tx VALUES (1)");
    connection.StartTransaction();
    EXPECT_EQ(connection.TransactionLevel(), 2);
    connection.ExecSQL("INSERT INTO pt_tx VALUES (2)");
    connection.Rollback();  // only the inner level
    connection.StartTransaction();
    connection.ExecSQL("INSERT INTO pt_tx VALUES (3)");
    connection.Commit();
    connection.Commit();
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(connection.ExecSQLScalar("SELECT string_agg(v::text, ',' ORDER BY v) FROM pt_tx")
                  .toString(),
              "1,3");

    // A failed statement makes COMMIT a rollback: reported, never taken for success.
    connection.StartTransaction();
    connection.ExecSQL("INSERT INTO pt_tx VALUES (4)");
    EXPECT_THROW(connection.ExecSQL("INSERT INTO pt_tx VALUES ('x')"), DatabaseError);
    EXPECT_THROW(connection.Commit(), DatabaseError);
    EXPECT_EQ(connection.ExecSQLScalar("SELECT count(*) FROM pt_tx").toInt(), 2);
}

TEST_F(PgTest, ArrayExecutionRunsEveryElement) {
    connection.ExecuteDirect("CREATE TABLE pt_arr(id int PRIMARY KEY, name text)");
    PgQuery q(&connection);
    q.SetSQL("INSERT INTO pt_arr VALUES (:P0, :P1)");
    const int n = 2500;
    q.GetParams().SetArraySize(n);
    for (int i = 0; i < n; ++i) {
        q.GetParams()[0].SetElement(i, i);
        q.GetParams()[1].SetElement(i, QString("n%1").arg(i));
    }
    q.Execute();
    EXPECT_EQ(q.RowsAffected(), n);
    EXPECT_EQ(connection.ExecSQLScalar("SELECT count(*) FROM pt_arr").toInt(), n);
    // A failing element fails the whole array and names its row.
    q.GetParams().SetArraySize(3);
    for (int i = 0; i < 3; ++i) q.GetParams()[0].SetElement(i, n + (i == 2 ? -n : i));
    try {
        q.Execute();
        ADD_FAILURE();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_EQ(e.RowIndex(), 2);
    }
    EXPECT_EQ(connection.ExecSQLScalar("SELECT count(*) FROM pt_arr").toInt(), n);

    // Declared types reach the server: a row value from a sub-select needs them.
    connection.ExecuteDirect("CREATE TABLE pt_upd(k int, d date, a numeric(10,2))");
    connection.ExecuteDirect("INSERT INTO pt_upd VALUES (1, NULL, 0), (2, NULL, 0)");
    PgQuery u(&connection);
    u.SetSQL("UPDATE pt_upd SET   (  k,d,a) = (SELECT :P0,:P1,:P2 )\rWHERE \rk=:P3");
    u.GetParams().SetArraySize(2);
    const FieldType types[] = {FieldType::Integer, FieldType::Date, FieldType::FMTBcd,
                               FieldType::Integer};
    for (int p = 0; p < 4; ++p) u.GetParams()[p].SetDataType(types[p]);
    for (int i = 0; i < 2; ++i) {
        u.GetParams()[0].SetElement(i, i + 1);
        u.GetParams()[1].SetElement(i, QDate(2024, 1, i + 1));
        u.GetParams()[2].SetElement(i, QVariant::fromValue(Bcd::FromString("1.25")));
        u.GetParams()[3].SetElement(i, i + 1);
    }
    u.Execute();
    EXPECT_EQ(u.RowsAffected(), 2);
    EXPECT_EQ(connection
                  .ExecSQLScalar(
                      "SELECT string_agg(k || ' ' || d || ' ' || a, ',' ORDER BY k) FROM pt_upd")
                  .toString(),
              "1 2024-01-01 1.25,2 2024-01-02 1.25");
}

TEST_F(PgTest, StoredProceduresTakeParametersFromTheServer) {
    connection.ExecuteDirect(R"(
        CREATE FUNCTION pt_add(a int, b numeric) RETURNS numeric LANGUAGE sql AS $$ SELECT a + b $$;
        CREATE FUNCTION pt_slot(INOUT qox_result int, p_x int) LANGUAGE sql AS $$ SELECT p_x * 2 $$;
        CREATE FUNCTION pt_rows(n int) RETURNS TABLE(k int, t text) LANGUAGE sql AS
            $$ SELECT g, 'r' || g FROM generate_series(1, n) g $$;
        CREATE FUNCTION pt_cursor(n int) RETURNS refcursor LANGUAGE plpgsql AS $$
            DECLARE c refcursor; BEGIN OPEN c FOR SELECT g AS k FROM generate_series(1, n) g; RETURN c; END $$;
        CREATE PROCEDURE pt_proc(IN a int, INOUT b int) LANGUAGE plpgsql AS $$ BEGIN b := a + 100; END $$;
    )");
    PgStoredProc add(&connection);
    add.SetStoredProcName("PT_ADD");
    add.Prepare();
    ASSERT_EQ(add.GetParams().Count(), 3);
    EXPECT_EQ(add.GetParams()[0].Name(), "RESULT");
    add.GetParams()[1].SetValue(2);
    add.GetParams()[2].SetValue(QString("0.5"));
    add.ExecProc();
    EXPECT_EQ(add.GetParams()[0].AsBcd().ToString(), "2.5");

    PgStoredProc slot(&connection);
    slot.SetStoredProcName("public.PT_SLOT");
    slot.Prepare();
    ASSERT_EQ(slot.GetParams().Count(), 2);
    slot.GetParams()[1].SetValue(21);
    slot.ExecProc();
    EXPECT_EQ(slot.GetParams()[0].AsInteger(), 42);

    PgStoredProc rows(&connection);
    rows.SetStoredProcName("pt_rows");
    rows.ParamByName("n").SetValue(3);
    rows.Open();
    EXPECT_EQ(rows.RecordCount(), 3);
    rows.Last();
    EXPECT_EQ(rows.FieldByName("t").AsString(), "r3");

    PgStoredProc cursor(&connection);
    cursor.SetStoredProcName("pt_cursor");
    cursor.Prepare();
    cursor.GetParams()[1].SetValue(4);
    cursor.Open();
    EXPECT_EQ(cursor.RecordCount(), 4);
    EXPECT_FALSE(connection.InTransaction());

    PgStoredProc proc(&connection);
    proc.SetStoredProcName("pt_proc");
    proc.ParamByName("a").SetValue(5);
    proc.ExecProc();
    EXPECT_EQ(proc.ParamByName("b").AsInteger(), 105);

    PgStoredProc missing(&connection);
    missing.SetStoredProcName("pt_nothing");
    EXPECT_THROW(missing.Prepare(), DataError);
}

}  // namespace
}  // namespace qox::data
