#include "estimate/fast_dyad_ratios.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "estimate/dyad_ratios.h"
#include "estimate/latent_rows.h"
#include "estimate/recursion_kernels.h"
#include "estimate/weight_sum_table.h"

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
// every hundredth of a direction's; over both directions, the forward ones
// first.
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

  // The forward direction is done: all of its pairs.
  void NextDirection() {
    if (onPairs_ == nullptr) return;
    done_ = X_.PairsPerDirection();
    next_ = done_ + step_;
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
  bool forward;
  // Per series, its weight and whether it runs against the Mood.
  struct SeriesTerms {
    double w;
    bool contrary;
  };
  std::vector<SeriesTerms> series;
  // Forward, where the weight sums are kept; backward, where they are read.
  WeightSumTable* record = nullptr;
  const WeightSumTable* given = nullptr;

  Direction(const RecursionKernel& kernel, const ReadingIndex& X, const std::vector<double>& w,
            const std::vector<float>& cSign, bool forward)
      : kernel(kernel), X(X), forward(forward) {
    series.resize(static_cast<std::size_t>(X.nVar()) + 1, SeriesTerms{0.0, false});
    for (std::size_t v = 1; v < series.size(); ++v) series[v] = {w[v], cSign[v] < 0.0f};
  }

  // Where a thread's terms go: slots of its own, and the runs of the period
  // in hand.
  struct Workspace {
    std::vector<Acc> acc;
    std::vector<Run> runs;
    TermsTarget into;
  };
  void Prepare(Workspace& ws, const double* byReading) const {
    ws.acc.assign(static_cast<std::size_t>(X.nperiods()) + 1, Acc{});
    ws.into = TermsTarget{X.slotOffsets(), X.values(), byReading, ws.acc.data(), {}};
  }

  // Period t's estimate beside each of its readings, where the terms of
  // later periods read it.
  void ByReading(int t, const double* estimate, double* byReading) const {
    for (std::size_t e = X.periodFirst(t); e < X.periodEnd(t); ++e) {
      byReading[X.entrySlot(e)] = estimate[t];
    }
  }

  // The terms of period t against the neighbouring period (t - 1 forward,
  // t + 1 backward), whose slot gets no other terms: they wait for that
  // period's estimate, and what of them does not need it is worked out
  // while it is still being made. Each is (wv * ratio) * estimate, added
  // in ascending series into a sum from 0.0 and a float weight sum, as a
  // slot's terms are.
  struct Neighbour {
    std::vector<std::size_t> entry;  // of t's entries in the index, those listed
    std::vector<double> weighted;    // wv * ratio
    std::size_t count = 0;
    float wsum = -0.0f;
  };

  // Period t's terms: forward against the readings of each series before
  // t's, backward those after it; the reading at the neighbouring period is
  // left out and listed in `nb`. Without branches on what the series read:
  // they would be mispredicted about once a series.
  void AddTerms(int t, Workspace& ws, Neighbour& nb) const {
    const double* value = X.values();
    const std::size_t first = X.periodFirst(t);
    const std::size_t n = X.periodEnd(t) - first;
    if (ws.runs.size() < n) ws.runs.resize(n);
    if (nb.entry.size() < n) {
      nb.entry.resize(n);
      nb.weighted.resize(n);
    }
    Run* run = ws.runs.data();
    std::size_t count = 0;
    for (std::size_t e = first; e < first + n; ++e) {
      const int v = X.entrySeries(e);
      const std::size_t slot = X.entrySlot(e);
      std::size_t from = forward ? X.first(v) : slot + 1;
      std::size_t to = forward ? slot : X.end(v);
      const bool deferred = X.entryReadsBeside(e, forward);
      to -= forward && deferred;
      from += !forward && deferred;
      nb.entry[count] = e;
      count += deferred;
      const SeriesTerms& terms = series[static_cast<std::size_t>(v)];
      *run = Run{from, to, value[slot], terms.w, terms.contrary};
      run += from < to;
    }
    nb.count = count;
    (given != nullptr ? kernel.weighted : kernel.terms)(
        ws.runs.data(), static_cast<std::size_t>(run - ws.runs.data()), ws.into);
    float wsum = -0.0f;
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t slot = X.entrySlot(nb.entry[k]);
      const SeriesTerms& terms = series[static_cast<std::size_t>(X.entrySeries(nb.entry[k]))];
      const double ratio = value[slot] / value[forward ? slot - 1 : slot + 1];
      nb.weighted[k] = terms.w * (terms.contrary ? 1.0 / ratio : ratio);
      wsum = static_cast<float>(wsum + (terms.w + 0.0));
    }
    nb.wsum = wsum;
  }

  // Appends the quotients of period t's references from..last, ascending.
  int Quotients(Acc* acc, int t, int from, int last, double* out) const {
    if (given != nullptr) return kernel.given(acc, from, last, given->BackwardRow(t), out);
    if (record == nullptr) return kernel.quotients(acc, from, last, out, nullptr, 0);
    return kernel.quotients(acc, from, last, out, record->ForwardColumn(t), record->stride());
  }

  // The neighbour's quotient, once its estimate is known; only when some
  // series read at both periods.
  static double NeighbourQuotient(const Neighbour& nb, double estimate) {
    double sum = 0.0;
    for (std::size_t k = 0; k < nb.count; ++k) sum = sum + nb.weighted[k] * estimate;
    return sum / nb.wsum;
  }
};

// Room for the quotients of one period, with one place in front for the
// neighbour's going backward.
std::vector<double> QuotientsFor(int nperiods) {
  return std::vector<double>(static_cast<std::size_t>(nperiods) + 1 + kQuotientSlack);
}

// The estimate of a period from its quotients; without a shared series it
// takes over its predecessor's.
double EstimateFrom(double total, int m, double predecessor) {
  return m == 0 ? predecessor : total / m;
}

// Each period in turn. The ascending sum of a period's quotients is left
// as a chain that the next period's terms walk (AddTerms), and its estimate
// is made only when the next period needs it: for its terms against the
// neighbouring period, which are therefore added last, after the quotients
// of every other reference are collected (as with two threads below). The
// quotients alternate between two lists, one being added up while the other
// fills. The sums of every slot thus get their terms in the same order.
void OneThread(const Direction& d, CMat1& L, int fb, PairsCounter& counter) {
  const int nperiods = d.X.nperiods();
  std::vector<double> quotients[2] = {QuotientsFor(nperiods), QuotientsFor(nperiods)};
  Direction::Neighbour neighbour;
  double* estimate = &L(fb, 0);
  const int step = d.forward ? 1 : -1;
  std::vector<double> byReading(d.X.size());
  const int known = d.forward ? 1 : nperiods;
  if (nperiods >= 1) d.ByReading(known, estimate, byReading.data());
  Direction::Workspace ws;
  d.Prepare(ws, byReading.data());
  Acc* acc = ws.acc.data();
  Chain& chain = ws.into.chain;
  int m = 0;
  int pending = 0;  // the period whose quotients `chain` adds up, if any
  const auto settle = [&] {
    if (pending == 0) return;
    estimate[pending] = EstimateFrom(chain.Finish(), m, estimate[pending - step]);
    d.ByReading(pending, estimate, byReading.data());
    counter.PeriodDone(pending, d.forward);
  };
  int fill = 0;
  for (int t = d.forward ? 2 : nperiods - 1; t >= 1 && t <= nperiods; t += step) {
    d.AddTerms(t, ws, neighbour);
    // The neighbour's slot is empty: forward it comes last, backward first.
    double* list = quotients[fill].data();
    int count = d.forward ? d.Quotients(acc, t, 1, t - 1, list)
                          : d.Quotients(acc, t, t + 1, nperiods, list + 1);
    settle();
    if (neighbour.count == 0) {
      if (!d.forward) ++list;
    } else {
      const double q = Direction::NeighbourQuotient(neighbour, estimate[t - step]);
      list[d.forward ? count : 0] = q;
      ++count;
    }
    m = count;
    chain = Chain{list, list + count, 0.0};
    pending = t;
    fill ^= 1;
  }
  settle();
}

// The same on two threads, each taking every other period with
// accumulators of its own. A thread adds all of its period's terms but those
// against the neighbouring period (whose estimate the other thread is still
// making), and divides the sums of every other reference; forward it also
// adds up those quotients, which come before the neighbour's. Then it waits
// for the neighbour's estimate, adds what is left in the same order as one
// thread does, and publishes its own estimate.
void TwoThreads(const Direction& d, CMat1& L, int fb, PairsCounter& counter) {
  const int nperiods = d.X.nperiods();
  const int step = d.forward ? 1 : -1;
  const int start = d.forward ? 2 : nperiods - 1;
  // The last period whose estimate is in L: forward the highest, backward
  // the lowest; periods are published in order.
  std::atomic<int> published(start - step);
  double* estimate = &L(fb, 0);
  const auto run = [&](int first, bool counts) {
    // Each thread its own copy: in one, the readings of the two threads'
    // periods would share cache lines.
    std::vector<double> byReading(d.X.size());
    int copied = start - 2 * step;  // the estimates up to here are in byReading
    Direction::Workspace ws;
    d.Prepare(ws, byReading.data());
    Acc* acc = ws.acc.data();
    std::vector<double> quotient = QuotientsFor(nperiods);
    Direction::Neighbour neighbourTerms;
    for (int t = first; t >= 1 && t <= nperiods; t += 2 * step) {
      // Published by now: every period before t's neighbour.
      for (; copied != t - 2 * step; copied += step) {
        d.ByReading(copied + step, estimate, byReading.data());
      }
      d.AddTerms(t, ws, neighbourTerms);
      const int neighbour = t - step;
      // Forward the neighbour's slot is still empty here: taking it in
      // collects nothing, but notes that for kept weight sums.
      const int m = d.forward ? d.Quotients(acc, t, 1, t - 1, quotient.data())
                              : d.Quotients(acc, t, t + 2, nperiods, quotient.data());
      Chain chain{quotient.data(), quotient.data() + m, 0.0};
      if (d.forward) chain.Finish();
      // A wait is mostly a few microseconds, and a yield, a system call,
      // costs about as much in a virtual machine: spin about 20 us (65,536
      // loads here) before yielding; measured 3% faster than after 64.
      for (int spins = 0; published.load(std::memory_order_acquire) != neighbour; ++spins) {
        if (spins > 65536) std::this_thread::yield();
      }
      const bool shared = neighbourTerms.count != 0;
      const double q =
          shared ? Direction::NeighbourQuotient(neighbourTerms, estimate[neighbour]) : 0.0;
      if (d.forward) {
        if (shared) chain.total = chain.total + q;
      } else {
        chain.total = shared ? 0.0 + q : 0.0;
        chain.Finish();
      }
      estimate[t] = EstimateFrom(chain.total, m + (shared ? 1 : 0), estimate[neighbour]);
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

// One direction; going forward, its weight sums into `record`, going
// backward, those of `given` read instead of added up.
void OneDirection(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                  const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                  double& alphaF, GlibcRand& rng, const RecursionOptions& options,
                  PairsCounter& counter, WeightSumTable* record, const WeightSumTable* given) {
  const int nperiods = X.nperiods();
  Direction d{KernelFor(options.path), X, w, cSign, fb == FORWARD};
  d.record = record;
  d.given = given;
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

}  // namespace

void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng, const RecursionOptions& options) {
  PairsCounter counter(X, options.onPairs);
  OneDirection(X, L, w, cSign, fb, smoothing, alpha, alphaF, rng, options, counter, nullptr,
               nullptr);
}

void DyadRatiosBothWays(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                        const std::vector<float>& cSign, bool smoothing, double& alpha,
                        double& alphaF, GlibcRand& rng, WeightSumTable& table,
                        const RecursionOptions& options) {
  // Not on two threads: the table's columns of neighbouring periods share
  // cache lines, which the threads would pass back and forth.
  const bool keep = options.keepWeightSums == KeepWeightSums::kAlways ||
                    (options.keepWeightSums == KeepWeightSums::kWhenItPays &&
                     options.threads < 2 && WeightSumTable::Pays(X));
  WeightSumTable* kept = keep ? &table : nullptr;
  if (kept != nullptr) kept->Start(X.nperiods());
  PairsCounter counter(X, options.onPairs);
  OneDirection(X, L, w, cSign, FORWARD, smoothing, alpha, alphaF, rng, options, counter, kept,
               nullptr);
  counter.NextDirection();
  OneDirection(X, L, w, cSign, BACKWARD, smoothing, alpha, alphaF, rng, options, counter,
               nullptr, kept);
}

}  // namespace zlevo
