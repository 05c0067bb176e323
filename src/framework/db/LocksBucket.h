// A thread-safe registry of numbered locks: Add hands out a number with a new lock behind it,
// Get finds the lock by number from any thread, Del frees it and queues the number for reuse
// (oldest returned first). Callers enter and leave the lock themselves, outside the registry's
// guard, and must not use a lock after its number was passed to Del.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace qox::db {

class TLocksBucket {
public:
    TLocksBucket() = default;
    TLocksBucket(const TLocksBucket&) = delete;
    TLocksBucket& operator=(const TLocksBucket&) = delete;

    int Add();
    void Del(int code);
    // The lock of that number; nullptr when the number is not in the registry.
    std::recursive_mutex* Get(int code);

    // The one registry of the process.
    static TLocksBucket& Instance();

private:
    std::mutex guard_;
    std::map<int, std::unique_ptr<std::recursive_mutex>> locks_;
    std::deque<int> removed_;  // returned numbers, reused first in first out
    int maxCode_ = 0;          // lowest number never handed out
};

}  // namespace qox::db
