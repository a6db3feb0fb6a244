#include <cmath>

#include "zlevo/bootstrap.h"

namespace zlevo {

namespace {

struct Moments {
  double mean = 0.0;
  double sd = 0.0;  // divisor n: only ratios of two of them are used
};

// Over periods 1 .. size - 1.
Moments MomentsOf(std::span<const double> x) {
  const std::size_t n = x.size() - 1;
  Moments m;
  for (std::size_t t = 1; t <= n; ++t) m.mean += x[t];
  m.mean /= static_cast<double>(n);
  double squares = 0.0;
  for (std::size_t t = 1; t <= n; ++t) squares += (x[t] - m.mean) * (x[t] - m.mean);
  m.sd = std::sqrt(squares / static_cast<double>(n));
  return m;
}

}  // namespace

std::vector<double> AlignMood(std::span<const double> replicate, std::span<const double> full) {
  std::vector<double> aligned(replicate.size(), 0.0);
  if (replicate.size() < 2 || full.size() != replicate.size()) return aligned;
  const Moments r = MomentsOf(replicate);
  const Moments f = MomentsOf(full);
  // Flipping about the mean keeps the mean and the spread; only the sign of
  // the covariance decides.
  double covariance = 0.0;
  for (std::size_t t = 1; t < replicate.size(); ++t) {
    covariance += (replicate[t] - r.mean) * (full[t] - f.mean);
  }
  const double stretch = (covariance < 0.0 ? -1.0 : 1.0) * f.sd / r.sd;
  for (std::size_t t = 1; t < replicate.size(); ++t) {
    aligned[t] = f.mean + (replicate[t] - r.mean) * stretch;
  }
  return aligned;
}

}  // namespace zlevo
