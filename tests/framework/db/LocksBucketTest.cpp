// Numbered locks: numbers are handed out, returned and reused oldest first.
#include "framework/db/LocksBucket.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace qox::db {
namespace {

TEST(LocksBucket, ReturnedNumbersAreReusedOldestFirst) {
    TLocksBucket bucket;
    EXPECT_EQ(bucket.Add(), 0);
    EXPECT_EQ(bucket.Add(), 1);
    EXPECT_EQ(bucket.Add(), 2);
    bucket.Del(1);
    bucket.Del(0);
    EXPECT_EQ(bucket.Get(1), nullptr);
    EXPECT_NE(bucket.Get(2), nullptr);
    EXPECT_EQ(bucket.Add(), 1);
    EXPECT_EQ(bucket.Add(), 0);
    EXPECT_EQ(bucket.Add(), 3);
}

TEST(LocksBucket, UnknownOrRepeatedDeleteChangesNothing) {
    TLocksBucket bucket;
    bucket.Add();
    bucket.Del(7);
    bucket.Del(0);
    bucket.Del(0);
    EXPECT_EQ(bucket.Add(), 0);
    EXPECT_EQ(bucket.Add(), 1);
}

TEST(LocksBucket, ALockFoundByNumberExcludesOtherThreads) {
    TLocksBucket bucket;
    const int code = bucket.Add();
    long counter = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                std::lock_guard lock(*bucket.Get(code));
                ++counter;
            }
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(counter, 80000);
}

}  // namespace
}  // namespace qox::db
