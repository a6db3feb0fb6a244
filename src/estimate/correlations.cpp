#include "estimate/correlations.h"

#include <cmath>
#include <cstddef>

#include "shell/run_state.h"

void isCorr(const CMat1& X, const CMat1& L, std::vector<double>& corr, std::vector<float>& cSign,
            int beginper, int endper, int nVar) {
  for (int v = 1; v <= nVar; ++v) {
    int n = 0;
    double sumX = 0.0, sumM = 0.0;
    for (int t = beginper; t <= endper; ++t) {
      if (X(t, v) == 0.0) continue;
      ++n;
      sumX += X(t, v);
      sumM += L(AVERAGE, t);
    }
    const double meanX = sumX / n;
    const double meanM = sumM / n;
    double sxx = 0.0, smm = 0.0, sxm = 0.0;
    for (int t = beginper; t <= endper; ++t) {
      if (X(t, v) == 0.0) continue;
      const double dx = X(t, v) - meanX;
      const double dm = L(AVERAGE, t) - meanM;
      sxx += dx * dx;
      smm += dm * dm;
      sxm += dx * dm;
    }
    corr[v] = sxm / std::sqrt(sxx * smm);
    cSign[v] = corr[v] < 0.0 ? -1.0f : 1.0f;
  }
}

void isCorr(const ReadingIndex& X, const CMat1& L, std::vector<double>& corr,
            std::vector<float>& cSign, int beginper, int endper) {
  const double* mood = &L(AVERAGE, 0);
  for (int v = 1; v <= X.nVar(); ++v) {
    // The readings inside the window: periods ascend within a series.
    std::size_t from = X.first(v), to = X.end(v);
    while (from < to && X.period(from) < beginper) ++from;
    while (to > from && X.period(to - 1) > endper) --to;
    int n = 0;
    double sumX = 0.0, sumM = 0.0;
    for (std::size_t s = from; s < to; ++s) {
      ++n;
      sumX += X.value(s);
      sumM += mood[X.period(s)];
    }
    const double meanX = sumX / n;
    const double meanM = sumM / n;
    double sxx = 0.0, smm = 0.0, sxm = 0.0;
    for (std::size_t s = from; s < to; ++s) {
      const double dx = X.value(s) - meanX;
      const double dm = mood[X.period(s)] - meanM;
      sxx += dx * dx;
      smm += dm * dm;
      sxm += dx * dm;
    }
    corr[v] = sxm / std::sqrt(sxx * smm);
    cSign[v] = corr[v] < 0.0 ? -1.0f : 1.0f;
  }
}

double fbCor(const CMat1& L, int beginper, int endper) {
  const int n = endper - beginper + 1;
  double sumF = 0.0, sumB = 0.0;
  for (int t = beginper; t <= endper; ++t) {
    sumF += L(FORWARD, t);
    sumB += L(BACKWARD, t);
  }
  const double meanF = sumF / n;
  const double meanB = sumB / n;
  double sff = 0.0, sbb = 0.0, sfb = 0.0;
  for (int t = beginper; t <= endper; ++t) {
    const double df = L(FORWARD, t) - meanF;
    const double db = L(BACKWARD, t) - meanB;
    sff += df * df;
    sbb += db * db;
    sfb += df * db;
  }
  return sfb / std::sqrt(sff * sbb);
}
