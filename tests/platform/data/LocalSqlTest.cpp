// Local SQL over memory tables in an in-memory SQLite database, and the Oracle stand-in.
#include "platform/data/Conversions.h"
#include "platform/data/MemTable.h"
#include "platform/data/OracleConnection.h"
#include "platform/data/SqliteDatabase.h"

#include <gtest/gtest.h>

namespace qox::data {
namespace {

class LocalSqlTest : public ::testing::Test {
protected:
    void SetUp() override {
        lines.GetFieldDefs() = {{"COD", FieldType::Integer},
                                {"ART", FieldType::String, 20},
                                {"VAL", FieldType::FMTBcd, 2, 12},
                                {"DATA", FieldType::Date},
                                {"OBS", FieldType::Memo}};
        lines.CreateDataSet();
        lines.AppendRecord({1, "Mere", "10.25", QDate(2024, 3, 1), QVariant()});
        lines.AppendRecord({2, "Pere", "2.50", QDate(2024, 3, 2), "x"});
        lines.AppendRecord({3, "Mere", QVariant(), QVariant(), QVariant()});
        db.Open();
        db.LoadTable(lines, "LINII");
    }
    MemTable lines;
    SqliteDatabase db;
};

TEST_F(LocalSqlTest, QueriesSeeTheLoadedRowsWithTheirTypes) {
    MemTable result;
    db.Query(
        "SELECT ART, SUM(NVL(VAL, 0)) AS TOTAL, COUNT(*) AS N FROM LINII GROUP BY ART ORDER BY ART",
        result);
    ASSERT_EQ(result.RecordCount(), 2);
    EXPECT_EQ(result.FieldByName("ART").AsString(), "Mere");
    EXPECT_DOUBLE_EQ(result.FieldByName("TOTAL").AsFloat(), 10.25);
    EXPECT_EQ(result.FieldByName("N").AsInteger(), 2);

    db.Query("SELECT * FROM LINII WHERE COD = :COD", result, QVariantMap{{"cod", 1}});
    ASSERT_EQ(result.RecordCount(), 1);
    EXPECT_EQ(result.FieldByName("VAL").DataType(), FieldType::FMTBcd);
    EXPECT_EQ(result.FieldByName("VAL").AsBcd().ToString(), "10.25");
    EXPECT_EQ(result.FieldByName("DATA").AsDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(result.FieldByName("OBS").IsNull());
}

TEST_F(LocalSqlTest, RegisteredFunctions) {
    struct Case {
        const char* expression;
        QVariant expected;
    };
    const Case cases[] = {
        {"NVL(NULL, 5)", 5},
        {"NVL(NULL, NULL, 'c')", "c"},
        {"NVL2(1, 'a', 'b')", "a"},
        {"DECODE(2, 1, 'one', 2, 'two', 'other')", "two"},
        {"DECODE(9, 1, 'one', 'other')", "other"},
        {"DECODE(NULL, NULL, 'null')", "null"},
        {"IIF(1 > 2, 'y', 'n')", "n"},
        {"CONCAT('a', NULL, 'b', 1)", "ab1"},
        {"TRUNC(12.789, 1)", 12.7},
        {"TRUNC(-12.7)", -12},
        {"(SELECT COUNT(*) FROM LINII WHERE DATA >= '2024-03-02')", 1},
    };
    for (const Case& c : cases) {
        QVariant v = db.Scalar(QString("SELECT %1").arg(c.expression));
        EXPECT_EQ(CompareVariants(v, c.expected), 0)
            << c.expression << " = " << v.toString().toStdString();
    }
}

TEST_F(LocalSqlTest, CommandsAndErrors) {
    EXPECT_EQ(db.Exec("UPDATE LINII SET VAL = 1 WHERE ART = ?", QVariantList{"Mere"}), 2);
    EXPECT_EQ(db.TableNames(), QStringList{"LINII"});
    EXPECT_THROW(db.Exec("SELECT * FROM NU_EXISTA"), DatabaseError);
    EXPECT_THROW(db.LoadTable(lines, "X; DROP TABLE LINII"), DataError);
    db.DropTable("LINII");
    MemTable result;
    EXPECT_THROW(db.Query("SELECT * FROM LINII", result), DatabaseError);
}

TEST(Oracle, OpeningFailsClearly) {
    OracleConnection oracle;
    oracle.SetParam("Database", "ORCL");
    try {
        oracle.Open();
        ADD_FAILURE();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("no Oracle client"));
        EXPECT_EQ(e.SqlState(), "08001");
    }
    EXPECT_FALSE(oracle.Connected());
}

}  // namespace
}  // namespace qox::data
