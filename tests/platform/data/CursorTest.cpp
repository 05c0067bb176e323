// Navigation, editing, events, observers and the parameter scanner of the data-set engine.
#include "platform/data/MemTable.h"
#include "platform/data/Params.h"

#include <gtest/gtest.h>

namespace qox::data {
namespace {

// A table of (ID, NAME, QTY) with the given rows.
void Fill(MemTable& t, const std::vector<std::tuple<int, QString, double>>& rows) {
    t.GetFieldDefs() = {
        {"ID", FieldType::Integer}, {"NAME", FieldType::String, 20}, {"QTY", FieldType::Float}};
    t.CreateDataSet();
    for (const auto& [id, name, qty] : rows) t.AppendRecord({id, name, qty});
}

QString Ids(DataSet& t) {
    QStringList ids;
    auto mark = t.GetBookmark();
    for (t.First(); !t.Eof(); t.Next()) ids << t.FieldByName("ID").AsString();
    if (mark.IsValid() && t.BookmarkValid(mark)) t.GotoBookmark(mark);
    return ids.join(',');
}

TEST(Cursor, NavigationFlagsAndRecordNumbers) {
    MemTable t;
    Fill(t, {{1, "a", 1}, {2, "b", 2}, {3, "c", 3}});
    EXPECT_EQ(t.RecordCount(), 3);
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    t.Prior();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Last();
    EXPECT_TRUE(t.Eof());
    t.Next();
    EXPECT_EQ(t.RecNo(), 3);
    t.SetRecNo(2);
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "b");
    auto mark = t.GetBookmark();
    t.First();
    t.GotoBookmark(mark);
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(t.MoveBy(5), 1);
    EXPECT_TRUE(t.Eof());
    t.Append();  // left without a change: dropped when the cursor moves
    t.First();
    EXPECT_EQ(t.RecordCount(), 3);

    t.SetRecNo(2);
    t.Delete();
    t.First();
    t.Insert();  // before the first row, after a deletion
    t.FieldByName("ID").SetAsInteger(0);
    t.Post();
    EXPECT_EQ(Ids(t), "0,1,3");
    for (t.First(); !t.Eof();) t.Delete();
    EXPECT_TRUE(t.IsEmpty());

    MemTable empty;
    Fill(empty, {});
    EXPECT_TRUE(empty.Bof() && empty.Eof() && empty.IsEmpty());
    EXPECT_THROW(empty.Delete(), DataError);
}

TEST(Cursor, LocateWithOptions) {
    MemTable t;
    Fill(t, {{1, "Alba", 1}, {2, "alBastru", 2}, {3, "Verde", 3}});
    struct Case {
        const char* fields;
        QVariant values;
        LocateOptions options;
        int found;  // 0: not found
    };
    const Case cases[] = {
        {"NAME", "alba", 0, 0},
        {"NAME", "alba", LocateCaseInsensitive, 1},
        {"NAME", "alb", LocatePartialKey, 0},
        {"NAME", "alB", LocatePartialKey, 2},
        {"NAME", "ALB", LocatePartialKey | LocateCaseInsensitive, 1},
        {"ID;NAME", QVariantList{3, "Verde"}, 0, 3},
        {"ID", "2", 0, 2},
        {"QTY", 9, 0, 0},
    };
    for (const Case& c : cases) {
        t.First();
        bool ok = t.Locate(c.fields, c.values, c.options);
        EXPECT_EQ(ok, c.found != 0) << c.fields << " " << c.values.toString().toStdString();
        if (ok) {
            EXPECT_EQ(t.FieldByName("ID").AsInteger(), c.found);
        }
    }
    EXPECT_EQ(t.Lookup("ID", 3, "NAME").toString(), "Verde");
}

TEST(Cursor, EditingStatesAndEventsInOrder) {
    MemTable t;
    Fill(t, {{1, "a", 1}, {2, "b", 2}});
    QStringList log;
    t.BeforeInsert = [&](DataSet&) { log << "BeforeInsert"; };
    t.OnNewRecord = [&](DataSet& d) {
        log << "OnNewRecord";
        d.FieldByName("QTY").SetAsFloat(7);
    };
    t.AfterInsert = [&](DataSet&) { log << "AfterInsert"; };
    t.BeforePost = [&](DataSet&) { log << "BeforePost"; };
    t.AfterPost = [&](DataSet&) { log << "AfterPost"; };
    t.BeforeEdit = [&](DataSet&) { log << "BeforeEdit"; };
    t.BeforeCancel = [&](DataSet&) { log << "BeforeCancel"; };
    t.BeforeDelete = [&](DataSet&) { log << "BeforeDelete"; };
    t.AfterDelete = [&](DataSet&) { log << "AfterDelete"; };

    t.First();
    t.Insert();  // before the current row
    EXPECT_EQ(t.State(), DataSetState::Insert);
    EXPECT_FALSE(t.Modified());
    EXPECT_EQ(t.FieldByName("QTY").AsFloat(), 7);
    t.FieldByName("ID").SetAsInteger(9);
    EXPECT_TRUE(t.Modified());
    t.Post();
    EXPECT_EQ(Ids(t), "9,1,2");
    t.Last();
    t.Edit();
    t.FieldByName("NAME").SetAsString("changed");
    t.Cancel();
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "b");
    t.Edit();
    t.FieldByName("NAME").SetAsString("changed");
    t.Next();  // moving posts the edit
    EXPECT_EQ(t.State(), DataSetState::Browse);
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "changed");
    t.First();
    t.Delete();
    EXPECT_EQ(Ids(t), "1,2");
    EXPECT_EQ(log.join(' '),
              "BeforeInsert OnNewRecord AfterInsert BeforePost AfterPost BeforeEdit BeforeCancel "
              "BeforeEdit BeforePost AfterPost BeforeDelete AfterDelete");
}

TEST(Cursor, ObserversSeeChangesUnlessControlsAreDisabled) {
    struct Recorder : DataSetObserver {
        QStringList events;
        void DataSetEvent(DataSet&, DataEvent e, Field*) override {
            events << QString::number(int(e));
        }
    } rec;
    MemTable t;
    Fill(t, {{1, "a", 1}, {2, "b", 2}});
    t.First();
    t.AddObserver(&rec);
    t.Next();
    EXPECT_EQ(rec.events, QStringList{QString::number(int(DataEvent::DataSetScroll))});
    rec.events.clear();
    t.DisableControls();
    t.First();
    t.Edit();
    t.FieldByName("QTY").SetAsFloat(3);
    t.Post();
    EXPECT_TRUE(rec.events.isEmpty());
    t.EnableControls();
    EXPECT_EQ(rec.events, QStringList{QString::number(int(DataEvent::DataSetChanged))});
    t.RemoveObserver(&rec);
}

TEST(ParamScanner, FindsOnlyRealParameters) {
    struct Case {
        const char* sql;
        const char* text;
        const char* names;
    };
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = $1 AND B = $2",
         "A,b"},
        {"SELECT :X, :x, :Y", "SELECT $1, $1, $2", "X,Y"},
        {"SELECT ':NOT', \":NOR\" FROM T WHERE C = :C",
         "SELECT ':NOT', \":NOR\" FROM T WHERE C = $1", "C"},
        {"SELECT 'it''s :no', E'\\' :no' , :YES", "SELECT 'it''s :no', E'\\' :no' , $1", "YES"},
        {"SELECT A::int, B := 1, :P", "SELECT A::int, B := 1, $1", "P"},
        {"-- :C1\nSELECT /* :C2 /* :C3 */ */ :P", "-- :C1\nSELECT /* :C2 /* :C3 */ */ $1", "P"},
        {"DO $$ BEGIN x := :A; END $$; SELECT :B", "DO $$ BEGIN x := :A; END $$; SELECT $1", "B"},
        {"SELECT $f$ :A $f$, $1, :B", "SELECT $f$ :A $f$, $1, $1", "B"},
        {"SELECT a[1:2] FROM t", "SELECT a[1:2] FROM t", ""},
    };
    for (const Case& c : cases) {
        ParsedSql p = ParseSqlParams(c.sql);
        EXPECT_EQ(p.text, c.text) << c.sql;
        EXPECT_EQ(p.names.join(','), c.names) << c.sql;
    }
}

}  // namespace
}  // namespace qox::data
