// The units' thread pool: whatever the order the work ends in, the results
// are taken in index order.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "zlevo/panel.h"

namespace {

// ForEachInOrder(count, threads, work, take) runs work for every index and calls take on the
// caller's thread in index order. With one thread the work runs on the caller; with more it runs
// only on other threads. Even 64 threads for 24 items must take each result once.
TEST(ForEachInOrder, TakesEveryResultInOrderOnAnyNumberOfThreads) {
  constexpr std::size_t kCount = 24;
  for (int threads : {1, 2, 3, 8, 64}) {
    SCOPED_TRACE(threads);
    // Slots start at -1, so a take that comes before its work has finished sees a wrong value.
    std::vector<int> results(kCount, -1);
    std::vector<std::size_t> taken;
    std::set<std::thread::id> workers;
    std::mutex mutex;
    const std::thread::id caller = std::this_thread::get_id();
    zlevo::ForEachInOrder(
        kCount, threads,
        [&](std::size_t i) {
          // The early indices take longest, so later ones end first.
          std::this_thread::sleep_for(std::chrono::milliseconds(i < 4 ? 20 : 1));
          results[i] = static_cast<int>(i * i);
          // The lock guards only the set of thread ids; each results slot is written by a single
          // call.
          const std::lock_guard<std::mutex> lock(mutex);
          workers.insert(std::this_thread::get_id());
        },
        [&](std::size_t i) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          EXPECT_EQ(results[i], static_cast<int>(i * i)) << i;  // the work is seen whole
          taken.push_back(i);
        });
    ASSERT_EQ(taken.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(taken[i], i);
    if (threads == 1) {
      EXPECT_EQ(workers, std::set<std::thread::id>{caller});
    } else {
      EXPECT_GT(workers.size(), 1u);
      EXPECT_EQ(workers.count(caller), 0u);
    }
  }
}

// Item 3 throws. take has run for 0, 1 and 2 only, so the error comes out when index 3 is due, and
// later items are never taken even if their work finished.
TEST(ForEachInOrder, AFailingItemIsThrownInItsTurn) {
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::vector<std::size_t> taken;
    EXPECT_THROW(zlevo::ForEachInOrder(
                     10, threads,
                     [](std::size_t i) {
                       if (i == 3) throw std::runtime_error("item 3");
                     },
                     [&](std::size_t i) { taken.push_back(i); }),
                 std::runtime_error);
    EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2}));
  }
}

}  // namespace
