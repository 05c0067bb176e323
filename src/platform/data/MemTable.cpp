#include "platform/data/MemTable.h"

#include "platform/data/DataStorage.h"

#include <cstdlib>
#include <cstring>

namespace qox::data {

MemTable::MemTable() = default;

MemTable::~MemTable() {
    clone_.reset();
}

void MemTable::CreateDataSet() {
    Close();
    Open();
}

std::shared_ptr<RecordStore> CopyRows(DataSet& source) {
    if (!source.Active()) source.Open();
    source.CheckBrowseMode();
    FieldDefs defs;
    for (int i = 0; i < source.FieldCount(); ++i) {
        FieldDef d = source.Fields(i).Def();
        d.kind = d.kind == FieldKind::Calculated ? FieldKind::InternalCalc : d.kind;
        defs.push_back(d);
    }
    auto store = std::make_shared<RecordStore>(defs);
    const auto& from = *source.Store();
    const bool sameLayout = from.FieldCount() == int(defs.size());
    Bookmark mark = source.GetBookmark();
    source.DisableControls();
    try {
        store->Reserve(size_t(source.RecordCount()));
        for (source.First(); !source.Eof(); source.Next()) {
            const uint8_t* row = source.CurrentRow();
            if (sameLayout && row) {
                uint64_t size = RecordStore::RowBytes(row);
                auto* copy = static_cast<uint8_t*>(std::malloc(size));
                std::memcpy(copy, row, size);
                store->AddRow(copy, false);
            } else {
                std::vector<QVariant> values;
                for (int i = 0; i < source.FieldCount(); ++i)
                    values.push_back(source.Fields(i).Value());
                store->AddRow(store->Encode(values), false);
            }
        }
        if (mark.IsValid() && source.BookmarkValid(mark)) source.GotoBookmark(mark);
    } catch (...) {
        source.EnableControls();
        throw;
    }
    source.EnableControls();
    return store;
}

void MemTable::CopyDataSet(DataSet& source) {
    OpenWith(CopyRows(source));
}

void MemTable::OpenWith(std::shared_ptr<RecordStore> rows) {
    Close();
    ClearFields();
    GetFieldDefs() = rows->Defs();
    pendingStore_ = std::move(rows);
    Open();
}

void MemTable::InternalOpen() {
    if (pendingStore_) {
        AttachStore(std::move(pendingStore_));
        pendingStore_.reset();
        return;
    }
    DataSet::InternalOpen();
}

MemTable& MemTable::Clone() {
    if (!clone_) clone_ = CloneOf(*this, CachedUpdates());
    return *clone_;
}

std::unique_ptr<MemTable> MemTable::CloneOf(DataSet& source, bool cachedUpdates) {
    auto clone = std::make_unique<MemTable>();
    clone->SetName(source.Name() + "_Clone");
    clone->SetCachedUpdates(cachedUpdates);
    clone->CloneCursor(source, false, true);
    return clone;
}

void MemTable::ReleaseClone() {
    clone_.reset();
}

void MemTable::DoAfterClose() {
    clone_.reset();
    DataSet::DoAfterClose();
}

void MemTable::SaveToFile(const QString& path) const {
    DataStorage::SaveToFile(*this, path);
}

void MemTable::LoadFromFile(const QString& path) {
    OpenWith(DataStorage::LoadFromFile(path));
}

QByteArray MemTable::SaveToBytes() const {
    return DataStorage::Save(*this);
}

void MemTable::LoadFromBytes(const QByteArray& bytes) {
    OpenWith(DataStorage::Load(bytes));
}

}  // namespace qox::data
