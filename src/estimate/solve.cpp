/*
 * Runs the estimation of one or two dimensions over either of two interchangeable loop classes,
 * one walking every cell of the period matrix and one walking only the readings of an index, both
 * giving the same bits. Drive prepares each dimension, then repeats the forward and backward
 * recursions, averages them into the Mood row and correlates every series with it until the
 * convergence measure falls to the tolerance or kMaxIterations is reached. SolveState carries
 * everything between these steps: the weights valid that the next recursion reads, the previous
 * correlations, the tolerance, and the first dimension's metric reused by the second. A converged
 * dimension is rescaled and given loadings before it is recorded into the result.
 */
#include "estimate/solve.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "estimate/correlations.h"
#include "estimate/dyad_ratios.h"
#include "estimate/fast_dyad_ratios.h"
#include "estimate/latent_rows.h"
#include "estimate/numeric.h"
#include "estimate/residualize.h"
#include "estimate/weight_sum_table.h"

namespace zlevo {

namespace {

// The loops over every cell of the period matrix.
class PlainLoops {
 public:
  explicit PlainLoops(CMat1& X) : X_(X) {}

  // Dimension 1: every series on the scale 100 plus 10 standard scores.
  void PrepareFirst(SolveState& s) {
    for (int v = 1; v <= s.nVar; ++v) {
      int count = 0;
      double sum = 0.0;
      for (int t = s.beginper; t <= s.endper; ++t) {
        // A cell of 0.0 means no reading, so it counts neither towards the mean nor in the
        // rescaling.
        if (X_(t, v) == 0.0) continue;
        ++count;
        sum += X_(t, v);
      }
      s.varCases[v] = count;
      s.av[v] = static_cast<float>(sum / count);
      s.varStd[v] = fStdev(X_, v, s.nperiods);
    }
    for (int v = 1; v <= s.nVar; ++v) {
      for (int t = s.beginper; t <= s.endper; ++t) {
        if (X_(t, v) == 0.0) continue;
        // For example, with mean 50 and spread 5, a reading of 60 becomes 100 + 10 * 10 / 5 = 120.
        X_(t, v) = 100.0 + (10.0 * (X_(t, v) - s.av[v])) / s.varStd[v];
      }
    }
  }

  // Forward, then backward.
  void Directions(SolveState& s, CMat1& L) {
    // Each call is told its direction and fills that direction's row of L, which Drive then
    // averages.
    for (const int fb : {FORWARD, BACKWARD}) {
      DyadRatios(X_, L, s.valid, s.cSign, fb, s.nperiods, s.nVar, s.smoothing, s.alpha,
                 s.alphaF, s.rng);
    }
  }

  void Correlate(SolveState& s, const CMat1& L) {
    isCorr(X_, L, s.corr, s.cSign, s.beginper, s.endper, s.nVar);
  }

  int Readings(int v, int first, int last) const {
    int n = 0;
    for (int t = first; t <= last; ++t) {
      if (X_(t, v) != 0.0) ++n;
    }
    return n;
  }

  void Residualize(SolveState& s, const CMat1& L) {
    zlevo::Residualize(L, X_, s.cSign, s.nVar, s.nperiods);
  }

 private:
  CMat1& X_;
};

// A second thread pays for its start and its waits only when a direction
// visits many pairs (tens of milliseconds of work).
int RecursionThreads(const ReadingIndex& X, int threads) {
  // Two threads only when at least two are allowed and one direction visits more than twenty
  // million pairs; one otherwise.
  return threads >= 2 && X.PairsPerDirection() > 20'000'000 ? 2 : 1;
}

// The loops over the readings only, bit for bit the same.
class ReadingLoops {
 public:
  // `onRecursion` (may be empty) hears the share of each iteration's
  // recursion done: the forward direction is its first half.
  ReadingLoops(ReadingIndex& X, const EstimateOptions& options)
      : X_(X), onRecursion_(options.onRecursion), threads_(RecursionThreads(X, options.threads)) {}

  // The same rescaling, in the same order of additions; fStdev's sums too.
  void PrepareFirst(SolveState& s) {
    for (int v = 1; v <= s.nVar; ++v) {
      int count = 0;
      double sum = 0.0;
      for (std::size_t slot = X_.first(v); slot < X_.end(v); ++slot) {
        const int t = X_.period(slot);
        if (t < s.beginper || t > s.endper) continue;
        ++count;
        sum += X_.value(slot);
      }
      s.varCases[v] = count;
      s.av[v] = static_cast<float>(sum / count);
      // The span takes every reading of the series, which is the window because beginper..endper
      // covers all periods.
      s.varStd[v] = fStdev(
          std::span<const double>(X_.values() + X_.first(v), X_.end(v) - X_.first(v)));
    }
    for (int v = 1; v <= s.nVar; ++v) {
      for (std::size_t slot = X_.first(v); slot < X_.end(v); ++slot) {
        const int t = X_.period(slot);
        if (t < s.beginper || t > s.endper) continue;
        X_.Set(slot, 100.0 + (10.0 * (X_.value(slot) - s.av[v])) / s.varStd[v]);
      }
    }
    // A rescaled value of exactly 0.0 would be an empty cell in the plain matrix, so the index
    // drops it to keep counting the same readings.
    X_.DropZeros();
  }

  void Directions(SolveState& s, CMat1& L) {
    // Pairs are counted over both directions, so dividing by twice one direction's pairs gives a
    // share from 0 to 1, with the forward pass ending at 0.5.
    const double all = 2.0 * static_cast<double>(X_.PairsPerDirection());
    const std::function<void(std::uint64_t)> onPairs = [&](std::uint64_t pairs) {
      onRecursion_(static_cast<double>(pairs) / all);
    };
    // The observer is passed only when onRecursion_ is set, so an empty function is never called.
    DyadRatiosBothWays(X_, L, s.valid, s.cSign, s.smoothing, s.alpha, s.alphaF, s.rng,
                       weightSums_,
                       RecursionOptions{.threads = threads_,
                                        .onPairs = onRecursion_ ? &onPairs : nullptr});
  }

  void Correlate(SolveState& s, const CMat1& L) {
    isCorr(X_, L, s.corr, s.cSign, s.beginper, s.endper);
  }

  int Readings(int v, int first, int last) const {
    int n = 0;
    for (std::size_t slot = X_.first(v); slot < X_.end(v); ++slot) {
      if (X_.period(slot) >= first && X_.period(slot) <= last) ++n;
    }
    return n;
  }

  void Residualize(SolveState& s, const CMat1& L) { zlevo::Residualize(L, X_, s.cSign); }

 private:
  ReadingIndex& X_;
  // A reference into the options, which must outlive these loops; in solve they do.
  const std::function<void(double)>& onRecursion_;
  int threads_;
  WeightSumTable weightSums_;  // its memory, from one iteration to the next
};

template <typename Loops>
std::vector<int> ReadingCounts(const SolveState& s, const Loops& loops) {
  // Entry 0 stays unused, as in the per-series tables of SolveState.
  std::vector<int> n(static_cast<std::size_t>(s.nVar) + 1, 0);
  for (int v = 1; v <= s.nVar; ++v) {
    n[static_cast<std::size_t>(v)] = loops.Readings(v, s.beginper, s.endper);
  }
  return n;
}

// Dimension 2: the first Mood kept in row 0, the readings replaced by what
// it leaves unexplained.
template <typename Loops>
void PrepareSecond(SolveState& s, Loops& loops, CMat1& L) {
  // The tolerance may have doubled during dimension 1, and lastconv at 99 keeps the first
  // comparison from doubling it again.
  s.tola = s.holdtola;
  s.lastconv = 99.0;
  s.converge = 0.0;
  s.nIter = 0;
  for (int t = 1; t <= s.nperiods; ++t) L(0, t) = L(AVERAGE, t);
  // At this point row AVERAGE still holds dimension 1's Mood, rescaled if it converged, and that
  // is what the readings are fitted against.
  loops.Residualize(s, L);
}

// A converged dimension: final loadings and the Mood on the validity-weighted
// metric of the series.
template <typename Loops>
void Finish(SolveState& s, Loops& loops, CMat1& L, int p) {
  loops.Correlate(s, L);
  for (int v = 1; v <= s.nVar; ++v) s.R[p][v] = static_cast<float>(s.corr[v]);

  double sum = 0.0, squares = 0.0;
  for (int t = 1; t <= s.nperiods; ++t) {
    sum += L(AVERAGE, t);
    squares += L(AVERAGE, t) * L(AVERAGE, t);
  }
  s.moodMean = sum / s.nperiods;
  // The population spread, dividing by nperiods. For example, a Mood of mean 0.5 and spread 2
  // under wtmean 50 and wtstd 10 maps 4.5 to 4 * 10 / 2 + 50 = 70.
  s.sdMood = std::sqrt(squares / s.nperiods - s.moodMean * s.moodMean);
  for (int t = 1; t <= s.nperiods; ++t) {
    L(AVERAGE, t) = (L(AVERAGE, t) - s.moodMean) * s.wtstd / s.sdMood + s.wtmean;
  }
  if (p < s.npass) {
    // With equal weights again, the next dimension's first recursion counts every series alike.
    for (int v = 1; v <= s.nVar; ++v) s.valid[v] = 1.0;
  }
}

// Dimension p as the result carries it.
void Record(SolveState& s, const CMat1& L, int p, Estimation& result) {
  DimensionResult& d = result.dimensions[static_cast<std::size_t>(p) - 1];
  d.mood.assign(static_cast<std::size_t>(s.nperiods) + 1, 0.0);
  for (int t = 1; t <= s.nperiods; ++t) d.mood[static_cast<std::size_t>(t)] = L(AVERAGE, t);
  // Iterations sit at outRec[1..nIter], so the copy starts past entry 0.
  d.history.assign(s.outRec.begin() + 1, s.outRec.begin() + 1 + s.nIter);
  d.converged = s.converged;
  // For p == 2 this reads expprop and tot1 left by p == 1, so dimension 1 must be recorded first.
  d.variance = AccountVariance(s, p);
  for (int v = 1; v <= s.nVar; ++v) {
    SeriesResult& r = result.series[static_cast<std::size_t>(v) - 1];
    r.cases = s.varCases[v];
    r.mean = s.av[v];
    r.stdev = s.varStd[v];
    r.loading[static_cast<std::size_t>(p) - 1] = s.R[p][v];
  }
  result.wtmean = s.wtmean;
  result.wtstd = s.wtstd;
}

template <typename Loops>
void Drive(SolveState& s, Loops& loops, CMat1& L, Estimation& result,
           const EstimateOptions& options) {
  // Both Moods are reported on the scale of the first.
  double firstMean = 0.0, firstStd = 0.0;

  for (int p = 1; p <= s.npass; ++p) {
    if (p == 1) {
      loops.PrepareFirst(s);
    } else {
      PrepareSecond(s, loops, L);
    }

    int i = 0;
    do {
      // At least one iteration always runs. A measure exactly equal to tola ends the loop, yet the
      // strict test below then marks the dimension not converged.
      if (i > 0 && s.converge <= s.tola) break;
      loops.Directions(s, L);
      for (int t = s.beginper; t <= s.endper; ++t) {
        L(AVERAGE, t) = (L(FORWARD, t) + L(BACKWARD, t)) / 2.0;
      }
      ++i;
      loops.Correlate(s, L);
      SummarizeIteration(s, ReadingCounts(s, loops));
      if (p == 2) {
        s.wtmean = firstMean;
        s.wtstd = firstStd;
      }
      s.fbCorr = fbCor(L, s.beginper, s.endper);
      // This must follow SummarizeIteration, since it compares the new measure with the previous
      // one.
      AdjustTolerance(s.converge, s.lastconv, s.tola);

      IterRecord& rec = s.outRec[static_cast<std::size_t>(i)];
      rec.iterNo = i;
      rec.convergence = static_cast<float>(s.converge);
      rec.crit = static_cast<float>(s.tola);
      rec.reliability = static_cast<float>(s.fbCorr);
      rec.alphaFwd = static_cast<float>(s.alphaF);
      rec.alphaBwd = static_cast<float>(s.alpha);
      s.nIter = i;
      if (options.onIteration) options.onIteration(p, rec);
    } while (i < kMaxIterations);

    // Taken from the last iteration's summary, before Finish rescales anything.
    if (p == 1) {
      firstMean = s.wtmean;
      firstStd = s.wtstd;
    }

    s.converged = s.converge < s.tola;
    // Unconverged, the Mood stays unrescaled and its loadings stay as they were, yet the dimension
    // is still recorded.
    if (s.converged) Finish(s, loops, L, p);
    Record(s, L, p, result);
    if (options.onDimension) options.onDimension(p, result);
  }
}

}  // namespace

// Every per-series table has nVar + 1 entries, so that series v sits at index v. Weights and
// previous correlations start at 1.
SolveState::SolveState(int series, int periods, const EstimateOptions& options)
    : nVar(series), nperiods(periods), endper(periods), npass(options.dimensions),
      smoothing(options.smoothing), rng(options.seed) {
  const auto n = static_cast<std::size_t>(nVar) + 1;
  av.assign(n, 0.0);
  varStd.assign(n, 0.0);
  varCases.assign(n, 0);
  valid.assign(n, 1.0);
  corr.assign(n, 0.0);
  oldr.assign(n, 1.0);
  cSign.assign(n, 1.0f);
  R[1].assign(n, 0.0f);
  R[2].assign(n, 0.0f);
  outRec.assign(kMaxIterations + 1, IterRecord{});
}

void SummarizeIteration(SolveState& s, const std::vector<int>& readings) {
  s.converge = 0.0;
  s.wtmean = 0.0;
  s.wtstd = 0.0;
  s.vsum = 0.0;
  s.evalue = 0.0;
  s.totalvar = 0.0;
  for (int v = 1; v <= s.nVar; ++v) {
    const int n = readings[static_cast<std::size_t>(v)];
    // For example, a series with 30 readings in 60 periods has share 0.5, and a correlation of 0.8
    // adds 0.32 to evalue.
    const double share = static_cast<double>(n) / s.nperiods;
    s.evalue += share * (s.corr[v] * s.corr[v]);
    s.totalvar += share;
    // Series with three readings or fewer never hold the iterations up.
    if (n > 3) {
      // For example, a correlation moving from 0.6 to 0.7 with 30 readings of 60 periods gives
      // 0.05.
      s.conv = std::fabs(s.corr[v] - s.oldr[v]) * n / s.nperiods;
      if (s.conv > s.converge) s.converge = s.conv;
    }
    s.oldr[v] = s.corr[v];
    s.valid[v] = s.corr[v] * s.corr[v];
    s.wtmean += s.av[v] * s.valid[v];
    s.wtstd += s.varStd[v] * s.valid[v];
    s.vsum += s.valid[v];
  }
  // When every weight is zero, wtmean and wtstd stay at 0.
  if (s.vsum > 0.0) {
    s.wtmean = s.wtmean / s.vsum;
    s.wtstd = s.wtstd / s.vsum;
  }
}

void AdjustTolerance(double converge, double& lastconv, double& tola) {
  if (converge > lastconv) tola = 2.0 * tola;
  lastconv = converge;
}

VarianceAccounting AccountVariance(SolveState& s, int p) {
  if (p == 1) {
    // For example, dimension 1 with evalue 6 of totalvar 10 gives expprop 0.6 and tot1 10. A
    // second dimension with evalue 2 of 10 then gives erel 0.2, totalvar 4, evalue 0.8 and expprop
    // 0.08.
    s.expprop = s.evalue / s.totalvar;
    s.tot1 = s.totalvar;
  } else {
    s.erel = s.evalue / s.totalvar;
    s.totalvar = (1 - s.expprop) * s.tot1;
    s.evalue = s.erel * s.totalvar;
    s.expprop = s.evalue / s.tot1;
  }
  return {s.evalue, s.tot1, s.expprop};
}

void solve(SolveState& s, CMat1& X, CMat1& L, Estimation& result, const EstimateOptions& options) {
  PlainLoops loops(X);
  Drive(s, loops, L, result, options);
}

void solve(SolveState& s, ReadingIndex& X, CMat1& L, Estimation& result,
           const EstimateOptions& options) {
  ReadingLoops loops(X, options);
  Drive(s, loops, L, result, options);
}

}  // namespace zlevo
