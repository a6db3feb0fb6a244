#include "estimate/fast_dyad_ratios.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "estimate/dyad_ratios.h"
#include "estimate/latent_rows.h"

// The recursion estimates period t from every reference period j (earlier
// ones going forward, later ones going backward): per j a weighted sum over
// the series that read at both t and j, in ascending series order, then the
// mean over the j that share a series, in ascending j order. Instead of
// asking every series at every j, the loop below walks the series that read
// at t, ascending, and hands each of its terms to the accumulator of the j
// it belongs to. Each accumulator thus receives its terms in the same order
// as the loop over all series, with the same types and operations, so the
// sums come out bit for bit the same; a sweep over j ascending then adds the
// per-j means exactly as the plain loop does.

namespace zlevo {

namespace {

struct Accumulators {
  explicit Accumulators(int nperiods)
      // The flags are padded so the sweep can read them eight at a time.
      : size(static_cast<std::size_t>(nperiods) + 1),
        sum(size, 0.0),
        wsum(size, 0.0f),
        shared((size + 7) / 8 * 8, 0) {}

  std::size_t size;
  std::vector<double> sum;
  std::vector<float> wsum;
  std::vector<unsigned char> shared;  // 1 when some series read at j
};

// Series v's terms for the period in hand, whose reading is xt, against its
// readings in slots from..to - 1: the references of this direction.
template <bool kContrary>
void AddTerms(const int* __restrict period, const double* __restrict value, std::size_t from,
              std::size_t to, double xt, double wv, const double* __restrict estimate,
              double* __restrict sum, float* __restrict wsum, unsigned char* __restrict shared) {
  for (std::size_t s = from; s < to; ++s) {
    const int j = period[s];
    double ratio = xt / value[s];
    if (kContrary) ratio = 1.0 / ratio;
    sum[j] += (wv * ratio) * estimate[j];
    wsum[j] = static_cast<float>(wsum[j] + wv);
    shared[j] = 1;
  }
}

// The mean over the reference periods first..last that share a series with
// the period in hand, in ascending order, clearing their accumulators.
// Returns false when none does.
bool Sweep(Accumulators& a, int first, int last, double& estimate) {
  double total = 0.0;
  int m = 0;
  unsigned char* shared = a.shared.data();
  const std::size_t lo = static_cast<std::size_t>(first) / 8 * 8;
  for (std::size_t base = lo; base <= static_cast<std::size_t>(last); base += 8) {
    std::uint64_t word;
    std::memcpy(&word, shared + base, sizeof word);
    if (word == 0) continue;
    std::memset(shared + base, 0, sizeof word);
    // Flags outside first..last are never set, so every one found here is a
    // reference period of this direction. A flag byte holds 0 or 1, so its
    // lowest set bit is the flag itself.
    while (word != 0) {
      std::size_t j;
      if constexpr (std::endian::native == std::endian::little) {
        j = base + static_cast<std::size_t>(std::countr_zero(word)) / 8;
        word &= word - 1;
      } else {
        const int high = std::countl_zero(word);
        j = base + static_cast<std::size_t>(high) / 8;
        word &= ~(std::uint64_t{1} << (63 - high));
      }
      ++m;
      total = total + a.sum[j] / a.wsum[j];
      a.sum[j] = 0.0;
      a.wsum[j] = 0.0f;
    }
  }
  if (m == 0) return false;
  estimate = total / m;
  return true;
}

// Period t from the references first..last: forward the slots of each
// series before t's, backward the slots after it. Returns false when no
// reference shares a series with t.
bool EstimatePeriod(const ReadingIndex& X, const double* estimate, const std::vector<double>& w,
                    const std::vector<float>& cSign, bool forward, int t, int first, int last,
                    Accumulators& a, double& result) {
  const int* period = X.periods();
  const double* value = X.values();
  for (std::size_t e = X.periodFirst(t); e < X.periodEnd(t); ++e) {
    const int v = X.entrySeries(e);
    const std::size_t slot = X.entrySlot(e);
    const std::size_t from = forward ? X.first(v) : slot + 1;
    const std::size_t to = forward ? slot : X.end(v);
    const double xt = value[slot];
    const double wv = w[static_cast<std::size_t>(v)];
    if (cSign[static_cast<std::size_t>(v)] < 0.0f) {
      AddTerms<true>(period, value, from, to, xt, wv, estimate, a.sum.data(), a.wsum.data(),
                     a.shared.data());
    } else {
      AddTerms<false>(period, value, from, to, xt, wv, estimate, a.sum.data(), a.wsum.data(),
                      a.shared.data());
    }
  }
  return Sweep(a, first, last, result);
}

}  // namespace

void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng) {
  const int nperiods = X.nperiods();
  Accumulators a(nperiods);
  const double* estimate = &L(fb, 0);
  double mean = 0.0;
  if (fb == FORWARD) {
    L(fb, 1) = 100.0;
    for (int t = 2; t <= nperiods; ++t) {
      // Without a shared series the period takes over its predecessor's
      // estimate.
      L(fb, t) = EstimatePeriod(X, estimate, w, cSign, true, t, 1, t - 1, a, mean) ? mean
                                                                                   : L(fb, t - 1);
    }
  } else {
    L(fb, nperiods) = L(FORWARD, nperiods);
    for (int t = nperiods - 1; t >= 1; --t) {
      L(fb, t) = EstimatePeriod(X, estimate, w, cSign, false, t, t + 1, nperiods, a, mean)
                     ? mean
                     : L(fb, t + 1);
    }
  }
  SmoothDirection(L, fb, nperiods, smoothing, alpha, alphaF, rng);
}

}  // namespace zlevo
