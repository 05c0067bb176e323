#include "framework/session/SearchColl.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

namespace qox::session {

int KeyIndex::Find(std::string_view key) const {
    const auto it = map_.find(key);
    return it == map_.end() ? -1 : it->second;
}

void KeyIndex::Erase(std::string_view key) {
    const auto it = map_.find(key);
    if (it != map_.end()) map_.erase(it);
}

void KeyIndex::ShiftDownFrom(int position) {
    for (auto& entry : map_)
        if (entry.second > position) --entry.second;
}

TSearchColl::TSearchColl(int16_t recType, int16_t keySize, int16_t recSize)
    : recType_(recType), keySize_(keySize), recSize_(recSize) {
    if (keySize <= 0 || recSize < keySize)
        throw Error(QStringLiteral("Colectie de cautare invalida"));
}

int TSearchColl::ItemIndex(const void* aP) const { return index_.Find(KeyOf(aP)); }

void TSearchColl::AddRecSearch(const void* aP) {
    if (ItemIndex(aP) >= 0) return;
    const auto* bytes = static_cast<const uint8_t*>(aP);
    records_.insert(records_.end(), bytes, bytes + recSize_);
    index_.Add(KeyOf(aP), count_++);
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
    index_.Erase(KeyOf(Item(index)));
    index_.ShiftDownFrom(index);
    const auto first = records_.begin() + ptrdiff_t(index) * recSize_;
    records_.erase(first, first + recSize_);
    --count_;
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

int TSearchJurnColl::ItemIndex(const TJurnalRec& aP) const { return index_.Find(KeyOf(aP)); }

qint64 TSearchJurnColl::GetCod(const TJurnalRec& aP) const {
    const int i = ItemIndex(aP);
    return i < 0 ? 0 : records_[size_t(i)].Cod;
}

void TSearchJurnColl::AddRec(const TJurnalRec& aP) {
    const int i = ItemIndex(aP);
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
    index_.Add(KeyOf(records_.back()), int(records_.size()) - 1);
}

void TSearchJurnColl::Empty() {
    records_.clear();
    index_.Clear();
}

}  // namespace qox::session
