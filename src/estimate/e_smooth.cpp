#include "estimate/e_smooth.h"

#include <cmath>
#include <utility>

#include "estimate/numeric.h"

namespace zlevo {

float SmoothError(const CMat1& L, int row, int nperiods, float a) {
  // Only the previous smoothed value is needed: S(t) follows from S(t - 1)
  // and the error of period t compares y(t) with S(t - 1).
  const double wide = a;
  float prev = static_cast<float>(L(row, 1));
  float err = 0.0f;
  for (int t = 2; t <= nperiods; ++t) {
    if (t >= 3) {
      const float d = static_cast<float>(L(row, t) - prev);
      err += d * d;
    }
    prev = static_cast<float>(wide * L(row, t) + (1.0 - wide) * prev);
  }
  return err;
}

namespace {

struct Trials {
  float a[3];
  float e[3];

  // Ascending by constant, each error travelling with its constant.
  void Sort() {
    for (int i = 0; i < 3; ++i) {
      for (int j = i + 1; j < 3; ++j) {
        if (a[i] > a[j]) {
          std::swap(a[i], a[j]);
          std::swap(e[i], e[j]);
        }
      }
    }
  }

  // The first trial of the smallest error.
  int Best() const {
    int best = 0;
    for (int i = 1; i < 3; ++i) {
      if (e[i] < e[best]) best = i;
    }
    return best;
  }
};

bool RowIsFinite(const CMat1& L, int row, int nperiods) {
  for (int t = 1; t <= nperiods; ++t) {
    if (!std::isfinite(L(row, t))) return false;
  }
  return true;
}

}  // namespace

SmoothSearch eSmoothSearch(const CMat1& L, int row, int nperiods, long maxCycles, GlibcRand& rng) {
  SmoothSearch result;
  // A NaN or an infinity in the row makes every error NaN; the candidates
  // then never settle and the search would not end. Leave such a row as it
  // is. The same holds when the errors overflow single precision.
  if (!RowIsFinite(L, row, nperiods)) return result;

  Trials tr{{0.5f, 0.75f, 1.0f}, {}};
  for (int i = 0; i < 3; ++i) tr.e[i] = SmoothError(L, row, nperiods, tr.a[i]);
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(tr.e[i])) return result;
  }
  const float e0 = tr.e[0];

  float lo = 0.5f, hi = 1.0f;
  float newLo = 0.5f, newHi = 1.0f;
  float p = 0.0f;
  float c = 0.0f;
  float eb = 0.0f;
  bool random = false;
  bool done = false;
  long k = 0;
  int best = 0;

  while (!done && k < maxCycles) {
    ++k;
    tr.Sort();
    const float d1 = tr.e[0] - tr.e[1];
    const float d2 = tr.e[1] - tr.e[2];
    const float h1 = tr.a[1] - tr.a[0];
    const float h2 = tr.a[2] - tr.a[1];

    if (k >= 2) {
      if (d2 > 0.0f) {
        newLo = tr.a[1];
      } else if (d1 > 0.0f) {
        newLo = tr.a[0];
      }
      if (d1 < 0.0f) {
        newHi = tr.a[1];
      } else if (d2 < 0.0f) {
        newHi = tr.a[2];
      }
      if (newLo > lo) lo = newLo;
      if (newHi < hi) hi = newHi;
    }

    if (h1 == 0.0f || h2 == 0.0f) {
      c = 99.0f;
    } else {
      const float s1 = d1 / h1;
      const float s2 = d2 / h2;
      const float q = single::abs((s2 - s1) / (h1 + h2));
      p = (k == 1) ? tr.a[1] : c;
      c = (q != 0.0f) ? tr.a[1] + ((s1 + s2) / 2.0f / q) / 2.0f : 99.0f;
      random = false;
    }

    if (c < lo || c > hi) {
      const float u = static_cast<float>(unifRand(rng));
      c = lo + u * (hi - lo);
      random = true;
    }

    int far = 0;
    float farDist = single::abs(tr.a[0] - c);
    for (int i = 1; i < 3; ++i) {
      const float dist = single::abs(tr.a[i] - c);
      if (dist > farDist) {
        far = i;
        farDist = dist;
      }
    }

    const float oldFit = (k == 1) ? 100.0f : 100.0f * eb / e0;
    const float ec = SmoothError(L, row, nperiods, c);
    const float newFit = 100.0f * ec / e0;
    tr.a[far] = c;
    tr.e[far] = ec;
    tr.Sort();

    if (single::abs(oldFit - newFit) < 0.001f && static_cast<double>(tr.a[0]) <= 0.995 &&
        static_cast<double>(tr.a[2]) > 0.5005) {
      done = true;
    }
    if (single::abs(p - c) < 0.0002f) done = true;
    if (static_cast<double>(hi) - static_cast<double>(lo) < 0.001) done = true;

    best = tr.Best();
    eb = SmoothError(L, row, nperiods, tr.a[best]);

    if (random && k <= 50) done = false;
  }

  result.alpha = tr.a[best];
  result.cycles = k;
  for (int i = 0; i < 3; ++i) {
    result.trials[static_cast<std::size_t>(i)] = tr.a[i];
    result.errors[static_cast<std::size_t>(i)] = tr.e[i];
  }
  return result;
}

double eSmooth(const CMat1& L, int row, int nperiods, GlibcRand& rng) {
  return eSmoothSearch(L, row, nperiods, kMaxSmoothCycles, rng).alpha;
}

}  // namespace zlevo
