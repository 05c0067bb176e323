#include "framework/tools/worktables/RowsGuard.h"

#include "platform/data/DataSet.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace qox::tools {
namespace {

using data::RecordStore;
using data::UpdateStatus;

uint8_t* CopyBlock(const uint8_t* row) {
    if (!row) return nullptr;
    const size_t size = size_t(RecordStore::RowBytes(row));
    auto* copy = static_cast<uint8_t*>(std::malloc(size));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, row, size);
    return copy;
}

}  // namespace

RowsSnapshot::RowsSnapshot(data::DataSet& dataSet) : dataSet_(dataSet) {
    if (!dataSet.Active() || !dataSet.Store()) return;
    store_ = dataSet.Store();
    const auto& order = store_->Order();
    rows_.reserve(order.size());
    try {
        for (RecordStore::RowId id : order) {
            Row row{id, CopyBlock(store_->Data(id)), nullptr, store_->Status(id)};
            rows_.push_back(row);
            if (row.status == UpdateStatus::Modified)
                rows_.back().original = CopyBlock(store_->Original(id));
        }
    } catch (...) {
        for (Row& r : rows_) {
            RecordStore::FreeRow(r.data);
            RecordStore::FreeRow(r.original);
        }
        throw;
    }
    log_ = store_->ChangeLog();
    if (!dataSet.IsEmpty()) current_ = dataSet.GetBookmark().row;
}

RowsSnapshot::~RowsSnapshot() {
    for (Row& r : rows_) {
        RecordStore::FreeRow(r.data);
        RecordStore::FreeRow(r.original);
    }
}

void RowsSnapshot::Restore() {
    if (!store_) return;
    if (dataSet_.IsEditing()) dataSet_.Cancel();
    RecordStore& store = *store_;
    std::unordered_map<RecordStore::RowId, const Row*> kept;
    for (const Row& r : rows_) kept.emplace(r.id, &r);
    // Rows added since the snapshot go away without a trace in the change log.
    const std::vector<RecordStore::RowId> now = store.Order();
    for (RecordStore::RowId id : now)
        if (!kept.count(id)) store.DeleteRow(id, false);
    std::unordered_map<RecordStore::RowId, RecordStore::RowId> moved;
    // From the last row back, so that a row put back goes before the row that followed it.
    RecordStore::RowId next = RecordStore::NoRow;
    auto again = [&](const Row& r, const uint8_t* data, bool cached) {
        const RecordStore::RowId id = store.AddRow(CopyBlock(data), cached, next);
        moved[r.id] = id;
        return id;
    };
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        const Row& r = *row;
        RecordStore::RowId id = r.id;
        // Back to a row without a cached change first; a row inserted since the snapshot and
        // deleted meanwhile is gone and comes back under a new id.
        const bool alive = store.Data(id) != nullptr || store.Status(id) == UpdateStatus::Deleted;
        if (!alive) {
            id = again(r, r.data, false);
        } else if (store.Status(id) == UpdateStatus::Inserted) {
            store.ReplaceRow(id, CopyBlock(r.data), false);
        } else if (store.Status(id) != UpdateStatus::Unmodified) {
            store.RevertRow(id);
        }
        switch (r.status) {
            case UpdateStatus::Unmodified:
                store.ReplaceRow(id, CopyBlock(r.data), false);
                if (store.Status(id) == UpdateStatus::Inserted) {
                    // Was plain before: take it out and put it back as a plain row.
                    store.DeleteRow(id, false);
                    id = again(r, r.data, false);
                }
                break;
            case UpdateStatus::Modified:
                if (store.Status(id) == UpdateStatus::Inserted) {
                    store.DeleteRow(id, false);
                    id = again(r, r.original, false);
                } else {
                    store.ReplaceRow(id, CopyBlock(r.original), false);
                }
                store.ReplaceRow(id, CopyBlock(r.data), true);
                break;
            case UpdateStatus::Inserted:
                if (store.Status(id) != UpdateStatus::Inserted) {
                    store.DeleteRow(id, false);
                    id = again(r, r.data, true);
                } else {
                    store.ReplaceRow(id, CopyBlock(r.data), false);
                }
                break;
            case UpdateStatus::Deleted:
                store.ReplaceRow(id, CopyBlock(r.data), false);
                store.DeleteRow(id, true);
                break;
        }
        next = id;
    }
    std::vector<RecordStore::RowId> log;
    log.reserve(log_.size());
    for (RecordStore::RowId id : log_) {
        auto it = moved.find(id);
        log.push_back(it == moved.end() ? id : it->second);
    }
    store.SetChangeLog(std::move(log));
    // The cursors over the rows rebuild their views when the version moves (a query is not
    // run again).
    store.Touch();
    data::Bookmark mark;
    auto it = moved.find(current_);
    mark.row = it == moved.end() ? current_ : it->second;
    if (mark.IsValid() && dataSet_.BookmarkValid(mark))
        dataSet_.GotoBookmark(mark);
    else
        dataSet_.First();
}

RowsGuard::RowsGuard(std::initializer_list<data::DataSet*> dataSets) {
    for (data::DataSet* d : dataSets)
        if (d) snapshots_.push_back(std::make_unique<RowsSnapshot>(*d));
}

RowsGuard::~RowsGuard() {
    if (committed_) return;
    try {
        Restore();
    } catch (...) {
        // A restore that fails during unwinding must not end the program.
    }
}

void RowsGuard::Restore() {
    for (auto& s : snapshots_) s->Restore();
    committed_ = true;
}

}  // namespace qox::tools
