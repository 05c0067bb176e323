// Keeps the rows of data sets as they are at the start of an operation and puts them back when
// the operation fails, so that a failure in the middle of writing lines leaves a document's
// tables as before the call: values, rows added and deleted, and the cached-change state of
// every row (the clones of a table share its rows and follow). The current row is kept too.
#pragma once

#include "platform/data/RecordStore.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace qox::data {
class DataSet;
}

namespace qox::tools {

class RowsSnapshot {
public:
    // A closed data set has nothing to keep.
    explicit RowsSnapshot(data::DataSet& dataSet);
    ~RowsSnapshot();
    RowsSnapshot(const RowsSnapshot&) = delete;
    RowsSnapshot& operator=(const RowsSnapshot&) = delete;

    // Puts the rows back as they were when the snapshot was taken (a pending edit is
    // cancelled first).
    void Restore();

private:
    struct Row {
        data::RecordStore::RowId id;
        uint8_t* data = nullptr;
        uint8_t* original = nullptr;
        data::UpdateStatus status;
    };

    data::DataSet& dataSet_;
    std::shared_ptr<data::RecordStore> store_;
    std::vector<Row> rows_;
    std::vector<data::RecordStore::RowId> log_;
    data::RecordStore::RowId current_ = data::RecordStore::NoRow;
};

// Snapshots of several data sets (null entries are skipped) restored when the guard goes out
// of scope without Commit: on an exception, the tables are as before.
class RowsGuard {
public:
    RowsGuard(std::initializer_list<data::DataSet*> dataSets);
    ~RowsGuard();
    RowsGuard(const RowsGuard&) = delete;
    RowsGuard& operator=(const RowsGuard&) = delete;

    void Commit() { committed_ = true; }
    void Restore();

private:
    std::vector<std::unique_ptr<RowsSnapshot>> snapshots_;
    bool committed_ = false;
};

}  // namespace qox::tools
