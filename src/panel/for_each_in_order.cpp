/*
 * Runs work(i) for every index on a pool of threads, while the calling thread runs then(i)
 * strictly in index order, each call only after its own work has finished. The first exception
 * from work or then ends the then calls; the threads are joined and that exception is rethrown on
 * the calling thread.
 */
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "zlevo/panel.h"

namespace zlevo {

void ForEachInOrder(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                    const std::function<void(std::size_t)>& then) {
  // With one thread or at most one index, work and then simply alternate inline.
  if (threads <= 1 || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) {
      work(i);
      then(i);
    }
    return;
  }

  // Workers take the next index in turn; the calling thread waits for each
  // index in order. The lock around `done` also hands work(i)'s results to
  // then(i).
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<char> done(count, 0);
  std::vector<std::exception_ptr> failure(count);

  auto worker = [&] {
    for (;;) {
      // Once the caller sets stop, workers take no new index; an index already taken still runs to
      // the end.
      if (stop.load()) return;
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      std::exception_ptr caught;
      try {
        work(i);
      } catch (...) {
        caught = std::current_exception();
      }
      {
        const std::lock_guard<std::mutex> lock(mutex);
        done[i] = 1;
        failure[i] = caught;
      }
      finished.notify_all();
    }
  };
  const std::size_t n = std::min(count, static_cast<std::size_t>(threads));
  std::vector<std::thread> pool;
  pool.reserve(n);
  for (std::size_t t = 0; t < n; ++t) {
    try {
      pool.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // the threads made so far do the work
    }
  }
  // No thread could be started at all, so everything runs serially on this thread.
  if (pool.empty()) {
    ForEachInOrder(count, 1, work, then);
    return;
  }

  std::exception_ptr thrown;
  for (std::size_t i = 0; i < count && !thrown; ++i) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      // The wait is for index i alone; later indices that finish early keep their results until
      // the caller reaches them.
      finished.wait(lock, [&] { return done[i] != 0; });
      thrown = failure[i];
    }
    if (thrown) break;
    try {
      then(i);
    } catch (...) {
      thrown = std::current_exception();
    }
  }
  // Every thread is joined before returning or rethrowing, because the workers use locals on this
  // stack.
  stop.store(true);
  for (std::thread& t : pool) t.join();
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace zlevo
