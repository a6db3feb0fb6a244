// The binomial draws against the binomial distribution itself: counts of a
// large sample compared with the exact probabilities (from the log-gamma
// function) by a chi-square test, on each path of the sampler.
#include "bootstrap/binomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

using namespace zlevo;

namespace {

double LogPmf(std::int64_t n, double p, std::int64_t k) {
  const double nd = static_cast<double>(n), kd = static_cast<double>(k);
  return std::lgamma(nd + 1.0) - std::lgamma(kd + 1.0) - std::lgamma(nd - kd + 1.0) +
         kd * std::log(p) + (nd - kd) * std::log1p(-p);
}

// The chi-square statistic of the counts and its degrees of freedom. Every
// count whose expectation reaches 5 is a cell; the tails beyond them pool
// into two more cells.
struct ChiSquare {
  double statistic = 0.0;
  int cells = 0;
};

ChiSquare Compare(const std::map<std::int64_t, long>& counts, std::int64_t n, double p, long draws) {
  const double mean = static_cast<double>(n) * p;
  const double sd = std::sqrt(mean * (1.0 - p));
  // Beyond 12 standard deviations lies a vanishing share.
  const auto from = std::max<std::int64_t>(0, static_cast<std::int64_t>(mean - 12 * sd - 2));
  const auto to = std::min<std::int64_t>(n, static_cast<std::int64_t>(mean + 12 * sd + 2));
  std::map<std::int64_t, double> expected;
  std::int64_t lo = to + 1, hi = from - 1;  // the cells of their own
  for (std::int64_t k = from; k <= to; ++k) {
    expected[k] = static_cast<double>(draws) * std::exp(LogPmf(n, p, k));
    if (expected[k] >= 5.0) lo = std::min(lo, k), hi = std::max(hi, k);
  }
  double lowExpected = 0.0, highExpected = 0.0, lowSeen = 0.0, highSeen = 0.0;
  for (const auto& [k, e] : expected) {
    if (k < lo) lowExpected += e;
    if (k > hi) highExpected += e;
  }
  ChiSquare chi;
  std::map<std::int64_t, double> seen;
  for (const auto& [k, c] : counts) {
    if (k < lo) {
      lowSeen += static_cast<double>(c);
    } else if (k > hi) {
      highSeen += static_cast<double>(c);
    } else {
      seen[k] = static_cast<double>(c);
    }
  }
  for (std::int64_t k = lo; k <= hi; ++k) {
    const double d = seen[k] - expected[k];
    chi.statistic += d * d / expected[k];
    ++chi.cells;
  }
  for (const auto& [e, s] : {std::pair{lowExpected, lowSeen}, std::pair{highExpected, highSeen}}) {
    if (e >= 1.0) {
      chi.statistic += (s - e) * (s - e) / e;
      ++chi.cells;
    } else {
      EXPECT_LT(s, 8.0) << "a tail holds far more than it should";
    }
  }
  return chi;
}

// The 0.999 quantile of chi-square with df degrees of freedom
// (Wilson-Hilferty).
double Critical(int df) {
  const double a = 2.0 / (9.0 * df);
  return df * std::pow(1.0 - a + 3.09 * std::sqrt(a), 3.0);
}

}  // namespace

TEST(Binomial, DrawsFollowTheBinomialDistributionOnEveryPath) {
  struct Case {
    const char* path;
    std::int64_t n;
    double p;
  };
  const Case cases[] = {
      {"inversion", 20, 0.3},
      {"inversion, the rarer outcome counted", 15, 0.9},
      {"inversion, tiny p", 1000, 0.002},
      {"rejection just past its threshold", 40, 0.26},
      {"rejection, a survey of 1000 at 50%", 1000, 0.5},
      {"rejection, the rarer outcome counted", 1000, 0.985},
      {"rejection, far from the mode", 100000, 0.3},
      {"rejection, ten million cases", 10000000, 0.42},
  };
  const long draws = 200000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Xoshiro256 rng(12345);
    std::map<std::int64_t, long> counts;
    for (long i = 0; i < draws; ++i) {
      const std::int64_t k = DrawBinomial(c.n, c.p, rng);
      ASSERT_GE(k, 0);
      ASSERT_LE(k, c.n);
      ++counts[k];
    }
    const ChiSquare chi = Compare(counts, c.n, c.p, draws);
    ASSERT_GE(chi.cells, 3);
    EXPECT_LT(chi.statistic, Critical(chi.cells - 1)) << chi.cells << " cells";
  }
}

TEST(Binomial, CertainOutcomesAndNoTrials) {
  Xoshiro256 rng(1);
  EXPECT_EQ(DrawBinomial(500, 0.0, rng), 0);
  EXPECT_EQ(DrawBinomial(500, 1.0, rng), 500);
  EXPECT_EQ(DrawBinomial(0, 0.5, rng), 0);
  EXPECT_EQ(DrawBinomial(-3, 0.5, rng), 0);
}
