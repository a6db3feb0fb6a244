#include "estimate/solve.h"

#include <cmath>
#include <cstddef>

#include "estimate/correlations.h"
#include "estimate/dyad_ratios.h"
#include "estimate/fast_dyad_ratios.h"
#include "estimate/numeric.h"
#include "estimate/residualize.h"
#include "report/report.h"

namespace {

void SizeTables(RunState& s) {
  const auto n = static_cast<std::size_t>(s.nVar) + 1;
  s.av.assign(n, 0.0);
  s.varStd.assign(n, 0.0);
  s.varCases.assign(n, 0);
  s.valid.assign(n, 0.0);
  s.corr.assign(n, 0.0);
  s.oldr.assign(n, 0.0);
  s.cSign.assign(n, 0.0f);
  s.R[1].assign(n, 0.0f);
  s.R[2].assign(n, 0.0f);
  s.outRec.assign(kMaxIterations + 1, IterRecord{});
}

int Readings(const CMat1& X, int v, int first, int last) {
  int n = 0;
  for (int t = first; t <= last; ++t) {
    if (X(t, v) != 0.0) ++n;
  }
  return n;
}

// Series v's readings in first..last, from the index.
int Readings(const ReadingIndex& X, int v, int first, int last) {
  int n = 0;
  for (std::size_t slot = X.first(v); slot < X.end(v); ++slot) {
    if (X.period(slot) >= first && X.period(slot) <= last) ++n;
  }
  return n;
}

// Dimension 1: every series on the scale 100 plus 10 standard scores.
void PrepareFirst(RunState& s, CMat1& X) {
  for (int v = 1; v <= s.nVar; ++v) {
    int count = 0;
    double sum = 0.0;
    for (int t = s.beginper; t <= s.endper; ++t) {
      if (X(t, v) == 0.0) continue;
      ++count;
      sum += X(t, v);
    }
    s.varCases[v] = count;
    s.av[v] = static_cast<float>(sum / count);
    s.varStd[v] = fStdev(X, v, s.nperiods);
  }
  for (int v = 1; v <= s.nVar; ++v) {
    for (int t = s.beginper; t <= s.endper; ++t) {
      if (X(t, v) == 0.0) continue;
      X(t, v) = 100.0 + (10.0 * (X(t, v) - s.av[v])) / s.varStd[v];
    }
    s.valid[v] = 1.0;
    s.cSign[v] = 1.0f;
    s.oldr[v] = 1.0;
  }
}

// The same from the index, in the same order of additions; fStdev's sums
// too. The index is brought up to date with the rescaled readings.
void PrepareFirst(RunState& s, CMat1& X, ReadingIndex& index) {
  for (int v = 1; v <= s.nVar; ++v) {
    int count = 0, all = 0;
    double sum = 0.0, sumAll = 0.0;
    for (std::size_t slot = index.first(v); slot < index.end(v); ++slot) {
      const int t = index.period(slot);
      if (t >= 1 && t <= s.nperiods) {
        ++all;
        sumAll += index.value(slot);
      }
      if (t < s.beginper || t > s.endper) continue;
      ++count;
      sum += index.value(slot);
    }
    s.varCases[v] = count;
    s.av[v] = static_cast<float>(sum / count);
    const double mean = sumAll / all;
    double squares = 0.0;
    for (std::size_t slot = index.first(v); slot < index.end(v); ++slot) {
      const int t = index.period(slot);
      if (t < 1 || t > s.nperiods) continue;
      const double d = index.value(slot) - mean;
      squares += d * d;
    }
    s.varStd[v] = std::sqrt(squares / all);
  }
  for (int v = 1; v <= s.nVar; ++v) {
    for (std::size_t slot = index.first(v); slot < index.end(v); ++slot) {
      const int t = index.period(slot);
      if (t < s.beginper || t > s.endper) continue;
      X(t, v) = 100.0 + (10.0 * (index.value(slot) - s.av[v])) / s.varStd[v];
    }
    s.valid[v] = 1.0;
    s.cSign[v] = 1.0f;
    s.oldr[v] = 1.0;
  }
  index.Refresh(X);
}

// Dimension 2: the first Mood kept in row 0, the readings replaced by what
// it leaves unexplained.
void PrepareSecond(RunState& s, CMat1& X, CMat1& L, ReadingIndex* index) {
  s.tola = s.holdtola;
  s.lastconv = 99.0;
  s.converge = 0.0;
  s.nIter = 0;
  for (int t = 1; t <= s.nperiods; ++t) L(0, t) = L(AVERAGE, t);
  const RegressResult line = index != nullptr ? Residualize(L, X, *index, s.cSign)
                                              : Residualize(L, X, s.cSign, s.nVar, s.nperiods);
  s.sngAlpha = line.alpha;
  s.sngBeta = line.beta;
}

// A converged dimension: final loadings and the Mood on the validity-weighted
// metric of the series.
void Finish(RunState& s, const CMat1& X, const ReadingIndex* index, CMat1& L, int p) {
  if (index != nullptr) {
    isCorr(*index, L, s.corr, s.cSign, s.beginper, s.endper);
  } else {
    isCorr(X, L, s.corr, s.cSign, s.beginper, s.endper, s.nVar);
  }
  for (int v = 1; v <= s.nVar; ++v) s.R[p][v] = static_cast<float>(s.corr[v]);

  double sum = 0.0, squares = 0.0;
  for (int t = 1; t <= s.nperiods; ++t) {
    sum += L(AVERAGE, t);
    squares += L(AVERAGE, t) * L(AVERAGE, t);
  }
  s.moodMean = sum / s.nperiods;
  s.sdMood = std::sqrt(squares / s.nperiods - s.moodMean * s.moodMean);
  for (int t = 1; t <= s.nperiods; ++t) {
    L(AVERAGE, t) = (L(AVERAGE, t) - s.moodMean) * s.wtstd / s.sdMood + s.wtmean;
  }
  if (p < s.npass) {
    for (int v = 1; v <= s.nVar; ++v) s.valid[v] = 1.0;
  }
}

// SummarizeIteration with the readings of series v in the window given by
// readings(v).
template <typename Count>
void Summarize(RunState& s, Count readings) {
  s.converge = 0.0;
  s.wtmean = 0.0;
  s.wtstd = 0.0;
  s.vsum = 0.0;
  s.evalue = 0.0;
  s.totalvar = 0.0;
  for (int v = 1; v <= s.nVar; ++v) {
    const int n = readings(v);
    const double share = static_cast<double>(n) / s.nperiods;
    s.evalue += share * (s.corr[v] * s.corr[v]);
    s.totalvar += share;
    // Series with three readings or fewer never hold the iterations up.
    if (n > 3) {
      s.conv = std::fabs(s.corr[v] - s.oldr[v]) * n / s.nperiods;
      if (s.conv > s.converge) s.converge = s.conv;
    }
    s.oldr[v] = s.corr[v];
    s.valid[v] = s.corr[v] * s.corr[v];
    s.wtmean += s.av[v] * s.valid[v];
    s.wtstd += s.varStd[v] * s.valid[v];
    s.vsum += s.valid[v];
  }
  if (s.vsum > 0.0) {
    s.wtmean = s.wtmean / s.vsum;
    s.wtstd = s.wtstd / s.vsum;
  }
}

}  // namespace

void SummarizeIteration(RunState& s, const CMat1& X) {
  Summarize(s, [&](int v) { return Readings(X, v, s.beginper, s.endper); });
}

void SummarizeIteration(RunState& s, const ReadingIndex& X) {
  Summarize(s, [&](int v) { return Readings(X, v, s.beginper, s.endper); });
}

void AdjustTolerance(double converge, double& lastconv, double& tola) {
  if (converge > lastconv) tola = 2.0 * tola;
  lastconv = converge;
}

void solve(RunState& s, CMat1& X, CMat1& L, std::ostream& out) {
  solve(s, X, L, out, Kernels::kFast);
}

void solve(RunState& s, CMat1& X, CMat1& L, std::ostream& out, Kernels kernels) {
  SizeTables(s);
  // The fast kernels walk the readings through an index of the period
  // matrix, kept up to date wherever the matrix changes.
  ReadingIndex readings;
  ReadingIndex* index = nullptr;
  if (kernels == Kernels::kFast) {
    readings = ReadingIndex(X, s.nperiods, s.nVar);
    index = &readings;
  }
  // Both Moods are reported on the scale of the first.
  double firstMean = 0.0, firstStd = 0.0;

  for (int p = 1; p <= s.npass; ++p) {
    if (p == 1) {
      if (index != nullptr) {
        PrepareFirst(s, X, *index);
      } else {
        PrepareFirst(s, X);
      }
      WriteHeader(s, out);
    } else {
      PrepareSecond(s, X, L, index);
    }

    int i = 0;
    do {
      if (i > 0 && s.converge <= s.tola) break;
      for (const int direction : {FORWARD, BACKWARD}) {
        s.fb = direction;
        if (index != nullptr) {
          DyadRatios(*index, L, s.valid, s.cSign, s.fb, s.smoothing, s.alpha, s.alphaF);
        } else {
          DyadRatios(X, L, s.valid, s.cSign, s.fb, s.nperiods, s.nVar, s.smoothing, s.alpha,
                     s.alphaF);
        }
      }
      for (int t = s.beginper; t <= s.endper; ++t) {
        L(AVERAGE, t) = (L(FORWARD, t) + L(BACKWARD, t)) / 2.0;
      }
      ++i;
      if (index != nullptr) {
        isCorr(*index, L, s.corr, s.cSign, s.beginper, s.endper);
        SummarizeIteration(s, *index);
      } else {
        isCorr(X, L, s.corr, s.cSign, s.beginper, s.endper, s.nVar);
        SummarizeIteration(s, X);
      }
      if (p == 2) {
        s.wtmean = firstMean;
        s.wtstd = firstStd;
      }
      s.fbCorr = fbCor(L, s.beginper, s.endper);
      AdjustTolerance(s.converge, s.lastconv, s.tola);

      IterRecord& rec = s.outRec[i];
      rec.iterNo = i;
      rec.convergence = static_cast<float>(s.converge);
      rec.crit = static_cast<float>(s.tola);
      rec.reliability = static_cast<float>(s.fbCorr);
      rec.alphaFwd = static_cast<float>(s.alphaF);
      rec.alphaBwd = static_cast<float>(s.alpha);
      s.nIter = i;
      WriteIterationLine(s, i, out);
    } while (i < kMaxIterations);

    if (p == 1) {
      firstMean = s.wtmean;
      firstStd = s.wtstd;
    }

    s.converged = s.converge < s.tola;
    if (s.converged) Finish(s, X, index, L, p);
    WriteFiles(s, p, L, out);
  }
}
