#include "bootstrap/binomial.h"

#include <cmath>

namespace zlevo {

namespace {

// Inversion for n * p < 10: the probabilities of 0, 1, 2, ... are taken
// off a uniform number until it falls inside one. Far in the tail, where
// rounding could leave the number outside every probability, it starts
// again with a new one.
std::int64_t Inversion(std::int64_t n, double p, Xoshiro256& rng) {
  const double q = 1.0 - p;
  const double r = p / q;
  const double g = r * static_cast<double>(n + 1);
  const double p0 = std::exp(static_cast<double>(n) * std::log1p(-p));
  for (;;) {
    double u = rng.Unit();
    double f = p0;
    for (std::int64_t k = 0; k <= 110; ++k) {
      if (u < f) return k;
      u -= f;
      f *= g / static_cast<double>(k + 1) - r;
    }
  }
}

// log(k!) - [(k + 1/2) log(k + 1) - (k + 1) + log(2 pi) / 2]: the error of
// Stirling's formula for k!, from the table for small k.
double StirlingCorrection(std::int64_t k) {
  static constexpr double kSmall[10] = {
      0.08106146679532733,  0.04134069595540946,  0.027677925684997717, 0.02079067210376584,
      0.01664469118982126,  0.013876128823072875, 0.011896709945893313, 0.010411265261973668,
      0.00925546218270945,  0.008330563433359472};
  if (k < 10) return kSmall[k];
  const double k1 = static_cast<double>(k + 1);
  const double k2 = k1 * k1;
  return (1.0 / 12.0 - (1.0 / 360.0 - 1.0 / 1260.0 / k2) / k2) / k1;
}

// BTRD for n * p >= 10 and p <= 1/2.
std::int64_t Btrd(std::int64_t n, double p, Xoshiro256& rng) {
  const double nd = static_cast<double>(n);
  const double q = 1.0 - p;
  const double spq = std::sqrt(nd * p * q);
  const double npq = nd * p * q;
  const double b = 1.15 + 2.53 * spq;
  const double a = -0.0873 + 0.0248 * b + 0.01 * p;
  const double c = nd * p + 0.5;
  const double vr = 0.92 - 4.2 / b;
  const double urvr = 0.86 * vr;
  const double alpha = (2.83 + 5.1 / b) * spq;
  const double r = p / q;
  const double nr = (nd + 1.0) * r;
  const auto m = static_cast<std::int64_t>(std::floor((nd + 1.0) * p));
  for (;;) {
    double v = rng.Unit();
    double u = 0.0;
    if (v <= urvr) {
      // Inside the box under the hat: accepted at once.
      u = v / vr - 0.43;
      return static_cast<std::int64_t>(std::floor((2.0 * a / (0.5 - std::fabs(u)) + b) * u + c));
    }
    if (v >= vr) {
      u = rng.Unit() - 0.5;
    } else {
      u = v / vr - 0.93;
      u = (u < 0.0 ? -0.5 : 0.5) - u;
      v = rng.Unit() * vr;
    }
    const double us = 0.5 - std::fabs(u);
    if (!(us > 0.0)) continue;
    const double kd = std::floor((2.0 * a / us + b) * u + c);
    if (kd < 0.0 || kd > nd) continue;
    const auto k = static_cast<std::int64_t>(kd);
    v = v * alpha / (a / (us * us) + b);
    const std::int64_t km = k > m ? k - m : m - k;
    if (km <= 15) {
      // f(k) / f(m) by the ratio of neighbouring probabilities.
      double f = 1.0;
      if (m < k) {
        for (std::int64_t i = m + 1; i <= k; ++i) f *= nr / static_cast<double>(i) - r;
      } else {
        for (std::int64_t i = k + 1; i <= m; ++i) v *= nr / static_cast<double>(i) - r;
      }
      if (v <= f) return k;
      continue;
    }
    // Squeezes around the logarithm of f(k) / f(m), then the exact test.
    v = std::log(v);
    const double kmd = static_cast<double>(km);
    const double rho = (kmd / npq) * (((kmd / 3.0 + 0.625) * kmd + 1.0 / 6.0) / npq + 0.5);
    const double t = -kmd * kmd / (2.0 * npq);
    if (v < t - rho) return k;
    if (v > t + rho) continue;
    const double nm = nd - static_cast<double>(m) + 1.0;
    const double h = (static_cast<double>(m) + 0.5) * std::log((static_cast<double>(m) + 1.0) / (r * nm)) +
                     StirlingCorrection(m) + StirlingCorrection(n - m);
    const double nk = nd - kd + 1.0;
    if (v <= h + (nd + 1.0) * std::log(nm / nk) + (kd + 0.5) * std::log(nk * r / (kd + 1.0)) -
                 StirlingCorrection(k) - StirlingCorrection(n - k)) {
      return k;
    }
  }
}

}  // namespace

std::int64_t DrawBinomial(std::int64_t n, double p, Xoshiro256& rng) {
  if (n <= 0 || !(p > 0.0)) return 0;
  if (p >= 1.0) return n;
  // The rarer outcome is counted, and the count turned round after.
  const bool turned = p > 0.5;
  const double pr = turned ? 1.0 - p : p;
  const std::int64_t k = static_cast<double>(n) * pr < 10.0 ? Inversion(n, pr, rng) : Btrd(n, pr, rng);
  return turned ? n - k : k;
}

}  // namespace zlevo
