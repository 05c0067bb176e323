// Exact decimals, conversions of typed fields and the zero date-time.
#include "platform/data/Conversions.h"
#include "platform/data/MemTable.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace qox::data {
namespace {

TEST(Bcd, ToDoubleEqualsReadingItsText) {
    // Small mantissas are divided directly; the result must be the double of the decimal text.
    for (const char* text : {"0", "0.1", "-0.1", "0.3", "1260.625", "-10.125", "14285.7142857",
                             "9007199254740991", "9007199254740993", "0.0000000000000000000001",
                             "123456789.123456789", "-99999999999999999999.99999999",
                             "1.00000000000000000000000001"}) {
        const Bcd b = Bcd::FromString(text);
        EXPECT_EQ(b.ToDouble(), std::strtod(text, nullptr)) << text;
    }
}

TEST(Bcd, ParsesFormatsAndComputesExactly) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* product;
    };
    const Case cases[] = {
        {"0.1", "0.2", "0.3", "0.02"},
        {"-12.50", "2.5", "-10", "-31.25"},
        {"12345678901234567890.12", "0.88", "12345678901234567891", "10864197433086419743.3056"},
        {"1e3", "1", "1001", "1000"},
    };
    for (const Case& c : cases) {
        Bcd a = Bcd::FromString(c.a), b = Bcd::FromString(c.b);
        EXPECT_EQ((a + b).ToPlainString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((a * b).ToPlainString(), c.product) << c.a << " * " << c.b;
    }
    EXPECT_EQ(Bcd::FromString("2.345").Rounded(2).ToString(), "2.35");
    EXPECT_EQ(Bcd::FromString("-2.345").Rounded(2).ToString(), "-2.35");
    EXPECT_EQ(Bcd::Divide(Bcd(1), Bcd(3), 4).ToString(), "0.3333");
    EXPECT_EQ(Bcd::FromString("1.50"), Bcd::FromString("1.5"));
    EXPECT_LT(Bcd::FromString("-1"), Bcd::FromString("0.001"));
    EXPECT_FALSE(Bcd::Parse(QStringView(u"12a")).has_value());
}

class FieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& defs = table.GetFieldDefs();
        defs = {{"S", FieldType::String, 5},     {"I", FieldType::Integer},
                {"L", FieldType::LargeInt},      {"F", FieldType::Float},
                {"D", FieldType::FMTBcd, 2, 18}, {"DT", FieldType::DateTime},
                {"DA", FieldType::Date},         {"B", FieldType::Boolean},
                {"M", FieldType::Memo},          {"BL", FieldType::Blob}};
        table.CreateDataSet();
        table.Append();
    }
    MemTable table;
};

TEST_F(FieldsTest, AsConversionsFollowTheFieldType) {
    struct Case {
        const char* field;
        QVariant value;
        const char* asString;
        double asFloat;
    };
    const Case cases[] = {
        {"S", QString("abcdefg"), "abcde", 0},  // sized strings cut to their size
        {"I", QString(" 42 "), "42", 42},
        {"L", qlonglong(9000000000LL), "9000000000", 9e9},
        {"F", 2.5, "2,5", 2.5} /* the process settings: decimal "," */,
        {"D", QString("10,005"), "10,01", 10.01},  // rounded to the field's decimals
        {"D", 3, "3", 3},
        {"B", QString("True"), "True", 1},
        {"DA", QDate(2024, 3, 1), "01.03.2024", 45352},
        {"DT", QDateTime(QDate(2024, 3, 1), QTime(10, 30)), "01.03.2024 10:30:00", 45352.4375},
        {"M", QString("long text"), "long text", 0},
    };
    for (const Case& c : cases) {
        Field& f = table.FieldByName(c.field);
        f.SetValue(c.value);
        EXPECT_EQ(f.AsString(), c.asString) << c.field;
        if (c.asFloat != 0) {
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.asFloat) << c.field;
        }
    }
    table.Post();
    EXPECT_EQ(table.FieldByName("D").AsBcd().ToString(), "3");
    EXPECT_EQ(table.FieldByName("I").AsInteger(), 42);
    EXPECT_TRUE(table.FieldByName("B").AsBoolean());
}

TEST_F(FieldsTest, BadValuesAreRefusedWithTheirText) {
    EXPECT_THROW(table.FieldByName("I").SetAsString("12x"), qox::Error);
    EXPECT_THROW(table.FieldByName("DA").SetAsString("31.02.2024"), qox::Error);
    EXPECT_THROW(table.FieldByName("NOPE"), DataError);
    table.FieldByName("I").SetAsString("");
    EXPECT_TRUE(table.FieldByName("I").IsNull());
}

TEST_F(FieldsTest, ZeroDateTimeReadsAsNull) {
    Field& dt = table.FieldByName("DT");
    dt.SetAsDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4)));
    table.Post();
    EXPECT_FALSE(dt.IsNull());
    // Assigning the zero date-time in browse state enters edit and clears the field.
    dt.SetAsDateTime(SerialToDateTime(0));
    EXPECT_EQ(table.State(), DataSetState::Edit);
    EXPECT_TRUE(dt.IsNull());
    table.Post();
    EXPECT_TRUE(dt.IsNull());
    EXPECT_EQ(dt.AsString(), "");
}

TEST_F(FieldsTest, ReadOnlyRequiredAndDisplayFormat) {
    table.FieldByName("I").SetReadOnly(true);
    EXPECT_THROW(table.FieldByName("I").SetAsInteger(1), DataError);
    table.FieldByName("I").SetReadOnly(false);
    table.FieldByName("S").SetRequired(true);
    EXPECT_THROW(table.Post(), DataError);
    table.FieldByName("S").SetAsString("x");
    table.FieldByName("F").SetAsFloat(1234.5);
    table.FieldByName("F").SetDisplayFormat("#,##0.00");
    table.Post();
    EXPECT_EQ(table.FieldByName("F").DisplayText(), "1.234,50");
    EXPECT_THROW(table.FieldByName("S").SetAsString("y"), DataError);  // browse state
}

}  // namespace
}  // namespace qox::data
