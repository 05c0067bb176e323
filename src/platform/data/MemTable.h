// The memory table: a data set whose rows exist only in memory. It is made from field
// definitions (CreateDataSet), from a copy of any data set (CopyDataSet), or as a clone cursor
// over another data set's rows; it saves and loads its structure and rows (DataStorage).
#pragma once

#include "platform/data/DataSet.h"

#include <memory>

namespace qox::data {

class MemTable : public DataSet {
public:
    MemTable();
    ~MemTable() override;

    // Opens the table empty, with the field definitions (and fields added by AddField).
    void CreateDataSet();
    // Takes the structure and all rows of `source` (opened when closed). The copy has its own
    // rows: later changes of one are not seen by the other.
    void CopyDataSet(DataSet& source);
    // Opens the table over `rows` (closed first; its fields become the rows' fields).
    void OpenWith(std::shared_ptr<RecordStore> rows);
    // A clone cursor over this table's rows, made on first use and owned by the table; it is
    // freed when the table closes.
    MemTable& Clone();
    bool HasClone() const { return clone_ != nullptr; }
    void ReleaseClone();
    // A new clone cursor over the rows of `source`, named after it.
    static std::unique_ptr<MemTable> CloneOf(DataSet& source, bool cachedUpdates);

    void SaveToFile(const QString& path) const;
    void LoadFromFile(const QString& path);
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray& bytes);

protected:
    void InternalOpen() override;
    void DoAfterClose() override;

private:
    std::unique_ptr<MemTable> clone_;
    std::shared_ptr<RecordStore> pendingStore_;  // rows that the next Open takes
};

// A full copy of the rows of `source` (its visible rows in its current order) in a new store.
std::shared_ptr<RecordStore> CopyRows(DataSet& source);

}  // namespace qox::data
