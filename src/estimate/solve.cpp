#include "estimate/solve.h"

#include <cmath>
#include <cstddef>

#include "estimate/correlations.h"
#include "estimate/dyad_ratios.h"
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

// Dimension 2: the first Mood kept in row 0, the readings replaced by what
// it leaves unexplained.
void PrepareSecond(RunState& s, CMat1& X, CMat1& L) {
  s.tola = s.holdtola;
  s.lastconv = 99.0;
  s.converge = 0.0;
  s.nIter = 0;
  for (int t = 1; t <= s.nperiods; ++t) L(0, t) = L(AVERAGE, t);
  const RegressResult line = Residualize(L, X, s.cSign, s.nVar, s.nperiods);
  s.sngAlpha = line.alpha;
  s.sngBeta = line.beta;
}

// A converged dimension: final loadings and the Mood on the validity-weighted
// metric of the series.
void Finish(RunState& s, const CMat1& X, CMat1& L, int p) {
  isCorr(X, L, s.corr, s.cSign, s.beginper, s.endper, s.nVar);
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

}  // namespace

void SummarizeIteration(RunState& s, const CMat1& X) {
  s.converge = 0.0;
  s.wtmean = 0.0;
  s.wtstd = 0.0;
  s.vsum = 0.0;
  s.evalue = 0.0;
  s.totalvar = 0.0;
  for (int v = 1; v <= s.nVar; ++v) {
    const int n = Readings(X, v, s.beginper, s.endper);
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

void AdjustTolerance(double converge, double& lastconv, double& tola) {
  if (converge > lastconv) tola = 2.0 * tola;
  lastconv = converge;
}

void solve(RunState& s, CMat1& X, CMat1& L, std::ostream& out) {
  SizeTables(s);
  // Both Moods are reported on the scale of the first.
  double firstMean = 0.0, firstStd = 0.0;

  for (int p = 1; p <= s.npass; ++p) {
    if (p == 1) {
      PrepareFirst(s, X);
      WriteHeader(s, out);
    } else {
      PrepareSecond(s, X, L);
    }

    int i = 0;
    do {
      if (i > 0 && s.converge <= s.tola) break;
      s.fb = FORWARD;
      DyadRatios(X, L, s.valid, s.cSign, s.fb, s.nperiods, s.nVar, s.smoothing, s.alpha,
                 s.alphaF);
      s.fb = BACKWARD;
      DyadRatios(X, L, s.valid, s.cSign, s.fb, s.nperiods, s.nVar, s.smoothing, s.alpha,
                 s.alphaF);
      for (int t = s.beginper; t <= s.endper; ++t) {
        L(AVERAGE, t) = (L(FORWARD, t) + L(BACKWARD, t)) / 2.0;
      }
      ++i;
      isCorr(X, L, s.corr, s.cSign, s.beginper, s.endper, s.nVar);
      SummarizeIteration(s, X);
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
    if (s.converged) Finish(s, X, L, p);
    WriteFiles(s, p, L, out);
  }
}
