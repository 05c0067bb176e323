#include "platform/data/RecordStore.h"

#include "platform/data/Conversions.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qox::data {
namespace {

constexpr uint32_t Header = 4;  // total size of the block

uint32_t SlotSize(Storage s) {
    switch (s) {
        case Storage::Bool:
            return 1;
        case Storage::Int16:
            return 2;
        case Storage::Int32:
        case Storage::Date:
        case Storage::Time:
            return 4;
        case Storage::Decimal:
            return 17;
        default:
            return 8;  // Int64, Double, DateTime, and offset + length of Text and Bytes
    }
}

template <typename T>
T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void StoreAt(uint8_t* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

constexpr int64_t MsPerDay = 86400000;

int CompareText(std::string_view a, std::string_view b, bool caseInsensitive) {
    if (!caseInsensitive && a == b) return 0;
    return CompareTexts(QString::fromUtf8(a.data(), qsizetype(a.size())),
                        QString::fromUtf8(b.data(), qsizetype(b.size())), caseInsensitive);
}

}  // namespace

Storage StorageOf(FieldType type) {
    switch (type) {
        case FieldType::SmallInt:
            return Storage::Int16;
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            return Storage::Int32;
        case FieldType::LargeInt:
            return Storage::Int64;
        case FieldType::Boolean:
            return Storage::Bool;
        case FieldType::Float:
        case FieldType::Currency:
            return Storage::Double;
        case FieldType::Bcd:
        case FieldType::FMTBcd:
            return Storage::Decimal;
        case FieldType::Date:
            return Storage::Date;
        case FieldType::Time:
            return Storage::Time;
        case FieldType::DateTime:
        case FieldType::TimeStamp:
            return Storage::DateTime;
        case FieldType::Blob:
            return Storage::Bytes;
        default:
            return Storage::Text;
    }
}

RecordStore::RecordStore(FieldDefs defs) : defs_(std::move(defs)) {
    uint32_t offset = Header + uint32_t((defs_.size() + 7) / 8);
    for (const FieldDef& d : defs_) {
        Column c{d.type, StorageOf(d.type), offset};
        offset += SlotSize(c.storage);
        columns_.push_back(c);
    }
    fixedSize_ = offset;
}

RecordStore::~RecordStore() {
    Clear();
}

void RecordStore::FreeRow(uint8_t* row) {
    std::free(row);
}

uint64_t RecordStore::RowBytes(const uint8_t* row) {
    return row ? Load<uint32_t>(row) : 0;
}

void RecordStore::Reserve(size_t rows) {
    slots_.reserve(rows);
    order_.reserve(rows);
}

int64_t RecordStore::ReadInt(const uint8_t* row, int f) const {
    const Column& c = columns_[size_t(f)];
    const uint8_t* p = row + c.offset;
    switch (c.storage) {
        case Storage::Int16:
            return Load<int16_t>(p);
        case Storage::Int32:
            return Load<int32_t>(p);
        case Storage::Int64:
            return Load<int64_t>(p);
        case Storage::Bool:
            return *p;
        default:
            return VariantToInt(Read(row, f));
    }
}

double RecordStore::ReadDouble(const uint8_t* row, int f) const {
    const Column& c = columns_[size_t(f)];
    if (c.storage == Storage::Double) return Load<double>(row + c.offset);
    return VariantToDouble(Read(row, f));
}

std::string_view RecordStore::ReadBytes(const uint8_t* row, int f) const {
    const uint8_t* p = row + columns_[size_t(f)].offset;
    uint32_t off = Load<uint32_t>(p), len = Load<uint32_t>(p + 4);
    return {reinterpret_cast<const char*>(row + off), len};
}

QString RecordStore::ReadText(const uint8_t* row, int f) const {
    auto b = ReadBytes(row, f);
    return QString::fromUtf8(b.data(), qsizetype(b.size()));
}

Bcd RecordStore::ReadDecimal(const uint8_t* row, int f) const {
    const uint8_t* p = row + columns_[size_t(f)].offset;
    return Bcd::FromMantissa(Load<__int128>(p), p[16]);
}

QVariant RecordStore::Read(const uint8_t* row, int f) const {
    if (IsNull(row, f)) return QVariant();
    const Column& c = columns_[size_t(f)];
    const uint8_t* p = row + c.offset;
    switch (c.storage) {
        case Storage::Text:
            return ReadText(row, f);
        case Storage::Int16:
            return QVariant(int(Load<int16_t>(p)));
        case Storage::Int32:
            return QVariant(int(Load<int32_t>(p)));
        case Storage::Int64:
            return QVariant(qlonglong(Load<int64_t>(p)));
        case Storage::Bool:
            return QVariant(bool(*p));
        case Storage::Double:
            return QVariant(Load<double>(p));
        case Storage::Decimal:
            return QVariant::fromValue(ReadDecimal(row, f));
        case Storage::Date:
            return QVariant(QDate::fromJulianDay(Load<int32_t>(p)));
        case Storage::Time:
            return QVariant(QTime::fromMSecsSinceStartOfDay(Load<int32_t>(p)));
        case Storage::DateTime: {
            int64_t v = Load<int64_t>(p);
            int64_t day = v >= 0 ? v / MsPerDay : -((-v + MsPerDay - 1) / MsPerDay);
            return QVariant(QDateTime(QDate::fromJulianDay(day),
                                      QTime::fromMSecsSinceStartOfDay(int(v - day * MsPerDay))));
        }
        case Storage::Bytes: {
            auto b = ReadBytes(row, f);
            return QVariant(QByteArray(b.data(), qsizetype(b.size())));
        }
    }
    return QVariant();
}

int RecordStore::CompareValues(const uint8_t* a, const uint8_t* b, int f, bool ci) const {
    const Column& c = columns_[size_t(f)];
    const uint8_t* pa = a + c.offset;
    const uint8_t* pb = b + c.offset;
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (c.storage) {
        case Storage::Text:
            return CompareText(ReadBytes(a, f), ReadBytes(b, f), ci);
        case Storage::Bytes: {
            int c = ReadBytes(a, f).compare(ReadBytes(b, f));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        case Storage::Int16:
            return cmp(Load<int16_t>(pa), Load<int16_t>(pb));
        case Storage::Int32:
        case Storage::Date:
        case Storage::Time:
            return cmp(Load<int32_t>(pa), Load<int32_t>(pb));
        case Storage::Int64:
        case Storage::DateTime:
            return cmp(Load<int64_t>(pa), Load<int64_t>(pb));
        case Storage::Bool:
            return cmp(*pa, *pb);
        case Storage::Double:
            return cmp(Load<double>(pa), Load<double>(pb));
        case Storage::Decimal:
            return Bcd::Compare(ReadDecimal(a, f), ReadDecimal(b, f));
    }
    return 0;
}

QVariant RecordStore::Canonical(int f, const QVariant& v) const {
    if (IsNullValue(v)) return QVariant();
    const FieldDef& d = defs_[size_t(f)];
    switch (columns_[size_t(f)].storage) {
        case Storage::Text: {
            QString s = v.typeId() == QMetaType::QString ? v.toString() : ValueToText(v);
            if (d.size > 0 && s.size() > d.size &&
                (d.type == FieldType::String || d.type == FieldType::WideString ||
                 d.type == FieldType::FixedChar))
                s.truncate(d.size);
            return s;
        }
        case Storage::Int16:
        case Storage::Int32: {
            qint64 i = VariantToInt(v);
            if (columns_[size_t(f)].storage == Storage::Int16 ? (i < -32768 || i > 32767)
                                                              : (i < INT32_MIN || i > INT32_MAX))
                throw qox::Error(
                    QString("%1 is not a valid value for field '%2'").arg(i).arg(d.name));
            return QVariant(int(i));
        }
        case Storage::Int64:
            return QVariant(qlonglong(VariantToInt(v)));
        case Storage::Bool:
            return QVariant(VariantToBool(v));
        case Storage::Double:
            return QVariant(VariantToDouble(v));
        case Storage::Decimal: {
            Bcd b = VariantToBcd(v);
            if (d.size > 0 && b.Scale() > d.size) b = b.Rounded(d.size);
            return QVariant::fromValue(b);
        }
        case Storage::Date: {
            if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? v : QVariant();
            QDateTime dt = VariantToDateTime(v);
            return dt.isValid() ? QVariant(dt.date()) : QVariant();
        }
        case Storage::Time: {
            if (v.typeId() == QMetaType::QTime) return v;
            if (v.typeId() == QMetaType::QString) {
                auto t = TextToTime(v.toString());
                if (!t) throw qox::Error("'" + v.toString() + "' is not a valid time");
                return QVariant(*t);
            }
            QDateTime dt =
                v.typeId() == QMetaType::QDateTime ? v.toDateTime() : VariantToDateTime(v);
            return dt.isValid() ? QVariant(dt.time()) : QVariant();
        }
        case Storage::DateTime: {
            QDateTime dt = VariantToDateTime(v);
            return dt.isValid() ? QVariant(dt) : QVariant();
        }
        case Storage::Bytes:
            return QVariant(v.typeId() == QMetaType::QString ? v.toString().toUtf8()
                                                             : v.toByteArray());
    }
    return v;
}

uint8_t* RecordStore::Encode(const std::vector<QVariant>& values) const {
    RowBuilder b(*this);
    for (int f = 0; f < FieldCount(); ++f) {
        const QVariant& v = values[size_t(f)];
        if (IsNullValue(v)) continue;
        switch (columns_[size_t(f)].storage) {
            case Storage::Text: {
                QByteArray u = v.toString().toUtf8();
                b.SetBytes(f, u.constData(), size_t(u.size()));
                break;
            }
            case Storage::Bytes: {
                QByteArray u = v.toByteArray();
                b.SetBytes(f, u.constData(), size_t(u.size()));
                break;
            }
            case Storage::Int16:
            case Storage::Int32:
            case Storage::Int64:
                b.SetInt(f, v.toLongLong());
                break;
            case Storage::Bool:
                b.SetBool(f, v.toBool());
                break;
            case Storage::Double:
                b.SetDouble(f, v.toDouble());
                break;
            case Storage::Decimal:
                b.SetDecimal(f, v.value<Bcd>());
                break;
            case Storage::Date:
                b.SetDate(f, v.toDate().toJulianDay());
                break;
            case Storage::Time:
                b.SetTime(f, v.toTime().msecsSinceStartOfDay());
                break;
            case Storage::DateTime: {
                QDateTime dt = v.toDateTime();
                b.SetDateTime(f, dt.date().toJulianDay(), dt.time().msecsSinceStartOfDay());
                break;
            }
        }
    }
    return b.Finish();
}

RecordStore::RowId RecordStore::AddRow(uint8_t* data, bool cached, RowId before) {
    RowId id = RowId(slots_.size());
    slots_.push_back(
        Slot{data, nullptr, cached ? UpdateStatus::Inserted : UpdateStatus::Unmodified});
    if (before == NoRow) {
        order_.push_back(id);
    } else {
        if (dead_ > 0) DropDeadFromOrder();
        auto it = std::find(order_.begin(), order_.end(), before);
        order_.insert(it, id);
    }
    if (cached) Log(id);
    ++version_;
    return id;
}

RecordStore::RowId RecordStore::AddStoredRow(uint8_t* data, uint8_t* original,
                                             UpdateStatus status) {
    RowId id = RowId(slots_.size());
    slots_.push_back(Slot{data, status == UpdateStatus::Modified ? original : nullptr, status});
    if (status != UpdateStatus::Modified) FreeRow(original);
    order_.push_back(id);
    ++version_;
    return id;
}

void RecordStore::SetChangeLog(std::vector<RowId> log) {
    for (RowId id : log_) slots_[id].logged = false;
    log_.clear();
    for (RowId id : log)
        if (id < slots_.size() && slots_[id].status != UpdateStatus::Unmodified) Log(id);
    for (RowId id : order_)
        if (slots_[id].status != UpdateStatus::Unmodified) Log(id);
}

void RecordStore::ReplaceRow(RowId id, uint8_t* data, bool cached) {
    Slot& s = slots_[id];
    if (cached && s.status == UpdateStatus::Unmodified) {
        s.original = s.data;
        s.status = UpdateStatus::Modified;
        Log(id);
    } else {
        FreeRow(s.data);
    }
    s.data = data;
    ++version_;
}

void RecordStore::DeleteRow(RowId id, bool cached) {
    Slot& s = slots_[id];
    if (cached && s.status != UpdateStatus::Inserted) {
        if (s.status == UpdateStatus::Modified) {
            // The deletion is of the original row.
            FreeRow(s.data);
            s.data = s.original;
            s.original = nullptr;
        }
        s.status = UpdateStatus::Deleted;
        Log(id);
    } else {
        if (s.logged) Unlog(id);
        FreeRow(s.data);
        FreeRow(s.original);
        s = Slot{};
        ++dead_;
    }
    ++version_;
}

void RecordStore::DropDeadFromOrder() const {
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](RowId id) { return slots_[id].data == nullptr; }),
                 order_.end());
    dead_ = 0;
}

void RecordStore::Clear() {
    for (Slot& s : slots_) {
        FreeRow(s.data);
        FreeRow(s.original);
    }
    slots_.clear();
    order_.clear();
    dead_ = 0;
    log_.clear();
    ++version_;
}

void RecordStore::Log(RowId id) {
    if (!slots_[id].logged) {
        slots_[id].logged = true;
        log_.push_back(id);
    }
}

void RecordStore::Unlog(RowId id) {
    slots_[id].logged = false;
    log_.erase(std::remove(log_.begin(), log_.end(), id), log_.end());
}

void RecordStore::Kill(RowId id) {
    Slot& s = slots_[id];
    FreeRow(s.data);
    FreeRow(s.original);
    s = Slot{};
    s.logged = true;  // still listed in the log until Compact
}

void RecordStore::CommitRow(RowId id) {
    Slot& s = slots_[id];
    if (s.status == UpdateStatus::Deleted) return Kill(id);
    FreeRow(s.original);
    s.original = nullptr;
    s.status = UpdateStatus::Unmodified;
    ++version_;
}

void RecordStore::RevertRow(RowId id) {
    Slot& s = slots_[id];
    switch (s.status) {
        case UpdateStatus::Inserted:
            Kill(id);
            break;
        case UpdateStatus::Modified:
            FreeRow(s.data);
            s.data = s.original;
            s.original = nullptr;
            s.status = UpdateStatus::Unmodified;
            break;
        case UpdateStatus::Deleted:
            s.status = UpdateStatus::Unmodified;
            break;
        case UpdateStatus::Unmodified:
            break;
    }
    ++version_;
}

void RecordStore::Compact() {
    std::vector<RowId> log;
    for (RowId id : log_) {
        Slot& s = slots_[id];
        if (s.data && s.status != UpdateStatus::Unmodified) {
            log.push_back(id);
        } else {
            s.logged = false;
        }
    }
    log_.swap(log);
    order_.erase(std::remove_if(order_.begin(), order_.end(),
                                [this](RowId id) { return slots_[id].data == nullptr; }),
                 order_.end());
    dead_ = 0;
    ++version_;
}

void RecordStore::CommitUpdates() {
    for (RowId id : log_) CommitRow(id);
    Compact();
}

void RecordStore::CancelUpdates() {
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) RevertRow(*it);
    Compact();
}

uint64_t RecordStore::MemoryBytes() const {
    uint64_t total = slots_.capacity() * sizeof(Slot) + order_.capacity() * sizeof(RowId);
    for (const Slot& s : slots_) total += RowBytes(s.data) + RowBytes(s.original);
    return total;
}

RowBuilder::RowBuilder(const RecordStore& store) : store_(store) {
    Reset();
}

void RowBuilder::Reset() {
    buffer_.assign(store_.FixedSize(), 0);
}

void RowBuilder::SetNull(int f) {
    buffer_[4 + (f >> 3)] &= uint8_t(~(1u << (f & 7)));
}

void RowBuilder::SetInt(int f, int64_t v) {
    const auto& c = store_.Col(f);
    uint8_t* p = buffer_.data() + c.offset;
    switch (c.storage) {
        case Storage::Int16:
            StoreAt(p, int16_t(v));
            break;
        case Storage::Int32:
            StoreAt(p, int32_t(v));
            break;
        case Storage::Int64:
            StoreAt(p, int64_t(v));
            break;
        case Storage::Bool:
            *p = v != 0;
            break;
        case Storage::Double:
            StoreAt(p, double(v));
            break;
        case Storage::Decimal:
            SetDecimal(f, Bcd(v));
            return;
        default:
            throw qox::Error("Invalid integer value for field " + store_.Defs()[size_t(f)].name);
    }
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetDouble(int f, double v) {
    const auto& c = store_.Col(f);
    if (c.storage == Storage::Decimal) return SetDecimal(f, Bcd::FromDouble(v));
    if (c.storage != Storage::Double) return SetInt(f, int64_t(v));
    StoreAt(buffer_.data() + c.offset, v);
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetBool(int f, bool v) {
    SetInt(f, v ? 1 : 0);
}

void RowBuilder::SetDecimal(int f, const Bcd& v) {
    uint8_t* p = buffer_.data() + store_.Col(f).offset;
    StoreAt(p, v.Mantissa());
    p[16] = uint8_t(v.Scale());
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetDate(int f, int64_t jd) {
    StoreAt(buffer_.data() + store_.Col(f).offset, int32_t(jd));
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetTime(int f, int32_t ms) {
    StoreAt(buffer_.data() + store_.Col(f).offset, ms);
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetDateTime(int f, int64_t jd, int32_t ms) {
    const auto& c = store_.Col(f);
    if (c.storage == Storage::Date) return SetDate(f, jd);
    if (c.storage == Storage::Time) return SetTime(f, ms);
    StoreAt(buffer_.data() + c.offset, int64_t(jd * MsPerDay + ms));
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

void RowBuilder::SetBytes(int f, const char* data, size_t size) {
    uint32_t off = uint32_t(buffer_.size());
    buffer_.insert(buffer_.end(), reinterpret_cast<const uint8_t*>(data),
                   reinterpret_cast<const uint8_t*>(data) + size);
    uint8_t* p = buffer_.data() + store_.Col(f).offset;
    StoreAt(p, off);
    StoreAt(p + 4, uint32_t(size));
    buffer_[4 + (f >> 3)] |= uint8_t(1u << (f & 7));
}

uint8_t* RowBuilder::Finish() const {
    auto* row = static_cast<uint8_t*>(std::malloc(buffer_.size()));
    std::memcpy(row, buffer_.data(), buffer_.size());
    StoreAt(row, uint32_t(buffer_.size()));
    return row;
}

}  // namespace qox::data
