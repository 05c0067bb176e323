// Filters, indexes, ranges, cached updates, clone cursors and the storage format.
#include "platform/data/Conversions.h"
#include "platform/data/DataStorage.h"
#include "platform/data/MemTable.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace qox::data {
namespace {

class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.GetFieldDefs() = {{"ID", FieldType::Integer},
                            {"NAME", FieldType::String, 20},
                            {"QTY", FieldType::FMTBcd, 2, 12},
                            {"DAY", FieldType::Date}};
        t.CreateDataSet();
        t.AppendRecord({1, "Mar", "10.50", QDate(2024, 1, 5)});
        t.AppendRecord({2, "mere", "3", QDate(2024, 2, 1)});
        t.AppendRecord({3, "Pere", QVariant(), QDate(2024, 2, 9)});
        t.AppendRecord({4, "prune", "0", QVariant()});
        t.AppendRecord({5, "O'Neil", "-2", QDate(2023, 12, 31)});
    }
    QString Ids(DataSet& d) {
        QStringList ids;
        for (d.First(); !d.Eof(); d.Next()) ids << d.FieldByName("ID").AsString();
        return ids.join(',');
    }
    MemTable t;
};

TEST_F(ViewsTest, TextFilters) {
    struct Case {
        const char* filter;
        FilterOptions options;
        const char* ids;
    };
    const Case cases[] = {
        {"ID = 2", 0, "2"},
        {"ID <> 2 and ID < 4", 0, "1,3"},
        {"ID >= 4 or NAME = 'Mar'", 0, "1,4,5"},
        {"not (ID > 1)", 0, "1"},
        {"QTY IS NULL", 0, "3"},
        {"QTY is not null and QTY > 0", 0, "1,2"},
        {"QTY > 3.5", 0, "1"},
        {"NAME = 'mar'", 0, ""},
        {"NAME = 'mar'", FilterCaseInsensitive, "1"},
        {"NAME = 'P*'", 0, "3"},
        {"NAME = 'P*'", FilterNoPartialCompare, ""},
        {"NAME = 'O''Neil'", 0, "5"},
        {"upper(NAME) like 'P%'", 0, "3,4"},
        {"NAME like '_e%'", 0, "2,3"},
        {"ID in (1, 3, 9)", 0, "1,3"},
        {"DAY < '2024-02-01'", 0, "1,5"},
        {"DAY >= '01.02.2024'", 0, "2,3"},
        {"[ID] * 2 = 6", 0, "3"},
        {"(ID = 1 OR ID = 2) AND (NAME = 'mere')", 0, "2"},
        {"1=0", 0, ""},
        {"QTY = NULL OR QTY = 0", 0, "3,4"},
        {"(QTY <> NULL AND QTY > 0)OR(ID = 5)", 0, "1,2,5"},
        {"(ID = 1)or(ID = 2)and(NAME <> 'x')", 0, "1,2"},
        {"NVL(QTY, 0) = 0", 0, "3,4"},
    };
    for (const Case& c : cases) {
        t.SetFilterOptions(c.options);
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        EXPECT_EQ(Ids(t), c.ids) << c.filter;
        EXPECT_EQ(t.RecordCount(), c.ids[0] ? QString(c.ids).split(',').size() : 0) << c.filter;
        t.SetFiltered(false);
    }
    EXPECT_EQ(Ids(t), "1,2,3,4,5");
    for (const char* bad : {"ID = ", "ID = 'x", "NOPE = 1", "ID = 1 1", "f(1)"}) {
        t.SetFilter(bad);
        EXPECT_THROW(t.SetFiltered(true), DataError) << bad;
        t.SetFiltered(false);
    }
}

// Integer fields against integers take a shorter road than other comparisons; a null field
// matches neither "=" nor "<>".
TEST(IntegerFilters, NullMatchesNeitherEqualNorDifferent) {
    MemTable m;
    m.GetFieldDefs() = {{"ID", FieldType::Integer}, {"COD", FieldType::LargeInt}, {"MIC", FieldType::SmallInt}};
    m.CreateDataSet();
    m.AppendRecord({1, qlonglong(7), 7});
    m.AppendRecord({2, QVariant(), QVariant()});
    m.AppendRecord({3, qlonglong(9), -7});
    const std::pair<const char*, const char*> cases[] = {
        {"COD = 7", "1"},    {"COD <> 7", "3"},  {"COD = 7.0", "1"}, {"COD <> 7.0", "3"},
        {"MIC = -7", "3"},   {"MIC <> 7", "3"},  {"COD = 8", ""},    {"COD = NULL", "2"},
    };
    for (const auto& [filter, ids] : cases) {
        m.SetFilter(filter);
        m.SetFiltered(true);
        QStringList found;
        for (m.First(); !m.Eof(); m.Next()) found << m.FieldByName("ID").AsString();
        EXPECT_EQ(found.join(','), ids) << filter;
        m.SetFiltered(false);
    }
}

TEST_F(ViewsTest, IndexesAndRanges) {
    t.AddIndex("byName", "NAME", IndexCaseInsensitive);
    t.AddIndex("byDayDesc", "DAY;ID", 0, "DAY");
    struct Case {
        const char* index;
        const char* fieldNames;
        const char* ids;
    };
    const Case cases[] = {
        {"byName", "", "1,2,5,3,4"},   {"byDayDesc", "", "3,2,1,5,4"},
        {"", "NAME", "1,2,5,3,4"},  // Romanian order: "Mar" < "mere" < "O'Neil"
        {"", "QTY:D;ID", "1,2,4,5,3"}, {"", "NAME:N", "1,2,5,3,4"},
        {"", "", "1,2,3,4,5"},
    };
    for (const Case& c : cases) {
        if (*c.index)
            t.SetIndexName(c.index);
        else
            t.SetIndexFieldNames(c.fieldNames);
        EXPECT_EQ(Ids(t), c.ids) << c.index << c.fieldNames;
    }
    t.SetIndexFieldNames("ID");
    t.SetRange({2}, {4});
    EXPECT_EQ(Ids(t), "2,3,4");
    t.Append();  // a row outside the range leaves the view when posted
    t.FieldByName("ID").SetAsInteger(9);
    t.Post();
    EXPECT_EQ(Ids(t), "2,3,4");
    t.CancelRange();
    EXPECT_EQ(Ids(t), "1,2,3,4,5,9");
    EXPECT_TRUE(t.FindKey({3}));
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "Pere");
    EXPECT_FALSE(t.FindKey({7}));
    t.FindNearest({6});
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 9);
    t.SetIndexName("byName");
    t.SetRange({"m"}, {"pz"});
    EXPECT_EQ(Ids(t), "1,2,5,3,4");
    EXPECT_THROW(t.SetIndexName("none"), DataError);
}

TEST_F(ViewsTest, FindFirstAndNextUseTheFilterWithoutFiltering) {
    t.SetFilter("NAME like '%e%'");
    QStringList visited;
    for (bool ok = t.FindFirst(); ok; ok = t.FindNext()) visited << t.FieldByName("ID").AsString();
    EXPECT_EQ(visited.join(','), "2,3,4,5");
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_TRUE(t.FindLast());
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 5);
    EXPECT_TRUE(t.FindPrior());
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 4);
    t.SetFilter("ID > 10");
    EXPECT_FALSE(t.FindFirst());
    EXPECT_FALSE(t.Found());
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 4);
}

TEST_F(ViewsTest, AggregatesOverTheVisibleRows) {
    struct Case {
        const char* aggregate;
        const char* text;
    };
    const Case cases[] = {
        {"SUM(QTY)", "11,5"}, {"sum(ID * 2)", "30"},      {"COUNT(*)", "5"}, {"COUNT(QTY)", "4"},
        {"MIN(NAME)", "Mar"}, {"MAX(DAY)", "09.02.2024"}, {"AVG(ID)", "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToText(t.Aggregate(c.aggregate)), c.text) << c.aggregate;
    t.SetFilter("ID > 3");
    t.SetFiltered(true);
    EXPECT_EQ(ValueToText(t.Aggregate("SUM(QTY)")), "-2");
    EXPECT_THROW(t.Aggregate("SUMX(QTY)"), DataError);
    t.First();
    EXPECT_EQ(t.Evaluate("ID * 10").toInt(), 40);
}

TEST(CalcFields, FilledForTheRowBeingRead) {
    MemTable t;
    t.GetFieldDefs() = {{"A", FieldType::Integer}};
    FieldDef twice{"TWICE", FieldType::Integer};
    twice.kind = FieldKind::Calculated;
    t.AddField(twice);
    int calls = 0;
    t.OnCalcFields = [&](DataSet& d) {
        ++calls;
        if (!d.FieldByName("A").IsNull())
            d.FieldByName("TWICE").SetAsInteger(d.FieldByName("A").AsInteger() * 2);
        EXPECT_THROW(d.FieldByName("A").SetAsInteger(1), DataError);
    };
    t.CreateDataSet();
    t.AppendRecord({1});
    t.AppendRecord({5});
    EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 10);
    t.First();
    EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 2);
    t.Edit();
    t.FieldByName("A").SetAsInteger(7);
    EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 14);
    t.Cancel();
    EXPECT_EQ(t.FieldByName("TWICE").AsInteger(), 2);
    EXPECT_LE(calls, 5);
}

TEST_F(ViewsTest, UniqueIndexesRefuseDuplicateKeys) {
    t.AddIndex("Unic", "NAME", IndexUnique | IndexCaseInsensitive);
    t.Append();
    t.FieldByName("ID").SetAsInteger(6);
    t.FieldByName("NAME").SetAsString("MERE");
    EXPECT_THROW(t.Post(), DataError);
    t.FieldByName("NAME").SetAsString("struguri");
    t.Post();
    t.Locate("ID", 1);
    t.Edit();
    t.FieldByName("NAME").SetAsString("Mar");  // its own key again
    t.Post();
    t.Edit();
    t.FieldByName("NAME").SetAsString("pere");
    EXPECT_THROW(t.Post(), DataError);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST(FieldTypes, PlatformOrdinals) {
    struct Case {
        int ordinal;
        FieldType type;
    };
    const Case cases[] = {{1, FieldType::String},     {3, FieldType::Integer},
                          {8, FieldType::Bcd},        {11, FieldType::DateTime},
                          {36, FieldType::TimeStamp}, {37, FieldType::FMTBcd}};
    for (const Case& c : cases) {
        EXPECT_EQ(FieldTypeFromOrdinal(c.ordinal), c.type) << c.ordinal;
        EXPECT_EQ(FieldTypeOrdinal(c.type), c.ordinal);
    }
    EXPECT_EQ(FieldTypeFromOrdinal(99), FieldType::Unknown);
}

TEST_F(ViewsTest, CachedUpdatesKeepStatusAndOriginals) {
    t.SetCachedUpdates(true);
    t.Locate("ID", 2);
    t.Edit();
    t.FieldByName("NAME").SetAsString("MERE");
    t.Post();
    EXPECT_EQ(t.GetUpdateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(t.FieldByName("NAME").OldValue().toString(), "mere");
    t.Locate("ID", 4);
    t.Delete();
    t.AppendRecord({6, "nou", "1", QDate(2024, 5, 5)});
    EXPECT_EQ(t.GetUpdateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(t.ChangeCount(), 3);
    EXPECT_EQ(Ids(t), "1,2,3,5,6");

    struct Case {
        UpdateRecordTypes types;
        const char* ids;
    };
    const Case cases[] = {
        {RecordModified, "2"},       {RecordInserted, "6"},       {RecordDeleted, "4"},
        {RecordUnmodified, "1,3,5"}, {RecordsAll, "1,2,3,4,5,6"}, {RecordsDefault, "1,2,3,5,6"},
    };
    for (const Case& c : cases) {
        t.SetUpdateRecordTypes(c.types);
        EXPECT_EQ(Ids(t), c.ids) << c.types;
    }
    // A modified row deleted later is a deletion of the original row.
    t.Locate("ID", 2);
    t.Delete();
    t.SetUpdateRecordTypes(RecordDeleted);
    EXPECT_EQ(Ids(t), "2,4");
    t.Locate("ID", 2);
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "mere");
    t.SetUpdateRecordTypes(RecordsDefault);

    t.CancelUpdates();
    EXPECT_EQ(Ids(t), "1,2,3,4,5");
    EXPECT_FALSE(t.UpdatesPending());
    t.Locate("ID", 2);
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "mere");

    t.Edit();
    t.FieldByName("QTY").SetAsFloat(4);
    t.Post();
    t.Locate("ID", 1);
    t.Delete();
    t.CommitUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_EQ(t.GetUpdateStatus(), UpdateStatus::Unmodified);
    t.SetUpdateRecordTypes(RecordsAll);
    EXPECT_EQ(Ids(t), "2,3,4,5");
}

TEST_F(ViewsTest, VisitChangesAppliesCancelsOrKeeps) {
    t.SetCachedUpdates(true);
    t.AppendRecord({6, "a", "1", QVariant()});
    t.AppendRecord({7, "b", "1", QVariant()});
    t.AppendRecord({8, "c", "1", QVariant()});
    QStringList seen;
    int failed = t.VisitChanges([&](DataSet& d, UpdateKind kind) {
        int id = d.FieldByName("ID").AsInteger();
        seen << QString::number(id);
        EXPECT_EQ(kind, UpdateKind::Insert);
        return id == 6   ? UpdateAction::Applied
               : id == 7 ? UpdateAction::Cancel
                         : UpdateAction::Fail;
    });
    EXPECT_EQ(seen.join(','), "6,7,8");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(t.ChangeCount(), 1);
    EXPECT_EQ(Ids(t), "1,2,3,4,5,6,8");
}

TEST_F(ViewsTest, ClonesShareRowsWithTheirOwnCursor) {
    MemTable& clone = t.Clone();
    EXPECT_EQ(&clone, &t.Clone());
    clone.SetIndexFieldNames("NAME:D");
    clone.SetFilter("ID > 1");
    clone.SetFiltered(true);
    t.Locate("ID", 3);
    EXPECT_EQ(Ids(clone), "4,3,5,2");
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 3);  // the owner's cursor did not move

    clone.AppendRecord({7, "zeta", "1", QVariant()});
    EXPECT_EQ(Ids(t), "1,2,3,4,5,7");
    t.Locate("ID", 2);
    t.Edit();
    t.FieldByName("NAME").SetAsString("aaa");
    t.Post();
    clone.Locate("ID", 2);
    EXPECT_EQ(clone.FieldByName("NAME").AsString(), "aaa");
    EXPECT_EQ(Ids(clone), "7,4,3,5,2");
    t.Close();
    EXPECT_FALSE(t.HasClone());
}

TEST_F(ViewsTest, StorageRoundTripKeepsTypesNullsOrderAndChanges) {
    t.SetCachedUpdates(true);
    t.Locate("ID", 3);
    t.Edit();
    t.FieldByName("NAME").SetAsString("PERE");
    t.Post();
    QTemporaryDir dir;
    const QString path = dir.filePath("t.qds");
    t.SaveToFile(path);
    MemTable back;
    back.LoadFromFile(path);
    ASSERT_EQ(back.FieldCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back.Fields(i).FieldName(), t.Fields(i).FieldName());
        EXPECT_EQ(back.Fields(i).DataType(), t.Fields(i).DataType());
        EXPECT_EQ(back.Fields(i).Size(), t.Fields(i).Size());
    }
    EXPECT_EQ(Ids(back), "1,2,3,4,5");
    back.Locate("ID", 3);
    EXPECT_TRUE(back.FieldByName("QTY").IsNull());
    EXPECT_EQ(back.FieldByName("NAME").OldValue().toString(), "Pere");
    EXPECT_EQ(back.GetUpdateStatus(), UpdateStatus::Modified);
    back.Locate("ID", 1);
    EXPECT_EQ(back.FieldByName("QTY").AsBcd().ToString(), "10.50");
    EXPECT_EQ(back.FieldByName("DAY").AsDate(), QDate(2024, 1, 5));

    QByteArray bytes = t.SaveToBytes();
    for (int cut : {0, 5, 20, int(bytes.size()) - 1}) {
        EXPECT_THROW(back.LoadFromBytes(bytes.left(cut)), DataError) << cut;
    }
    QByteArray wrong = bytes;
    wrong[8] = 9;  // version
    EXPECT_THROW(back.LoadFromBytes(wrong), DataError);
    // Any damaged byte either still reads or is refused with a clear error.
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray damaged = bytes;
        damaged[i] = char(damaged[i] ^ 0x5A);
        try {
            back.LoadFromBytes(damaged);
            for (back.First(); !back.Eof(); back.Next())
                for (int f = 0; f < back.FieldCount(); ++f) (void)back.Fields(f).AsString();
        } catch (const qox::Error&) {
        }
    }
}

TEST_F(ViewsTest, CopyDataSetTakesStructureAndRows) {
    t.SetFilter("ID <> 2");
    t.SetFiltered(true);
    MemTable copy;
    copy.CopyDataSet(t);
    EXPECT_EQ(Ids(copy), "1,3,4,5");
    copy.First();
    copy.Edit();
    copy.FieldByName("NAME").SetAsString("x");
    copy.Post();
    t.First();
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "Mar");
}

}  // namespace
}  // namespace qox::data
