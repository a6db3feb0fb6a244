// Each estimation draws from a generator of its own: the same table and
// options give the same bits again, in one process and on threads running
// at once. (Under ThreadSanitizer too: tools/test-sanitizers.sh.)
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>

#include "zlevo/estimate.h"

using namespace zlevo;

namespace {

// Sixty years read by twenty series of a wavy trend, each in a third of the
// years, a quarter of them against it.
PeriodTable WavyTable() {
  std::mt19937 gen(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  PeriodTable t;
  t.nperiods = 60;
  for (int v = 0; v < 20; ++v) {
    t.labels.push_back("s" + std::to_string(v));
    const double direction = v % 4 == 3 ? -1.0 : 1.0;
    for (int p = 1; p <= t.nperiods; ++p) {
      if (unit(gen) > 0.33 && p != 1 && p != t.nperiods) continue;
      t.period.push_back(p);
      t.value.push_back(50.0 + direction * 8.0 * std::sin(p / 7.0) + 3.0 * unit(gen));
    }
    t.first.push_back(t.period.size());
  }
  return t;
}

Estimation EstimateWavy(unsigned int seed) {
  EstimateOptions options;
  options.dimensions = 2;
  options.smoothing = true;
  options.seed = seed;
  Expected<Estimation> e = Estimate(WavyTable(), options);
  EXPECT_TRUE(e.ok());
  return e.ok() ? std::move(e).value() : Estimation{};
}

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }
std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Every number of the two results, bit for bit.
bool SameBits(const Estimation& a, const Estimation& b) {
  if (Bits(a.wtmean) != Bits(b.wtmean) || Bits(a.wtstd) != Bits(b.wtstd)) return false;
  if (a.series.size() != b.series.size() || a.dimensions.size() != b.dimensions.size()) return false;
  for (std::size_t v = 0; v < a.series.size(); ++v) {
    const SeriesResult &x = a.series[v], &y = b.series[v];
    if (x.cases != y.cases || Bits(x.mean) != Bits(y.mean) || Bits(x.stdev) != Bits(y.stdev) ||
        Bits(x.loading[0]) != Bits(y.loading[0]) || Bits(x.loading[1]) != Bits(y.loading[1])) {
      return false;
    }
  }
  for (std::size_t p = 0; p < a.dimensions.size(); ++p) {
    const DimensionResult &x = a.dimensions[p], &y = b.dimensions[p];
    if (x.converged != y.converged || x.mood.size() != y.mood.size() ||
        x.history.size() != y.history.size() ||
        Bits(x.variance.eigenvalue) != Bits(y.variance.eigenvalue) ||
        Bits(x.variance.explained) != Bits(y.variance.explained)) {
      return false;
    }
    for (std::size_t t = 0; t < x.mood.size(); ++t) {
      if (Bits(x.mood[t]) != Bits(y.mood[t])) return false;
    }
    for (std::size_t i = 0; i < x.history.size(); ++i) {
      const IterRecord &r = x.history[i], &s = y.history[i];
      if (Bits(r.convergence) != Bits(s.convergence) || Bits(r.crit) != Bits(s.crit) ||
          Bits(r.reliability) != Bits(s.reliability) || Bits(r.alphaFwd) != Bits(s.alphaFwd) ||
          Bits(r.alphaBwd) != Bits(s.alphaBwd)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

TEST(Reproducible, TheSameEstimationTwiceGivesTheSameBitsAndTheSeedMatters) {
  const Estimation first = EstimateWavy(1);
  const Estimation again = EstimateWavy(1);
  EXPECT_TRUE(SameBits(first, again));
  // The smoothing search did draw: another seed moves the result.
  EXPECT_FALSE(SameBits(first, EstimateWavy(2)));
  // Seed 0 starts the generator as seed 1 does.
  EXPECT_TRUE(SameBits(first, EstimateWavy(0)));
}

TEST(Reproducible, TwoThreadsAtOnceGiveTheBitsOfOneAfterTheOther) {
  const Estimation one = EstimateWavy(1);
  const Estimation other = EstimateWavy(7);
  Estimation a, b;
  std::thread ta([&a] { a = EstimateWavy(1); });
  std::thread tb([&b] { b = EstimateWavy(7); });
  ta.join();
  tb.join();
  EXPECT_TRUE(SameBits(a, one));
  EXPECT_TRUE(SameBits(b, other));
}
