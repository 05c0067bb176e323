// The memory table of the data modules (TQormDBMemTable: loaded from any data set, with a
// clone cursor), the field-definition list, and the three process-wide table switches set from
// marker files beside the program. Zero date-times already read as null in every platform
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
