#include "framework/db/QormDBMemTable.h"

#include "platform/rtl/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace qox::db {

TQormDBMemTable::~TQormDBMemTable() {
    try {
        Close();
    } catch (...) {
    }
}

void TQormDBMemTable::SetProvider(data::DataSet& source) {
    if (!source.Active()) source.Open();
    CopyDataSet(source);
}

void TQormDBMemTable::DoAfterClose() {
    ClearIndexDefs();
    ReleaseClone();
}

void TFieldDefList::AddField(const QString& fieldName, data::FieldType fieldType, int size,
                             int precision) {
    data::FieldDef def;
    def.name = fieldName;
    def.type = fieldType;
    def.size = size;
    def.precision = precision;
    items_.push_back(def);
}

void RenumberAutoNumbering(data::DataSet& table, const QString& fieldName) {
    if (fieldName.isEmpty() ||
        fieldName.compare(QLatin1String("AutoNumbering"), Qt::CaseInsensitive) == 0)
        return;
    data::Field* field = table.FindField(fieldName);
    if (!field) return;
    const QString indexName = table.IndexName();
    const QString indexFields = table.IndexFieldNames();
    table.SetIndexName({});
    const data::Bookmark current = table.GetBookmark();
    table.DisableControls();
    try {
        int number = 1;
        for (table.First(); !table.Eof(); table.Next(), ++number) {
            if (!field->IsNull() && field->AsInteger() == number) continue;
            table.Edit();
            field->SetAsInteger(number);
            table.Post();
        }
        try {
            if (current.IsValid()) table.GotoBookmark(current);
        } catch (...) {
        }
    } catch (...) {
        table.EnableControls();
        throw;
    }
    if (!indexName.isEmpty())
        table.SetIndexName(indexName);
    else if (!indexFields.isEmpty())
        table.SetIndexFieldNames(indexFields);
    table.EnableControls();
}

bool TableChanged(const data::DataSet& table) {
    return table.UpdatesPending() || table.Modified();
}

TableSwitches ReadTableSwitches(const QString& folder) {
    const QDir dir(folder);
    auto present = [&](const char* name) {
        return QFileInfo::exists(dir.filePath(QLatin1String(name)));
    };
    TableSwitches switches;
    switches.UseOldCommitUpdate = present("OldCommitUpdate.dat");
    switches.FastApplyEnabled = !present("SkipFastApplyUpdates.dat");
    switches.TestNetPostMode = present("TestNetPost.dat");
    return switches;
}

const TableSwitches& TableSwitchesOfProcess() {
    static const TableSwitches switches = ReadTableSwitches(rtl::ProgramFolder());
    return switches;
}

}  // namespace qox::db
