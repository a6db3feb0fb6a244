#include "estimate/residualize.h"

#include <cstddef>
#include <cstdint>

#include "shell/run_state.h"

RegressResult Residualize(const CMat1& L, CMat1& X, const std::vector<float>& cSign, int nVar,
                          int nperiods) {
  std::int64_t n = 0;
  for (int v = 1; v <= nVar; ++v) {
    for (int t = 1; t <= nperiods; ++t) {
      if (X(t, v) > 0.0) ++n;
    }
  }

  // Readings of a series that runs against the Mood are mirrored about 100,
  // so the one pooled line is fitted to readings that all run with it.
  std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
  std::vector<float> y(static_cast<std::size_t>(n) + 1, 0.0f);
  std::size_t k = 0;
  for (int v = 1; v <= nVar; ++v) {
    for (int t = 1; t <= nperiods; ++t) {
      if (!(X(t, v) > 0.0)) continue;
      ++k;
      y[k] = cSign[v] > 0.0f ? static_cast<float>(X(t, v)) : static_cast<float>(200.0 - X(t, v));
      x[k] = static_cast<float>(L(AVERAGE, t));
    }
  }

  const RegressResult line = Regress(x, y, n);

  k = 0;
  for (int v = 1; v <= nVar; ++v) {
    for (int t = 1; t <= nperiods; ++t) {
      if (!(X(t, v) > 0.0)) continue;
      ++k;
      const float e = y[k] - (line.alpha + line.beta * x[k]);
      X(t, v) = static_cast<double>(cSign[v]) * static_cast<double>(e) + 100.0;
    }
  }
  return line;
}

RegressResult Residualize(const CMat1& L, CMat1& X, ReadingIndex& index,
                          const std::vector<float>& cSign) {
  std::int64_t n = 0;
  for (std::size_t s = 0; s < index.size(); ++s) {
    if (index.value(s) > 0.0) ++n;
  }

  // Slots run series by series, periods ascending: the order of the fit.
  std::vector<float> x(static_cast<std::size_t>(n) + 1, 0.0f);
  std::vector<float> y(static_cast<std::size_t>(n) + 1, 0.0f);
  std::size_t k = 0;
  for (int v = 1; v <= index.nVar(); ++v) {
    for (std::size_t s = index.first(v); s < index.end(v); ++s) {
      const double xv = index.value(s);
      if (!(xv > 0.0)) continue;
      ++k;
      y[k] = cSign[v] > 0.0f ? static_cast<float>(xv) : static_cast<float>(200.0 - xv);
      x[k] = static_cast<float>(L(AVERAGE, index.period(s)));
    }
  }

  const RegressResult line = Regress(x, y, n);

  k = 0;
  for (int v = 1; v <= index.nVar(); ++v) {
    for (std::size_t s = index.first(v); s < index.end(v); ++s) {
      if (!(index.value(s) > 0.0)) continue;
      ++k;
      const float e = y[k] - (line.alpha + line.beta * x[k]);
      X(index.period(s), v) = static_cast<double>(cSign[v]) * static_cast<double>(e) + 100.0;
    }
  }
  index.Refresh(X);
  return line;
}
