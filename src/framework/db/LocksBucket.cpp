#include "framework/db/LocksBucket.h"

namespace qox::db {

int TLocksBucket::Add() {
    std::lock_guard lock(guard_);
    int code;
    if (!removed_.empty()) {
        code = removed_.front();
        removed_.pop_front();
    } else {
        code = maxCode_++;
    }
    locks_[code] = std::make_unique<std::recursive_mutex>();
    return code;
}

void TLocksBucket::Del(int code) {
    std::lock_guard lock(guard_);
    const auto it = locks_.find(code);
    if (it == locks_.end()) return;
    locks_.erase(it);
    removed_.push_back(code);
}

std::recursive_mutex* TLocksBucket::Get(int code) {
    std::lock_guard lock(guard_);
    const auto it = locks_.find(code);
    return it == locks_.end() ? nullptr : it->second.get();
}

TLocksBucket& TLocksBucket::Instance() {
    static TLocksBucket bucket;
    return bucket;
}

}  // namespace qox::db
