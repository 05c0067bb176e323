#include "platform/data/DataStorage.h"

#include <QFile>
#include <QSaveFile>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace qox::data {
namespace {

const char Magic[8] = {'Q', 'O', 'X', 'D', 'A', 'T', 'A', '\n'};

class Writer {
public:
    QByteArray out;
    void Bytes(const void* p, size_t n) { out.append(static_cast<const char*>(p), qsizetype(n)); }
    void U8(quint8 v) { Bytes(&v, 1); }
    void U32(quint32 v) { Bytes(&v, 4); }
    void U64(quint64 v) { Bytes(&v, 8); }
    void Text(const QString& s) {
        QByteArray u = s.toUtf8();
        U32(quint32(u.size()));
        Bytes(u.constData(), size_t(u.size()));
    }
};

class Reader {
public:
    explicit Reader(const QByteArray& b) : data_(b) {}
    void Bytes(void* p, size_t n) {
        if (pos_ + qsizetype(n) > data_.size()) Damaged();
        std::memcpy(p, data_.constData() + pos_, n);
        pos_ += qsizetype(n);
    }
    quint8 U8() {
        quint8 v;
        Bytes(&v, 1);
        return v;
    }
    quint32 U32() {
        quint32 v;
        Bytes(&v, 4);
        return v;
    }
    quint64 U64() {
        quint64 v;
        Bytes(&v, 8);
        return v;
    }
    QString Text() {
        quint32 n = U32();
        if (pos_ + qsizetype(n) > data_.size()) Damaged();
        QString s = QString::fromUtf8(data_.constData() + pos_, qsizetype(n));
        pos_ += qsizetype(n);
        return s;
    }
    uint8_t* Row(const RecordStore& store) {
        quint32 size;
        if (pos_ + 4 > data_.size()) Damaged();
        std::memcpy(&size, data_.constData() + pos_, 4);
        if (size < store.FixedSize() || pos_ + qsizetype(size) > data_.size()) Damaged();
        auto* row = static_cast<uint8_t*>(std::malloc(size));
        std::memcpy(row, data_.constData() + pos_, size);
        pos_ += qsizetype(size);
        // Every text and blob must lie inside its row.
        for (int f = 0; f < store.FieldCount(); ++f) {
            Storage s = store.Col(f).storage;
            if ((s != Storage::Text && s != Storage::Bytes) || RecordStore::IsNull(row, f))
                continue;
            quint32 off, len;
            std::memcpy(&off, row + store.Col(f).offset, 4);
            std::memcpy(&len, row + store.Col(f).offset + 4, 4);
            if (off < store.FixedSize() || quint64(off) + len > size) {
                std::free(row);
                Damaged();
            }
        }
        return row;
    }
    bool AtEnd() const { return pos_ == data_.size(); }
    [[noreturn]] static void Damaged() { throw DataError("The data file is damaged"); }

private:
    const QByteArray& data_;
    qsizetype pos_ = 0;
};

}  // namespace

QByteArray DataStorage::Save(const DataSet& dataSet) {
    if (!dataSet.Active() || !dataSet.Store())
        throw DataError("Cannot perform this operation on a closed dataset");
    const RecordStore& store = *dataSet.Store();
    Writer w;
    w.Bytes(Magic, sizeof Magic);
    w.U32(Version);
    w.U32(quint32(store.FieldCount()));
    for (const FieldDef& d : store.Defs()) {
        w.Text(d.name);
        w.Text(FieldTypeName(d.type));
        w.U32(quint32(d.size));
        w.U32(quint32(d.precision));
        w.U8(d.required ? 1 : 0);
        w.U8(quint8(d.kind));
    }
    const auto& order = store.Order();
    w.U64(order.size());
    std::unordered_map<RecordStore::RowId, quint32> position;
    for (size_t i = 0; i < order.size(); ++i) {
        RecordStore::RowId id = order[i];
        UpdateStatus status = store.Status(id);
        if (status != UpdateStatus::Unmodified) position[id] = quint32(i);
        w.U8(quint8(status));
        const uint8_t* row = store.Data(id);
        w.Bytes(row, RecordStore::RowBytes(row));
        if (status == UpdateStatus::Modified) {
            const uint8_t* original = store.Original(id);
            w.Bytes(original, RecordStore::RowBytes(original));
        }
    }
    w.U32(quint32(store.ChangeLog().size()));
    for (RecordStore::RowId id : store.ChangeLog())
        w.U32(position.count(id) ? position[id] : 0xFFFFFFFFu);
    return w.out;
}

void DataStorage::SaveToFile(const DataSet& dataSet, const QString& path) {
    QByteArray bytes = Save(dataSet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DataError(QString("Cannot write file %1: %2").arg(path, file.errorString()));
}

std::shared_ptr<RecordStore> DataStorage::Load(const QByteArray& bytes) {
    Reader r(bytes);
    char magic[sizeof Magic];
    if (bytes.size() < qsizetype(sizeof Magic)) throw DataError("Not a data file of this program");
    r.Bytes(magic, sizeof magic);
    if (std::memcmp(magic, Magic, sizeof Magic) != 0)
        throw DataError("Not a data file of this program");
    quint32 version = r.U32();
    if (version != Version)
        throw DataError(QString("Unsupported data file version %1").arg(version));
    quint32 fieldCount = r.U32();
    if (fieldCount > 100000) Reader::Damaged();
    FieldDefs defs;
    for (quint32 i = 0; i < fieldCount; ++i) {
        FieldDef d;
        d.name = r.Text();
        QString type = r.Text();
        d.type = FieldTypeFromName(type);
        if (d.type == FieldType::Unknown) throw DataError("Unknown field type " + type);
        d.size = int(r.U32());
        d.precision = int(r.U32());
        d.required = r.U8() != 0;
        quint8 kind = r.U8();
        if (kind > quint8(FieldKind::InternalCalc)) Reader::Damaged();
        d.kind = FieldKind(kind);
        defs.push_back(d);
    }
    auto store = std::make_shared<RecordStore>(defs);
    quint64 rows = r.U64();
    if (rows > quint64(bytes.size())) Reader::Damaged();
    store->Reserve(size_t(rows));
    for (quint64 i = 0; i < rows; ++i) {
        quint8 status = r.U8();
        if (status > quint8(UpdateStatus::Deleted)) Reader::Damaged();
        uint8_t* row = r.Row(*store);
        uint8_t* original = nullptr;
        if (UpdateStatus(status) == UpdateStatus::Modified) {
            try {
                original = r.Row(*store);
            } catch (...) {
                std::free(row);
                throw;
            }
        }
        store->AddStoredRow(row, original, UpdateStatus(status));
    }
    quint32 logSize = r.U32();
    std::vector<RecordStore::RowId> log;
    for (quint32 i = 0; i < logSize; ++i) log.push_back(r.U32());
    store->SetChangeLog(std::move(log));
    if (!r.AtEnd()) Reader::Damaged();
    return store;
}

std::shared_ptr<RecordStore> DataStorage::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QString("Cannot open file %1: %2").arg(path, file.errorString()));
    return Load(file.readAll());
}

}  // namespace qox::data
