// Search collections: lists of fixed-size records found by the bytes of their key (the first
// KeySize bytes of a record; for accounting entries the KeySize bytes after Cod) through a
// hash index of key -> position. The constants object keeps its answer caches in them and the
// posting tools gather accounting entries in TSearchJurnColl, where a repeated key adds up the
// amounts. Keys compare byte for byte: callers zero the unused bytes of short texts.
#pragma once

#include "framework/session/ShortText.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace qox::session {

// Key -> position of a record, over records kept contiguous by their owner (each `stride`
// bytes, the key `keySize` bytes from `offset`): an open-addressing table of (hash tag,
// position),
// so a lookup or an addition neither copies a key nor allocates, except when the table grows.
class KeyIndex {
public:
    KeyIndex(size_t offset, size_t keySize, size_t stride)
        : offset_(offset), keySize_(keySize), stride_(stride) {}

    // Position of the record whose key equals `key`, -1 when none.
    int Find(const uint8_t* key, const uint8_t* records) const;
    // Indexes the record at `position` (its key not present yet).
    void Add(int position, const uint8_t* records);
    // The position of the record whose key equals `key`; when none, indexes `key` as the key of
    // `newPosition` (the caller stores that record there) and answers -1.
    int FindOrAdd(const uint8_t* key, int newPosition, const uint8_t* records);
    // Indexes the first `count` records again (after a removal).
    void Rebuild(int count, const uint8_t* records);
    void Clear();

private:
    struct Slot {
        uint32_t tag = 0;  // the low half of the key's hash (it also places the slot)
        int32_t position = -1;
    };
    uint64_t Hash(const uint8_t* key) const;
    void Place(uint64_t hash, int position);
    void Grow(const uint8_t* records);

    size_t offset_;
    size_t keySize_;
    size_t stride_;
    int count_ = 0;
    std::vector<Slot> slots_;  // a power of two, at most four fifths full
};

class TSearchColl {
public:
    // Record kinds: 1 nest, 2 Boolean per code, 3 account, 4 item operation consequences.
    TSearchColl(int16_t recType, int16_t keySize, int16_t recSize);

    int16_t RecType() const { return recType_; }
    int16_t KeySize() const { return keySize_; }
    int16_t RecSize() const { return recSize_; }
    int Count() const { return count_; }
    // The stored record at a position (RecSize bytes).
    const uint8_t* Item(int index) const { return records_.data() + size_t(index) * recSize_; }

    // Position of the stored record whose key equals aP's, -1 when none.
    int ItemIndex(const void* aP) const;
    // Stores a copy of the record unless its key is present (the first record of a key stays).
    void AddRecSearch(const void* aP);
    // Fields of the stored record with aP's key: the 64-bit integer at byte 35 (-1 absent), the
    // short text at byte 8 ("-1" absent), the 32-bit integer at byte 39 (-1 absent); '1' or '0'
    // for the byte after the key, the character 0 when absent.
    qint64 CodContValue(const void* aP) const;
    QString SimbolValue(const void* aP) const;
    int TipValue(const void* aP) const;
    char BoolValue(const void* aP) const;
    // Removes the record at a position; later records move one place down, index included.
    void DeleteSincron(int index);
    void Empty();

private:
    int16_t recType_;
    int16_t keySize_;
    int16_t recSize_;
    int count_ = 0;
    std::vector<uint8_t> records_;
    KeyIndex index_{0, size_t(keySize_), size_t(recSize_)};
};

#pragma pack(push, 1)
// One accounting entry (330 bytes); D the debit side, C the credit side.
struct TJurnalRec {
    int64_t Cod = 0;
    int64_t Index = 0;
    int64_t CodD = 0;
    int64_t ContD = 0;
    int32_t TipD = 0;
    int32_t IndexD = 0;
    st10 SufixD;
    int64_t CodC = 0;
    int64_t ContC = 0;
    int32_t TipC = 0;
    int32_t IndexC = 0;
    st10 SufixC;
    int64_t Gest = 0;
    int64_t CodSubunitate = 0;
    int64_t CodCentru = 0;
    int64_t CodAnalizaNod = 0;
    int64_t CmdInt = 0;
    int64_t CodBazaD = 0;
    int32_t TipBazaD = 0;
    int32_t IndexBazaD = 0;
    int64_t CodBazaC = 0;
    int32_t TipBazaC = 0;
    int32_t IndexBazaC = 0;
    st100 Observatii;
    st30 Document;
    double Valoare = 0;
    double ValoareV = 0;
    double ValoareG = 0;
    double Valoare_IFRS = 0;
    double ValoareV_IFRS = 0;
};
#pragma pack(pop)
static_assert(sizeof(TJurnalRec) == 330);

// Accounting entries keyed by the KeySize bytes from byte 8 (150 covers Index to IndexBazaC).
class TSearchJurnColl {
public:
    explicit TSearchJurnColl(int16_t keySize);

    int16_t KeySize() const { return keySize_; }
    int Count() const { return int(records_.size()); }
    const TJurnalRec& Item(int index) const { return records_[size_t(index)]; }

    int ItemIndex(const TJurnalRec& aP) const;
    // Cod of the stored entry with aP's key, 0 when none.
    qint64 GetCod(const TJurnalRec& aP) const;
    // Adds the entry, or adds its five amounts to the stored entry of the same key.
    void AddRec(const TJurnalRec& aP);
    void Empty();

private:
    const uint8_t* Base() const { return reinterpret_cast<const uint8_t*>(records_.data()); }

    int16_t keySize_;
    std::vector<TJurnalRec> records_;
    KeyIndex index_{8, size_t(keySize_), sizeof(TJurnalRec)};
};

// A text attached to the items of list dialogs, with its calculated flag and expression.
struct TStringObj {
    QString Value;
    bool Calculata = false;
    QString Expresie;
};

}  // namespace qox::session
