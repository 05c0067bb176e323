#include "framework/session/SearchColl.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qox::session {

uint64_t KeyIndex::Hash(const uint8_t* key) const {
    if (keySize_ == 8) {  // a code: one mix
        uint64_t w;
        std::memcpy(&w, key, sizeof w);
        w ^= w >> 33;
        w *= 0xFF51AFD7ED558CCDull;
        w ^= w >> 33;
        w *= 0xC4CEB9FE1A85EC53ull;
        return w ^ (w >> 33);
    }
    uint64_t h = 0x9E3779B97F4A7C15ull ^ keySize_;
    size_t i = 0;
    for (; i + 8 <= keySize_; i += 8) {
        uint64_t w;
        std::memcpy(&w, key + i, sizeof w);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    for (; i < keySize_; ++i) h = (h ^ key[i]) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 29;
    return h * 0x94D049BB133111EBull;
}

int KeyIndex::Find(const uint8_t* key, const uint8_t* records) const {
    if (count_ == 0) return -1;
    const uint32_t tag = uint32_t(Hash(key));
    const size_t mask = slots_.size() - 1;
    for (size_t i = tag & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.position < 0) return -1;
        if (slot.tag == tag &&
            std::memcmp(records + size_t(slot.position) * stride_ + offset_, key, keySize_) == 0)
            return slot.position;
    }
}

void KeyIndex::Place(uint64_t hash, int position) {
    const uint32_t tag = uint32_t(hash);
    const size_t mask = slots_.size() - 1;
    size_t i = tag & mask;
    while (slots_[i].position >= 0) i = (i + 1) & mask;
    slots_[i] = {tag, position};
}

void KeyIndex::Grow(const uint8_t*) {
    if (size_t(count_ + 1) * 5 <= slots_.size() * 4) return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
    for (const Slot& slot : old)
        if (slot.position >= 0) Place(slot.tag, slot.position);
}

void KeyIndex::Add(int position, const uint8_t* records) {
    Grow(records);
    Place(Hash(records + size_t(position) * stride_ + offset_), position);
    ++count_;
}

int KeyIndex::FindOrAdd(const uint8_t* key, int newPosition, const uint8_t* records) {
    Grow(records);
    const uint32_t tag = uint32_t(Hash(key));
    const size_t mask = slots_.size() - 1;
    for (size_t i = tag & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.position < 0) {
            slot = {tag, newPosition};
            ++count_;
            return -1;
        }
        if (slot.tag == tag &&
            std::memcmp(records + size_t(slot.position) * stride_ + offset_, key, keySize_) == 0)
            return slot.position;
    }
}

void KeyIndex::Rebuild(int count, const uint8_t* records) {
    Clear();
    for (int i = 0; i < count; ++i) Add(i, records);
}

void KeyIndex::Clear() {
    slots_.clear();
    count_ = 0;
}

TSearchColl::TSearchColl(int16_t recType, int16_t keySize, int16_t recSize)
    : recType_(recType), keySize_(keySize), recSize_(recSize) {
    if (keySize <= 0 || recSize < keySize)
        throw Error(QStringLiteral("Colectie de cautare invalida"));
}

int TSearchColl::ItemIndex(const void* aP) const {
    return index_.Find(static_cast<const uint8_t*>(aP), records_.data());
}

void TSearchColl::AddRecSearch(const void* aP) {
    if (count_ == std::numeric_limits<int>::max()) throw Error(QStringLiteral("Range check error"));
    const auto* bytes = static_cast<const uint8_t*>(aP);
    if (index_.FindOrAdd(bytes, count_, records_.data()) >= 0) return;
    const size_t at = records_.size();
    if (records_.capacity() < at + size_t(recSize_)) records_.reserve(std::max<size_t>(256, 2 * at));
    records_.insert(records_.end(), bytes, bytes + recSize_);
    ++count_;
}

qint64 TSearchColl::CodContValue(const void* aP) const {
    const int i = ItemIndex(aP);
    if (i < 0 || recSize_ < 43) return -1;
    int64_t value;
    std::memcpy(&value, Item(i) + 35, sizeof value);
    return value;
}

QString TSearchColl::SimbolValue(const void* aP) const {
    const int i = ItemIndex(aP);
    if (i < 0 || recSize_ < 8 + int(sizeof(stSimbol))) return QStringLiteral("-1");
    stSimbol simbol;
    std::memcpy(&simbol, Item(i) + 8, sizeof simbol);
    return simbol.Text();
}

int TSearchColl::TipValue(const void* aP) const {
    const int i = ItemIndex(aP);
    if (i < 0 || recSize_ < 43) return -1;
    int32_t value;
    std::memcpy(&value, Item(i) + 39, sizeof value);
    return value;
}

char TSearchColl::BoolValue(const void* aP) const {
    if (keySize_ >= 200) throw Error(QStringLiteral("Range check error"));
    const int i = ItemIndex(aP);
    if (i < 0 || recSize_ <= keySize_) return 0;
    return Item(i)[keySize_] != 0 ? '1' : '0';
}

void TSearchColl::DeleteSincron(int index) {
    if (index < 0 || index >= count_) return;
    const auto first = records_.begin() + ptrdiff_t(index) * recSize_;
    records_.erase(first, first + recSize_);
    --count_;
    index_.Rebuild(count_, records_.data());
}

void TSearchColl::Empty() {
    records_.clear();
    index_.Clear();
    count_ = 0;
}

TSearchJurnColl::TSearchJurnColl(int16_t keySize) : keySize_(keySize) {
    if (keySize <= 0 || keySize > int(sizeof(TJurnalRec)) - 8)
        throw Error(QStringLiteral("Colectie de cautare invalida"));
}

int TSearchJurnColl::ItemIndex(const TJurnalRec& aP) const {
    return index_.Find(reinterpret_cast<const uint8_t*>(&aP) + 8, Base());
}

qint64 TSearchJurnColl::GetCod(const TJurnalRec& aP) const {
    const int i = ItemIndex(aP);
    return i < 0 ? 0 : records_[size_t(i)].Cod;
}

void TSearchJurnColl::AddRec(const TJurnalRec& aP) {
    const int i = index_.FindOrAdd(reinterpret_cast<const uint8_t*>(&aP) + 8,
                                   int(records_.size()), Base());
    if (i >= 0) {
        TJurnalRec& stored = records_[size_t(i)];
        stored.Valoare += aP.Valoare;
        stored.ValoareV += aP.ValoareV;
        stored.Valoare_IFRS += aP.Valoare_IFRS;
        stored.ValoareV_IFRS += aP.ValoareV_IFRS;
        stored.ValoareG += aP.ValoareG;
        return;
    }
    records_.push_back(aP);
}

void TSearchJurnColl::Empty() {
    records_.clear();
    index_.Clear();
}

}  // namespace qox::session
