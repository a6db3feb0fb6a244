// The kernels that walk the readings against the plain loops over every
// cell, which stay as the oracle: same bits on random sparse and dense
// matrices, or NaN on both sides.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "estimate/correlations.h"
#include "estimate/dyad_ratios.h"
#include "estimate/fast_dyad_ratios.h"
#include "estimate/latent_rows.h"
#include "estimate/reading_index.h"
#include "estimate/residualize.h"
#include "estimate/solve.h"
#include "estimate/weight_sum_table.h"

using namespace zlevo;

namespace {

bool Same(double a, double b) {
  if (std::isnan(a) && std::isnan(b)) return true;
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

enum class Weights { kOnes, kRandom, kSomeZero, kAllZero };

struct Shape {
  const char* what;
  int nperiods, nVar;
  double density;  // chance that a cell holds a reading
  Weights weights;
  bool banded;  // each series reads only within its own stretch of periods
};

const Shape kShapes[] = {
    {"dense, first iteration", 40, 6, 0.9, Weights::kOnes, false},
    {"full", 25, 4, 1.0, Weights::kRandom, false},
    {"sparse", 120, 15, 0.08, Weights::kRandom, false},
    {"sparse, some weights 0", 90, 10, 0.15, Weights::kSomeZero, false},
    {"moderate, some weights 0", 70, 8, 0.4, Weights::kSomeZero, false},
    {"all weights 0", 30, 5, 0.5, Weights::kAllZero, false},
    {"banded, periods sharing no series", 100, 12, 0.6, Weights::kRandom, true},
    {"one series", 50, 1, 0.3, Weights::kOnes, false},
    // Long runs of a series against long lists of quotients: a period's
    // sum of quotients outlasts the next period's terms.
    {"long, few series", 400, 3, 0.7, Weights::kRandom, false},
};

struct Input {
  CMat1 X;
  std::vector<double> w;
  std::vector<float> cSign;
};

Input RandomInput(const Shape& shape, std::mt19937& gen) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Input in{CMat1(shape.nperiods + 1, shape.nVar + 1),
           std::vector<double>(static_cast<std::size_t>(shape.nVar) + 1, 1.0),
           std::vector<float>(static_cast<std::size_t>(shape.nVar) + 1, 1.0f)};
  for (int v = 1; v <= shape.nVar; ++v) {
    int first = 1, last = shape.nperiods;
    if (shape.banded) {
      first = 1 + static_cast<int>(unit(gen) * shape.nperiods);
      last = std::min(shape.nperiods, first + 3 + static_cast<int>(unit(gen) * 15));
    }
    for (int t = first; t <= last; ++t) {
      if (unit(gen) < shape.density) in.X(t, v) = 60.0 + 80.0 * unit(gen);
    }
    if (unit(gen) < 0.3) in.cSign[static_cast<std::size_t>(v)] = -1.0f;
    double& w = in.w[static_cast<std::size_t>(v)];
    switch (shape.weights) {
      case Weights::kOnes: break;
      case Weights::kRandom: w = unit(gen); break;
      case Weights::kSomeZero: w = unit(gen) < 0.4 ? 0.0 : unit(gen); break;
      case Weights::kAllZero: w = 0.0; break;
    }
  }
  return in;
}

// Rows FORWARD and BACKWARD, and the constants, from one kernel.
struct Rows {
  CMat1 L;
  double alpha = -1.0, alphaF = -1.0;
  explicit Rows(int nperiods) : L(4, nperiods + 1) {}
};

Rows Reference(const Input& in, int nperiods, int nVar, bool smoothing) {
  Rows r(nperiods);
  GlibcRand rng;
  for (const int fb : {FORWARD, BACKWARD}) {
    DyadRatios(in.X, r.L, in.w, in.cSign, fb, nperiods, nVar, smoothing, r.alpha, r.alphaF, rng);
  }
  return r;
}

// Both directions by one call, or, where the options keep no weight sums,
// by a call a direction.
Rows Fast(const Input& in, const ReadingIndex& index, bool smoothing,
          const RecursionOptions& options = {}, WeightSumTable* table = nullptr) {
  Rows r(index.nperiods());
  GlibcRand rng;
  if (options.keepWeightSums == KeepWeightSums::kNever) {
    for (const int fb : {FORWARD, BACKWARD}) {
      DyadRatios(index, r.L, in.w, in.cSign, fb, smoothing, r.alpha, r.alphaF, rng, options);
    }
  } else {
    WeightSumTable own;
    DyadRatiosBothWays(index, r.L, in.w, in.cSign, smoothing, r.alpha, r.alphaF, rng,
                       table != nullptr ? *table : own, options);
  }
  return r;
}

// Every way this processor runs: the scalar path always, the paths of four
// and of eight where it has AVX2 and AVX-512, each on one thread and on two,
// and each with the forward weight sums kept for the backward direction or
// not.
std::vector<std::pair<RecursionOptions, std::string>> Ways() {
  std::vector<std::pair<RecursionOptions, std::string>> ways;
  for (const KeepWeightSums keep : {KeepWeightSums::kNever, KeepWeightSums::kAlways}) {
    const std::string sums = keep == KeepWeightSums::kAlways ? ", weight sums kept" : "";
    for (const int threads : {1, 2}) {
      const std::string on = (threads == 1 ? ", one thread" : ", two threads") + sums;
      const auto way = [&](RecursionPath path) {
        return RecursionOptions{.path = path, .threads = threads, .keepWeightSums = keep};
      };
      ways.push_back({way(RecursionPath::kScalar), "scalar" + on});
      if (FourRecursionAvailable()) ways.push_back({way(RecursionPath::kFour), "four" + on});
      if (WideRecursionAvailable()) ways.push_back({way(RecursionPath::kWide), "wide" + on});
    }
  }
  return ways;
}

// Compares both rows; counts the cells that came out NaN or infinite.
void ExpectSameRows(const Rows& ref, const Rows& fast, int nperiods, const std::string& what,
                    int& nonFinite) {
  for (const int fb : {FORWARD, BACKWARD}) {
    for (int t = 1; t <= nperiods; ++t) {
      ASSERT_TRUE(Same(ref.L(fb, t), fast.L(fb, t)))
          << what << ", row " << fb << ", period " << t << ": " << ref.L(fb, t) << " against "
          << fast.L(fb, t);
      if (!std::isfinite(ref.L(fb, t))) ++nonFinite;
    }
  }
  EXPECT_TRUE(Same(ref.alpha, fast.alpha)) << what;
  EXPECT_TRUE(Same(ref.alphaF, fast.alphaF)) << what;
}

// The index lists exactly the cells of X other than 0.0, with their values.
void ExpectIndexHoldsMatrix(const ReadingIndex& index, const CMat1& X, const std::string& what) {
  for (int v = 1; v <= index.nVar(); ++v) {
    std::size_t slot = index.first(v);
    for (int t = 1; t <= index.nperiods(); ++t) {
      if (X(t, v) == 0.0) continue;
      ASSERT_LT(slot, index.end(v)) << what << ", series " << v << ", period " << t;
      ASSERT_EQ(index.period(slot), t) << what << ", series " << v;
      ASSERT_TRUE(Same(index.value(slot), X(t, v))) << what << ", series " << v << ", period " << t;
      ++slot;
    }
    ASSERT_EQ(slot, index.end(v)) << what << ", series " << v;
  }
}

}  // namespace

TEST(FastDyadRatios, MatchesThePlainRecursionBitForBit) {
  std::mt19937 gen(20240611);
  int nonFinite = 0;
  // One table lends its memory to every run. Before each run that keeps
  // weight sums, a full input of as many periods leaves a sum in every cell,
  // which the run must overwrite wherever its own pairs share no series.
  WeightSumTable table;
  for (const Shape& shape : kShapes) {
    const Input full = RandomInput({"full", shape.nperiods, 2, 1.0, Weights::kOnes, false}, gen);
    const ReadingIndex fullIndex(full.X, shape.nperiods, 2);
    for (int trial = 0; trial < 6; ++trial) {
      const Input in = RandomInput(shape, gen);
      const ReadingIndex index(in.X, shape.nperiods, shape.nVar);
      for (const bool smoothing : {false, true}) {
        const Rows ref = Reference(in, shape.nperiods, shape.nVar, smoothing);
        for (const auto& [options, name] : Ways()) {
          const std::string what = std::string(shape.what) + ", trial " +
                                   std::to_string(trial) + (smoothing ? ", smoothed" : "") +
                                   ", " + name;
          if (options.keepWeightSums == KeepWeightSums::kAlways) {
            Fast(full, fullIndex, false, {.keepWeightSums = KeepWeightSums::kAlways}, &table);
          }
          ExpectSameRows(ref, Fast(in, index, smoothing, options, &table), shape.nperiods, what,
                         nonFinite);
        }
      }
    }
  }
  // References whose contributors all weigh 0 did occur and spread NaN.
  EXPECT_GT(nonFinite, 0);
}

TEST(FastDyadRatios, ReadingThatTurnsZeroLeavesTheIndex) {
  std::mt19937 gen(7);
  const Shape shape{"refreshed", 30, 5, 0.7, Weights::kRandom, false};
  Input in = RandomInput(shape, gen);
  ReadingIndex index(in.X, shape.nperiods, shape.nVar);
  const std::size_t before = index.size();
  // Rewrite every reading, and let a few land on exactly 0.0.
  int zeroed = 0;
  for (int v = 1; v <= shape.nVar; ++v) {
    for (int t = 1; t <= shape.nperiods; ++t) {
      if (in.X(t, v) == 0.0) continue;
      in.X(t, v) = (t + v) % 7 == 0 ? 0.0 : in.X(t, v) * 1.5 - 3.0;
      if (in.X(t, v) == 0.0) ++zeroed;
    }
  }
  ASSERT_GT(zeroed, 0);
  for (int v = 1; v <= shape.nVar; ++v) {
    for (std::size_t slot = index.first(v); slot < index.end(v); ++slot) {
      index.Set(slot, in.X(index.period(slot), v));
    }
  }
  index.DropZeros();
  EXPECT_EQ(index.size(), before - static_cast<std::size_t>(zeroed));
  for (int t = 1; t <= shape.nperiods; ++t) {
    for (std::size_t e = index.periodFirst(t); e < index.periodEnd(t); ++e) {
      EXPECT_EQ(index.period(index.entrySlot(e)), t);
      if (e > index.periodFirst(t)) {
        EXPECT_LT(index.entrySeries(e - 1), index.entrySeries(e));
      }
    }
  }
  int nonFinite = 0;
  for (const KeepWeightSums keep : {KeepWeightSums::kNever, KeepWeightSums::kAlways}) {
    ExpectSameRows(Reference(in, shape.nperiods, shape.nVar, false),
                   Fast(in, index, false, {.keepWeightSums = keep}), shape.nperiods,
                   "after dropping zeros", nonFinite);
  }
}

TEST(FastKernels, CorrelationsAndResidualsMatchThePlainLoops) {
  // Negative and NaN cells are readings for the correlations, but only cells
  // above 0 are fitted and residualized; a narrowed window leaves readings
  // out of the correlations.
  std::mt19937 gen(99);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int trial = 0; trial < 8; ++trial) {
    const int nperiods = 20 + trial * 7, nVar = 3 + trial;
    Input in = RandomInput({"", nperiods, nVar, 0.35, Weights::kRandom, false}, gen);
    in.X(2, 1) = -5.0;
    in.X(3, 2) = std::numeric_limits<double>::quiet_NaN();
    CMat1 L(4, nperiods + 1);
    for (int t = 1; t <= nperiods; ++t) L(AVERAGE, t) = 90.0 + 20.0 * unit(gen);
    const int begin = trial % 2 == 0 ? 1 : 3;
    const int end = trial % 3 == 0 ? nperiods : nperiods - 4;

    ReadingIndex index(in.X, nperiods, nVar);
    const auto size = static_cast<std::size_t>(nVar) + 1;
    std::vector<double> corrRef(size, 0.0), corrFast(size, 0.0);
    std::vector<float> signRef(size, 0.0f), signFast(size, 0.0f);
    isCorr(in.X, L, corrRef, signRef, begin, end, nVar);
    isCorr(index, L, corrFast, signFast, begin, end);
    for (int v = 1; v <= nVar; ++v) {
      EXPECT_TRUE(Same(corrRef[v], corrFast[v])) << "trial " << trial << ", series " << v;
      EXPECT_EQ(signRef[v], signFast[v]);
    }

    const RegressResult lineRef = Residualize(L, in.X, signRef, nVar, nperiods);
    const RegressResult lineFast = Residualize(L, index, signFast);
    EXPECT_TRUE(Same(lineRef.alpha, lineFast.alpha));
    EXPECT_TRUE(Same(lineRef.beta, lineFast.beta));
    ExpectIndexHoldsMatrix(index, in.X, "trial " + std::to_string(trial));
  }
}

namespace {

// A result laid out for solve: the series and the dimensions.
Estimation Laid(int nVar, int npass) {
  Estimation r;
  r.series.resize(static_cast<std::size_t>(nVar));
  r.dimensions.resize(static_cast<std::size_t>(npass));
  return r;
}

// A latent trend read by series that run with or against it, with gaps.
CMat1 TrendMatrix(int nperiods, int nVar, std::mt19937& gen) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> trend(static_cast<std::size_t>(nperiods) + 1, 0.0);
  for (int t = 1; t <= nperiods; ++t) {
    trend[static_cast<std::size_t>(t)] = 10.0 * std::sin(t / 9.0) + 0.1 * t;
  }
  CMat1 X(nperiods + 1, nVar + 1);
  for (int v = 1; v <= nVar; ++v) {
    const double direction = v % 4 == 0 ? -1.0 : 1.0;
    const double rate = 0.15 + 0.5 * unit(gen);
    const double level = 30.0 + 40.0 * unit(gen);
    int readings = 0;
    for (int t = 1; t <= nperiods; ++t) {
      if (unit(gen) >= rate) continue;
      X(t, v) = level + direction * trend[static_cast<std::size_t>(t)] + 4.0 * unit(gen);
      ++readings;
    }
    if (readings < 2) X(1, v) = level, X(nperiods, v) = level + 1.0;
  }
  return X;
}

}  // namespace

TEST(FastKernels, WholeSolveGivesTheSameEstimates) {
  std::mt19937 gen(4242);
  // Many periods and few series; and few periods and many series, where an
  // estimation keeps the forward weight sums for the backward direction.
  for (const auto& [nperiods, nVar, keeps] : {std::tuple{90, 14, false}, {24, 150, true}}) {
    for (const bool smoothing : {false, true}) {
      SCOPED_TRACE(std::to_string(nperiods) + " periods, " +
                   (smoothing ? "smoothed" : "unsmoothed"));
      CMat1 X = TrendMatrix(nperiods, nVar, gen);
      ReadingIndex index(X, nperiods, nVar);
      ASSERT_EQ(WeightSumTable::Pays(index), keeps);
      EstimateOptions options;
      options.dimensions = 2;
      options.smoothing = smoothing;
      SolveState a(nVar, nperiods, options), b(nVar, nperiods, options);
      CMat1 La(4, nperiods + 1), Lb(4, nperiods + 1);
      Estimation ra = Laid(nVar, 2), rb = Laid(nVar, 2);
      solve(a, X, La, ra, options);
      solve(b, index, Lb, rb, options);

      ASSERT_EQ(a.nIter, b.nIter);
      EXPECT_GT(a.nIter, 1);
      EXPECT_EQ(a.converged, b.converged);
      for (int row = 0; row <= AVERAGE; ++row) {
        for (int t = 1; t <= nperiods; ++t) ASSERT_TRUE(Same(La(row, t), Lb(row, t)));
      }
      for (int v = 1; v <= nVar; ++v) {
        EXPECT_TRUE(Same(a.corr[v], b.corr[v]));
        EXPECT_TRUE(Same(a.valid[v], b.valid[v]));
        EXPECT_EQ(a.cSign[v], b.cSign[v]);
        EXPECT_TRUE(Same(a.R[1][v], b.R[1][v]));
        EXPECT_TRUE(Same(a.R[2][v], b.R[2][v]));
        EXPECT_TRUE(Same(a.av[v], b.av[v]));
        EXPECT_TRUE(Same(a.varStd[v], b.varStd[v]));
        EXPECT_EQ(a.varCases[v], b.varCases[v]);
      }
      // The residuals of the second dimension.
      ExpectIndexHoldsMatrix(index, X, "residuals");
      for (int i = 1; i <= a.nIter; ++i) {
        EXPECT_TRUE(Same(a.outRec[i].convergence, b.outRec[i].convergence)) << "iteration " << i;
        EXPECT_EQ(a.outRec[i].crit, b.outRec[i].crit);
        EXPECT_TRUE(Same(a.outRec[i].reliability, b.outRec[i].reliability));
        EXPECT_EQ(a.outRec[i].alphaFwd, b.outRec[i].alphaFwd);
        EXPECT_EQ(a.outRec[i].alphaBwd, b.outRec[i].alphaBwd);
      }
      for (const auto& [x, y] : {std::pair{a.wtmean, b.wtmean}, {a.wtstd, b.wtstd},
                                 {a.evalue, b.evalue}, {a.totalvar, b.totalvar},
                                 {a.converge, b.converge}, {a.fbCorr, b.fbCorr},
                                 {a.moodMean, b.moodMean}, {a.sdMood, b.sdMood},
                                 {a.expprop, b.expprop}, {a.tot1, b.tot1}}) {
        EXPECT_TRUE(Same(x, y));
      }
    }
  }
}
