// The post comparison test of a master table ("TestNetPost.dat" beside the program): before a
// post the master's current row and every row of its details are written to snapshot files in
// "NetPOST", after it they are compared field by field with what the tables hold; the user
// either ignores a difference for good (the master's ignore file) or it goes to the trace.
#include "framework/db/QormDBDetailTable.h"
#include "framework/db/QormDBMasterTable.h"
#include "platform/data/MemTable.h"
#include "platform/rtl/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Trace.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>

namespace qox::db {
namespace {

QString SnapshotName(const TQormDBTable& table) {
    const QString name = table.TableName();
    const qsizetype tmp = name.indexOf(QLatin1String("TMP_"));
    return tmp >= 0 ? name.mid(tmp + 4) : QString();
}

std::unique_ptr<data::MemTable> NewSnapshot() {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs() = {{"FN", data::FieldType::String, 50}, {"FV", data::FieldType::String, 500}};
    t->CreateDataSet();
    return t;
}

void AppendRow(data::MemTable& snapshot, const data::DataSet& table) {
    for (int i = 0; i < table.FieldCount(); ++i) {
        snapshot.Append();
        snapshot.Fields(0).SetAsString(table.Fields(i).FieldName());
        snapshot.Fields(1).SetAsString(table.Fields(i).AsString());
        snapshot.Post();
    }
}

// The ignore list: sorted, unique, without regard to case.
class IgnoreList {
public:
    void Load(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
        QTextStream in(&f);
        while (!in.atEnd()) Add(in.readLine().trimmed());
    }
    void Save(const QString& path) const {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) return;
        QTextStream out(&f);
        for (const QString& e : items_) out << e << "\n";
    }
    bool Contains(const QString& e) const {
        return std::any_of(items_.begin(), items_.end(), [&](const QString& x) {
            return x.compare(e, Qt::CaseInsensitive) == 0;
        });
    }
    void Add(const QString& e) {
        if (e.isEmpty() || Contains(e)) return;
        items_.insert(std::lower_bound(items_.begin(), items_.end(), e,
                                       [](const QString& a, const QString& b) {
                                           return a.compare(b, Qt::CaseInsensitive) < 0;
                                       }),
                      e);
    }
    int Count() const { return int(items_.size()); }

private:
    QStringList items_;
};

bool SameValue(const QString& a, const QString& b) {
    if (a == b) return true;
    auto emptyVs = [](const QString& x, const QString& y) {
        return x.isEmpty() && (y == QLatin1String("0") || y == QLatin1String("?"));
    };
    return emptyVs(a, b) || emptyVs(b, a);
}

// Compares the rows of `table` (all, or the current one) with its snapshot file.
void CompareTable(TQormDBTable& table, bool allRows, int skipFields, IgnoreList& ignore) {
    const QString name = SnapshotName(table);
    if (table.IsEmpty() || ignore.Contains(name + ".IGNORE")) return;
    data::MemTable snapshot;
    snapshot.LoadFromFile(TQormDBMasterTable::NetPostFolder() + name + ".FDS");
    snapshot.First();
    auto compareRow = [&] {
        for (int i = 0; i < table.FieldCount(); ++i) {
            const QString oldValue = snapshot.Eof() ? QString() : snapshot.Fields(1).AsString();
            snapshot.Next();
            if (i < skipFields) continue;
            const QString entry = name + "." + table.Fields(i).FieldName();
            if (ignore.Contains(entry)) continue;
            const QString newValue = table.Fields(i).AsString();
            if (SameValue(oldValue, newValue)) continue;
            const int answer = ui::MultiLangMsgDlg(
                entry + "#: [" + oldValue + "] <> [" + newValue + "]...##IGNORE field?#", QString(),
                ui::DialogKind::Confirmation, ui::TextAlignment::Center,
                ui::DialogButton::Yes | ui::DialogButton::No | ui::DialogButton::Cancel,
                ui::DialogButton::Yes);
            if (answer == ui::ModalResult::Yes)
                ignore.Add(entry);
            else
                ui::TraceMsgAlways("ErrValue: " + entry,
                                   ": [" + oldValue + "] <> [" + newValue + "]");
        }
    };
    if (!allRows) {
        compareRow();
        return;
    }
    for (table.First(); !table.Eof(); table.Next()) compareRow();
}

}  // namespace

QString TQormDBMasterTable::NetPostFolder() {
    QDir().mkpath(rtl::ProgramFilePath(QStringLiteral("NetPOST")));
    return rtl::ProgramFilePath(QStringLiteral("NetPOST")) + "/";
}

void TQormDBMasterTable::SaveNetPostSnapshot() {
    const QString folder = NetPostFolder();
    auto snapshot = NewSnapshot();
    AppendRow(*snapshot, *this);
    snapshot->SaveToFile(folder + SnapshotName(*this) + ".FDS");
    for (TQormDBDetailTable* d : details_) {
        if (!d) continue;
        snapshot->Close();
        snapshot->CreateDataSet();
        for (d->First(); !d->Eof(); d->Next()) AppendRow(*snapshot, *d);
        snapshot->SaveToFile(folder + SnapshotName(*d) + ".FDS");
    }
}

void TQormDBMasterTable::CompareNetPostSnapshot() {
    const QString ignorePath = NetPostFolder() + SnapshotName(*this) + "_IGNORE.TXT";
    IgnoreList ignore;
    ignore.Load(ignorePath);
    const int loaded = ignore.Count();
    try {
        CompareTable(*this, false, 1, ignore);
        for (TQormDBDetailTable* d : details_) {
            if (!d) continue;
            const QString name = SnapshotName(*d);
            if (name.isEmpty() || name.contains(QLatin1String("INITIAL"))) continue;
            CompareTable(*d, true, 2, ignore);
        }
    } catch (...) {
        if (ignore.Count() != loaded) ignore.Save(ignorePath);
        throw;
    }
    if (ignore.Count() != loaded) ignore.Save(ignorePath);
}

}  // namespace qox::db
