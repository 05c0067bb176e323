// The rows of a data set, shared by the data set and its clone cursors. Each row is one compact
// block: a null bitmap, fixed slots for numbers, dates and decimals, then the bytes of texts
// (UTF-8) and blobs. Rows keep their id for life; the change log of cached updates (row status
// and original row) lives here too, so every cursor over the rows sees the same changes.
#pragma once

#include "platform/data/Bcd.h"
#include "platform/data/FieldDef.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace qox::data {

enum class UpdateStatus : uint8_t { Unmodified, Modified, Inserted, Deleted };

enum class Storage : uint8_t {
    Text,
    Int16,
    Int32,
    Int64,
    Bool,
    Double,
    Decimal,
    Date,
    Time,
    DateTime,
    Bytes
};

Storage StorageOf(FieldType type);

class RecordStore {
public:
    using RowId = uint32_t;
    static constexpr RowId NoRow = 0xFFFFFFFFu;

    struct Column {
        FieldType type;
        Storage storage;
        uint32_t offset;  // of the fixed slot in a row block
    };

    explicit RecordStore(FieldDefs defs);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    const FieldDefs& Defs() const { return defs_; }
    int FieldCount() const { return int(defs_.size()); }
    const Column& Col(int i) const { return columns_[size_t(i)]; }
    uint32_t FixedSize() const { return fixedSize_; }

    // Reading a row block.
    static bool IsNull(const uint8_t* row, int field) {
        return row == nullptr || !(row[4 + (field >> 3)] & (1u << (field & 7)));
    }
    QVariant Read(const uint8_t* row, int field) const;
    int64_t ReadInt(const uint8_t* row, int field) const;
    double ReadDouble(const uint8_t* row, int field) const;
    QString ReadText(const uint8_t* row, int field) const;
    std::string_view ReadBytes(const uint8_t* row, int field) const;
    Bcd ReadDecimal(const uint8_t* row, int field) const;
    // Orders two non-null values of one field; texts optionally without case.
    int CompareValues(const uint8_t* a, const uint8_t* b, int field, bool caseInsensitive) const;
    // A row block from canonical values (see Canonical); the caller owns it (FreeRow).
    uint8_t* Encode(const std::vector<QVariant>& values) const;
    // The value converted to what a field of this type keeps (QString, qlonglong, double, Bcd,
    // QDate, QTime, QDateTime, bool, QByteArray); null stays null. Throws on values that do not
    // fit.
    QVariant Canonical(int field, const QVariant& value) const;
    static void FreeRow(uint8_t* row);
    static uint64_t RowBytes(const uint8_t* row);

    // Rows. Ids index the slots; the natural order lists the live rows (cached deletions too).
    uint8_t* Data(RowId id) const { return slots_[id].data; }
    const uint8_t* Original(RowId id) const {
        return slots_[id].original ? slots_[id].original : slots_[id].data;
    }
    UpdateStatus Status(RowId id) const { return slots_[id].status; }
    const std::vector<RowId>& Order() const {
        if (dead_ > 0) DropDeadFromOrder();
        return order_;
    }
    size_t SlotCount() const { return slots_.size(); }
    void Reserve(size_t rows);

    // Takes ownership of the block; `before` = NoRow appends at the end of the natural order.
    RowId AddRow(uint8_t* data, bool cached, RowId before = NoRow);
    void ReplaceRow(RowId id, uint8_t* data, bool cached);
    // A row read back from storage with its change state (original only for Modified).
    RowId AddStoredRow(uint8_t* data, uint8_t* original, UpdateStatus status);
    void SetChangeLog(std::vector<RowId> log);
    void DeleteRow(RowId id, bool cached);
    void Clear();

    // Cached updates.
    bool UpdatesPending() const { return !log_.empty(); }
    int ChangeCount() const { return int(log_.size()); }
    const std::vector<RowId>& ChangeLog() const { return log_; }  // ids in order of first change
    void CommitUpdates();
    // One row's change becomes its state, or is undone; Compact() then drops the settled rows
    // from the log and the dead ones from the order (batched, for large change logs).
    void CommitRow(RowId id);
    void RevertRow(RowId id);
    void Compact();
    void CancelUpdates();

    // Bumped on every change of rows or values: cursors rebuild their views when it moves.
    uint64_t Version() const { return version_; }
    void Touch() { ++version_; }
    uint64_t MemoryBytes() const;

private:
    struct Slot {
        uint8_t* data = nullptr;
        uint8_t* original = nullptr;  // the row before its first cached change
        UpdateStatus status = UpdateStatus::Unmodified;
        bool logged = false;
    };
    void Log(RowId id);
    void Unlog(RowId id);
    void Kill(RowId id);
    void DropDeadFromOrder() const;

    FieldDefs defs_;
    std::vector<Column> columns_;
    uint32_t fixedSize_ = 0;
    std::vector<Slot> slots_;
    // Deleted rows leave the order lazily (in one pass at the next read of the order).
    mutable std::vector<RowId> order_;
    mutable size_t dead_ = 0;
    std::vector<RowId> log_;
    uint64_t version_ = 1;
};

// Builds row blocks field by field without going through QVariant: used by the loaders.
class RowBuilder {
public:
    explicit RowBuilder(const RecordStore& store);
    void Reset();  // all fields null
    void SetNull(int field);
    void SetInt(int field, int64_t value);
    void SetDouble(int field, double value);
    void SetBool(int field, bool value);
    void SetDecimal(int field, const Bcd& value);
    void SetDate(int field, int64_t julianDay);
    void SetTime(int field, int32_t msecsOfDay);
    void SetDateTime(int field, int64_t julianDay, int32_t msecsOfDay);
    void SetBytes(int field, const char* data, size_t size);  // texts (UTF-8) and blobs
    uint8_t* Finish() const;

private:
    const RecordStore& store_;
    std::vector<uint8_t> buffer_;
};

}  // namespace qox::data
