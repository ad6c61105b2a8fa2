#include "core/util/AdaptiveMutex.h"

#include <QtCore/QMutexLocker>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Threads add to a plain counter under the lock; some holds outlast the spin, so takers
// reach both the spinning and the sleeping way in. A lost update or two holders at once
// shows in the count.
TEST(AdaptiveMutex, ExcludesAcrossSpinningAndSleepingTakers)
{
    AdaptiveMutex mutex;
    long long counter = 0;
    std::atomic<int> holders { 0 };
    std::atomic<int> overlaps { 0 };
    constexpr int kThreads = 6;
    constexpr int kRounds = 4000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                QMutexLocker lock(&mutex);
                if (holders.fetch_add(1) != 0)
                    overlaps.fetch_add(1);
                const long long seen = counter;
                if (i % 500 == t)
                    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * AdaptiveMutex::kSpinNanos));
                counter = seen + 1;
                holders.fetch_sub(1);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(AdaptiveMutex, TryLockFailsWhileHeldAndSucceedsOnceFree)
{
    AdaptiveMutex mutex;
    mutex.lock();
    bool takenElsewhere = true;
    std::thread([&] { takenElsewhere = mutex.tryLock(); }).join();
    EXPECT_FALSE(takenElsewhere);
    mutex.unlock();
    std::thread([&] {
        takenElsewhere = mutex.tryLock();
        if (takenElsewhere)
            mutex.unlock();
    }).join();
    EXPECT_TRUE(takenElsewhere);
}

} // namespace
