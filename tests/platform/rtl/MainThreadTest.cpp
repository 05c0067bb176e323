#include "platform/rtl/MainThread.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/rtl/Exceptions.h"

using namespace qox::rtl;

TEST(MainThread, WorkersRunOneAtATimeInTheMainThread) {
    constexpr int Workers = 8;
    constexpr int CallsEach = 25;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    int total = 0;  // touched only in the main thread
    std::atomic<int> offMain{0};
    std::atomic<int> finished{0};
    std::vector<QString> errors(Workers);
    std::vector<int> results(Workers);
    QEventLoop loop;

    std::vector<std::thread> threads;
    for (int w = 0; w < Workers; ++w) {
        threads.emplace_back([&, w] {
            for (int c = 0; c < CallsEach; ++c) {
                RunInMainThread([&] {
                    if (inside.fetch_add(1) != 0) ++overlaps;
                    if (!IsMainThread()) ++offMain;
                    ++total;
                    inside.fetch_sub(1);
                });
            }
            results[w] = RunInMainThreadWithResult([w] { return w * 10; });
            try {
                RunInMainThread([w] { throw qox::Error(QString("eroare %1").arg(w)); });
            } catch (const qox::Error& e) {
                errors[w] = e.message();
            }
            if (++finished == Workers)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }
    loop.exec();
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(total, Workers * CallsEach);
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(offMain.load(), 0);
    for (int w = 0; w < Workers; ++w) {
        EXPECT_EQ(results[w], w * 10);
        EXPECT_EQ(errors[w], QString("eroare %1").arg(w));
    }
}

TEST(MainThread, FromTheMainThreadRunsAtOnce) {
    ASSERT_TRUE(IsMainThread());
    int ran = 0;
    RunInMainThread([&] { ran = RunInMainThreadWithResult([] { return 7; }); });
    EXPECT_EQ(ran, 7);
    EXPECT_THROW(RunInMainThread([] { throw qox::Error("x"); }), qox::Error);
}
