#include "estimate/fast_dyad_ratios.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "estimate/dyad_ratios.h"
#include "estimate/latent_rows.h"
#include "estimate/recursion_kernels.h"

// The recursion estimates period t from every reference period j (earlier
// ones going forward, later ones going backward): per j a weighted sum over
// the series that read at both t and j, in ascending series order, then the
// mean over the j that share a series, in ascending j order. Instead of
// asking every series at every j, the loops below walk the series that read
// at t, ascending, and hand each of their terms to the accumulator of the j
// it belongs to. Each accumulator thus receives its terms in the same order
// as the loop over all series, with the same types and operations, so the
// sums come out bit for bit the same; a sweep over j ascending then adds the
// per-j quotients exactly as the plain loop does.

namespace zlevo {

namespace {

// Counts the pairs visited as periods are done and tells `onPairs` about
// every hundredth of all.
class PairsCounter {
 public:
  PairsCounter(const ReadingIndex& X, const std::function<void(std::uint64_t)>* onPairs)
      : X_(X),
        onPairs_(onPairs),
        step_(onPairs != nullptr ? X.PairsPerDirection() / 100 + 1 : 0),
        next_(step_) {}

  void PeriodDone(int t, bool forward) {
    if (onPairs_ == nullptr || t < 1 || t > X_.nperiods()) return;
    for (std::size_t e = X_.periodFirst(t); e < X_.periodEnd(t); ++e) {
      const int v = X_.entrySeries(e);
      const std::size_t slot = X_.entrySlot(e);
      done_ += forward ? slot - X_.first(v) : X_.end(v) - slot - 1;
    }
    if (done_ >= next_) {
      (*onPairs_)(done_);
      next_ = done_ + step_;
    }
  }

 private:
  const ReadingIndex& X_;
  const std::function<void(std::uint64_t)>* onPairs_;
  std::uint64_t step_, next_, done_ = 0;
};

// What one direction of the recursion reads.
struct Direction {
  const RecursionKernel& kernel;
  const ReadingIndex& X;
  const std::vector<double>& w;
  const std::vector<float>& cSign;
  bool forward;

  AddTermsFn AddFor(int v) const {
    return cSign[static_cast<std::size_t>(v)] < 0.0f ? kernel.against : kernel.with;
  }

  // Period t's terms into `acc`: forward the slots of each series before
  // t's, backward those after it. With `neighbour` set, the slot of the
  // period next to t on the side it is estimated from (t - 1 forward, t + 1
  // backward) is left out and listed in `deferred` instead, for when that
  // period's estimate is known.
  void AddTerms(int t, const double* estimate, Acc* acc, bool neighbour,
                std::vector<std::size_t>* deferred) const {
    const int* period = X.periods();
    const double* value = X.values();
    for (std::size_t e = X.periodFirst(t); e < X.periodEnd(t); ++e) {
      const int v = X.entrySeries(e);
      const std::size_t slot = X.entrySlot(e);
      std::size_t from = forward ? X.first(v) : slot + 1;
      std::size_t to = forward ? slot : X.end(v);
      if (neighbour && from < to) {
        if (forward && period[to - 1] == t - 1) deferred->push_back(e), --to;
        if (!forward && period[from] == t + 1) deferred->push_back(e), ++from;
      }
      AddFor(v)(period, value, from, to, value[slot], w[static_cast<std::size_t>(v)], estimate,
                acc);
    }
  }

  // The terms left out by AddTerms: each listed entry's one term against the
  // neighbouring period, in the order listed (ascending series).
  void AddDeferred(const std::vector<std::size_t>& deferred, const double* estimate,
                   Acc* acc) const {
    for (const std::size_t e : deferred) {
      const int v = X.entrySeries(e);
      const std::size_t slot = X.entrySlot(e);
      const std::size_t other = forward ? slot - 1 : slot + 1;
      AddFor(v)(X.periods(), X.values(), other, other + 1, X.value(slot),
                w[static_cast<std::size_t>(v)], estimate, acc);
    }
  }
};

void OneThread(const Direction& d, CMat1& L, int fb, PairsCounter& counter) {
  const int nperiods = d.X.nperiods();
  std::vector<Acc> acc(static_cast<std::size_t>(nperiods) + 1, Acc{});
  const double* estimate = &L(fb, 0);
  // Each period from its references; without a shared series it takes over
  // its predecessor's estimate.
  const int step = d.forward ? 1 : -1;
  for (int t = d.forward ? 2 : nperiods - 1; t >= 1 && t <= nperiods; t += step) {
    d.AddTerms(t, estimate, acc.data(), false, nullptr);
    double total = 0.0;
    int m = 0;
    if (d.forward) {
      d.kernel.quotients(acc.data(), 1, t - 1, total, m);
    } else {
      d.kernel.quotients(acc.data(), t + 1, nperiods, total, m);
    }
    L(fb, t) = m == 0 ? L(fb, t - step) : total / m;
    counter.PeriodDone(t, d.forward);
  }
}

// The same on two threads, each taking every other period with
// accumulators of its own. A thread adds all of its period's terms but those
// against the neighbouring period (whose estimate the other thread is still
// making), and forward also the quotients of every reference before that
// neighbour; then it waits for the neighbour's estimate, adds what is left
// in the same order as one thread does, and publishes its own estimate.
void TwoThreads(const Direction& d, CMat1& L, int fb, PairsCounter& counter) {
  const int nperiods = d.X.nperiods();
  const int step = d.forward ? 1 : -1;
  const int start = d.forward ? 2 : nperiods - 1;
  // The last period whose estimate is in L: forward the highest, backward
  // the lowest; periods are published in order.
  std::atomic<int> published(start - step);
  double* estimate = &L(fb, 0);
  const auto run = [&](int first, bool counts) {
    std::vector<Acc> acc(static_cast<std::size_t>(nperiods) + 1, Acc{});
    std::vector<std::size_t> deferred;
    for (int t = first; t >= 1 && t <= nperiods; t += 2 * step) {
      deferred.clear();
      d.AddTerms(t, estimate, acc.data(), true, &deferred);
      double total = 0.0;
      int m = 0;
      if (d.forward) d.kernel.quotients(acc.data(), 1, t - 2, total, m);
      const int neighbour = t - step;
      for (int spins = 0; published.load(std::memory_order_acquire) != neighbour; ++spins) {
        if (spins > 64) std::this_thread::yield();
      }
      d.AddDeferred(deferred, estimate, acc.data());
      if (d.forward) {
        d.kernel.quotients(acc.data(), t - 1, t - 1, total, m);
      } else {
        d.kernel.quotients(acc.data(), t + 1, nperiods, total, m);
      }
      estimate[t] = m == 0 ? estimate[neighbour] : total / m;
      published.store(t, std::memory_order_release);
      if (counts) {
        counter.PeriodDone(t, d.forward);
        counter.PeriodDone(t + step, d.forward);
      }
    }
  };
  std::thread other(run, start + step, false);
  run(start, true);
  other.join();
}

}  // namespace

void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng, const RecursionOptions& options) {
  const int nperiods = X.nperiods();
  const Direction d{KernelFor(options.path), X, w, cSign, fb == FORWARD};
  PairsCounter counter(X, options.onPairs);
  if (d.forward) {
    L(fb, 1) = 100.0;
  } else {
    L(fb, nperiods) = L(FORWARD, nperiods);
  }
  if (options.threads >= 2 && nperiods >= 3) {
    TwoThreads(d, L, fb, counter);
  } else {
    OneThread(d, L, fb, counter);
  }
  SmoothDirection(L, fb, nperiods, smoothing, alpha, alphaF, rng);
}

}  // namespace zlevo
