#include "estimate/dyad_ratios.h"

#include "estimate/e_smooth.h"
#include "estimate/latent_rows.h"

namespace zlevo {

namespace {

// The estimate of period t from the reference periods j in first..last:
// the mean over the references that share a series with t of the weighted
// mean ratio times the reference estimate. Returns false when no reference
// shares a series.
bool EstimatePeriod(const CMat1& X, CMat1& L, const std::vector<double>& w,
                    const std::vector<float>& cSign, int fb, int nVar, int t, int first,
                    int last) {
  L(fb, t) = 0.0;
  int m = 0;
  for (int j = first; j <= last; ++j) {
    double sum = 0.0;
    float wsum = 0.0f;
    bool shared = false;
    for (int v = 1; v <= nVar; ++v) {
      if (X(t, v) == 0.0 || X(j, v) == 0.0) continue;
      double ratio = X(t, v) / X(j, v);
      if (cSign[v] < 0.0f) ratio = 1.0 / ratio;
      sum += (w[v] * ratio) * L(fb, j);
      wsum = static_cast<float>(wsum + w[v]);
      shared = true;
    }
    if (shared) {
      ++m;
      L(fb, t) = L(fb, t) + sum / wsum;
    }
  }
  if (m == 0) return false;
  L(fb, t) = L(fb, t) / m;
  return true;
}

}  // namespace

void DyadRatios(const CMat1& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, int nperiods, int nVar, bool smoothing,
                double& alpha, double& alphaF, GlibcRand& rng) {
  if (fb == FORWARD) {
    L(fb, 1) = 100.0;
    int carry = 1;
    for (int t = 2; t <= nperiods; ++t) {
      if (!EstimatePeriod(X, L, w, cSign, fb, nVar, t, 1, t - 1)) L(fb, t) = L(fb, carry);
      carry = t;
    }
  } else {
    L(fb, nperiods) = L(FORWARD, nperiods);
    int carry = nperiods;
    for (int t = nperiods - 1; t >= 1; --t) {
      if (!EstimatePeriod(X, L, w, cSign, fb, nVar, t, t + 1, nperiods)) {
        L(fb, t) = L(fb, carry);
      }
      carry = t;
    }
  }

  SmoothDirection(L, fb, nperiods, smoothing, alpha, alphaF, rng);
}

void SmoothDirection(CMat1& L, int fb, int nperiods, bool smoothing, double& alpha,
                     double& alphaF, GlibcRand& rng) {
  if (!smoothing) {
    alpha = 1.0;
    alphaF = 1.0;
    return;
  }
  const double c = eSmooth(L, fb, nperiods, rng);
  alpha = c;
  if (fb == FORWARD) alphaF = c;
  // Smoothing runs forward in time in both directions; the smoothed value of
  // period k depends only on the raw value of k and the smoothed k - 1, so
  // the row can be rewritten in place.
  double s = L(fb, 1);
  for (int k = 2; k <= nperiods; ++k) {
    s = c * L(fb, k) + (1.0 - c) * s;
    L(fb, k) = s;
  }
}

}  // namespace zlevo
