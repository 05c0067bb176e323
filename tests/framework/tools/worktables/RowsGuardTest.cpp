// The rows guard: whatever an operation did to the rows of a table (values, rows added and
// deleted, in cached or direct mode), a failure gives back the rows and their change state.
#include "framework/tools/worktables/RowsGuard.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace qox;

namespace {

std::unique_ptr<data::MemTable> Linii(bool cached) {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs() = {{"COD", data::FieldType::LargeInt}, {"CANT", data::FieldType::Float}};
    t->CreateDataSet();
    t->AppendRecord({1, 10.0});
    t->AppendRecord({2, 20.0});
    t->AppendRecord({3, 30.0});
    t->SetCachedUpdates(cached);
    return t;
}

QString Continut(data::DataSet& t) {
    QStringList rows;
    const auto mark = t.GetBookmark();
    for (t.First(); !t.Eof(); t.Next())
        rows << t.Fields(0).AsString() + "=" + t.Fields(1).AsString();
    t.GotoBookmark(mark);
    return rows.join(',');
}

// Changes every kind of row: edits 1, deletes 2, adds 4, edits the new row.
void Modifica(data::MemTable& t) {
    t.First();
    t.Edit();
    t.Fields(1).SetAsFloat(11);
    t.Post();
    t.Next();
    t.Delete();
    t.Append();
    t.Fields(0).SetAsInteger(4);
    t.Fields(1).SetAsFloat(40);
    t.Post();
}

}  // namespace

TEST(RowsGuard, FailureGivesBackRowsInBothModes) {
    for (bool cached : {false, true}) {
        auto t = Linii(cached);
        if (cached) {
            // A change made before the operation stays a change.
            t->Last();
            t->Edit();
            t->Fields(1).SetAsFloat(33);
            t->Post();
        }
        const QString before = Continut(*t);
        const int changes = t->ChangeCount();
        t->First();
        t->Next();
        try {
            tools::RowsGuard guard({t.get()});
            Modifica(*t);
            t->Edit();
            t->Fields(1).SetAsFloat(99);
            throw Error("fail");
        } catch (const Error&) {
        }
        EXPECT_EQ(Continut(*t), before) << cached;
        EXPECT_EQ(t->ChangeCount(), changes) << cached;
        EXPECT_FALSE(t->IsEditing());
        EXPECT_EQ(t->Fields(0).AsInteger(), 2) << "the current row comes back";
        if (cached) {
            t->CancelUpdates();
            EXPECT_EQ(Continut(*t), "1=10,2=20,3=30");
        }
    }
}

TEST(RowsGuard, CommitKeepsTheChanges) {
    auto t = Linii(true);
    {
        tools::RowsGuard guard({t.get(), nullptr});
        Modifica(*t);
        guard.Commit();
    }
    EXPECT_EQ(Continut(*t), "1=11,3=30,4=40");
    EXPECT_EQ(t->ChangeCount(), 3);
}
