/*
 * Measures how each series tracks the Mood and how closely the forward and backward rows agree.
 * Every correlation comes from Pearson, which runs the given loop and takes one pair from each add
 * call. The two isCorr overloads differ only in how they find readings: by scanning dense cells,
 * or by trimming a series' index range to the window.
 */
#include "estimate/correlations.h"

#include <cstddef>

#include "estimate/latent_rows.h"
#include "estimate/pearson.h"

namespace zlevo {

namespace {

// NaN compares false with 0, so a correlation Pearson cannot compute counts as +1.
void SetDirection(double r, float& sign) { sign = r < 0.0 ? -1.0f : 1.0f; }

}  // namespace

void isCorr(const CMat1& X, const CMat1& L, std::vector<double>& corr, std::vector<float>& cSign,
            int beginper, int endper, int nVar) {
  for (int v = 1; v <= nVar; ++v) {
    corr[v] = Pearson([&](auto add) {
      for (int t = beginper; t <= endper; ++t) {
        // A zero cell stands for no reading, so that period adds no pair.
        if (X(t, v) != 0.0) add(X(t, v), L(AVERAGE, t));
      }
    });
    SetDirection(corr[v], cSign[v]);
  }
}

void isCorr(const ReadingIndex& X, const CMat1& L, std::vector<double>& corr,
            std::vector<float>& cSign, int beginper, int endper) {
  // Because CMat1 is row-major, mood[period] reads row AVERAGE directly.
  const double* mood = &L(AVERAGE, 0);
  for (int v = 1; v <= X.nVar(); ++v) {
    // The readings inside the window: periods ascend within a series.
    std::size_t from = X.first(v), to = X.end(v);
    while (from < to && X.period(from) < beginper) ++from;
    while (to > from && X.period(to - 1) > endper) --to;
    corr[v] = Pearson([&](auto add) {
      for (std::size_t s = from; s < to; ++s) add(X.value(s), mood[X.period(s)]);
    });
    SetDirection(corr[v], cSign[v]);
  }
}

double fbCor(const CMat1& L, int beginper, int endper) {
  return Pearson([&](auto add) {
    for (int t = beginper; t <= endper; ++t) add(L(FORWARD, t), L(BACKWARD, t));
  });
}

}  // namespace zlevo
