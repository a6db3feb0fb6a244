#include "estimate/residualize.h"

#include <cstddef>
#include <cstdint>

#include "estimate/latent_rows.h"

namespace zlevo {

namespace {

// The fit and the replacement over the positive readings, which
// forEachReading(f) lists as f(mood, reading, sign, replace) series by
// series, periods ascending; replace(x) rewrites the reading.
template <typename ForEachReading>
RegressResult FitAndReplace(ForEachReading forEachReading) {
  std::int64_t n = 0;
  forEachReading([&](double, double x, float, auto) {
    if (x > 0.0) ++n;
  });

  // Readings of a series that runs against the Mood are mirrored about 100,
  // so the one pooled line is fitted to readings that all run with it.
  std::vector<float> xs(static_cast<std::size_t>(n) + 1, 0.0f);
  std::vector<float> ys(static_cast<std::size_t>(n) + 1, 0.0f);
  std::size_t k = 0;
  forEachReading([&](double mood, double x, float sign, auto) {
    if (!(x > 0.0)) return;
    ++k;
    ys[k] = sign > 0.0f ? static_cast<float>(x) : static_cast<float>(200.0 - x);
    xs[k] = static_cast<float>(mood);
  });

  const RegressResult line = Regress(xs, ys, n);

  k = 0;
  forEachReading([&](double, double x, float sign, auto replace) {
    if (!(x > 0.0)) return;
    ++k;
    const float e = ys[k] - (line.alpha + line.beta * xs[k]);
    replace(static_cast<double>(sign) * static_cast<double>(e) + 100.0);
  });
  return line;
}

}  // namespace

RegressResult Residualize(const CMat1& L, CMat1& X, const std::vector<float>& cSign, int nVar,
                          int nperiods) {
  return FitAndReplace([&](auto f) {
    for (int v = 1; v <= nVar; ++v) {
      for (int t = 1; t <= nperiods; ++t) {
        f(L(AVERAGE, t), X(t, v), cSign[v], [&X, t, v](double r) { X(t, v) = r; });
      }
    }
  });
}

RegressResult Residualize(const CMat1& L, ReadingIndex& X, const std::vector<float>& cSign) {
  const RegressResult line = FitAndReplace([&](auto f) {
    for (int v = 1; v <= X.nVar(); ++v) {
      for (std::size_t s = X.first(v); s < X.end(v); ++s) {
        f(L(AVERAGE, X.period(s)), X.value(s), cSign[v], [&X, s](double r) { X.Set(s, r); });
      }
    }
  });
  X.DropZeros();
  return line;
}

}  // namespace zlevo
