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
    ClearIndexes();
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
