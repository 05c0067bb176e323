// The memory table of the data modules (TQormDBMemTable: loaded from any data set, with a
// clone cursor), the field-definition list, the renumbering of detail lines and the change test
// that the editable tables use, and the three process-wide table switches set from marker
// files beside the program. Zero date-times already read as null in every platform
// field, so no date-time field class of our own is needed.
#pragma once

#include "platform/data/MemTable.h"

#include <QString>

namespace qox::db {

class TQormDBMemTable : public data::MemTable {
public:
    TQormDBMemTable() = default;
    ~TQormDBMemTable() override;

    // Opens `source` when it is closed and takes a copy of its structure and all its rows.
    void SetProvider(data::DataSet& source);

protected:
    // Clears the indexes and frees the clone; raises no after-close event.
    void DoAfterClose() override;
};

class TFieldDefList {
public:
    void AddField(const QString& fieldName, data::FieldType fieldType, int size, int precision);
    const data::FieldDefs& Items() const { return items_; }
    int Count() const { return int(items_.size()); }

private:
    data::FieldDefs items_;
};

// Renumbers the rows of `table` 1, 2, 3 ... in their natural order in the field `fieldName` (the
// auto-numbering of detail lines); nothing when the name is empty, names no field, or reads
// "AutoNumbering". The current row, the index and the controls are restored.
void RenumberAutoNumbering(data::DataSet& table, const QString& fieldName);

// True when the table has cached changes or its current row is modified.
bool TableChanged(const data::DataSet& table);

// Table switches of the whole process, set once at start-up from marker files.
struct TableSwitches {
    bool UseOldCommitUpdate = false;  // "OldCommitUpdate.dat" present
    bool FastApplyEnabled = true;     // "SkipFastApplyUpdates.dat" absent
    bool TestNetPostMode = false;     // "TestNetPost.dat" present
};

// The switches read from the program's folder on first use.
const TableSwitches& TableSwitchesOfProcess();
// The switches that the marker files of `folder` give.
TableSwitches ReadTableSwitches(const QString& folder);

}  // namespace qox::db
