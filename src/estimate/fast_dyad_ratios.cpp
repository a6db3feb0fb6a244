#include "estimate/fast_dyad_ratios.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <immintrin.h>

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

// One reference period's accumulators side by side in a 16-byte slot: its
// weighted sum and its weight sum. The weight sum starts at -0.0f, which no
// addition of a weight can give back (weights enter as wv + 0.0, never
// -0.0), so it also tells whether any series read at both periods; from
// -0.0f the first addition gives what the plain loop's 0.0f gives.
struct alignas(16) Acc {
  double sum = 0.0;
  float wsum = -0.0f;
  std::uint32_t unused = 0;
};
static_assert(sizeof(Acc) == 16);

constexpr std::uint32_t kUntouched = 0x80000000u;  // the bits of -0.0f

inline bool Shared(const Acc& a) { return std::bit_cast<std::uint32_t>(a.wsum) != kUntouched; }

// One term into its reference period's slot: the same operations, in the
// same types, as the plain loop. `wsumWeight` is the series' weight + 0.0.
inline void Accumulate(Acc& a, double term, double wsumWeight) {
  a.sum = a.sum + term;
  a.wsum = static_cast<float>(a.wsum + wsumWeight);
}

// Series v's terms for the period in hand, whose reading is xt, against its
// readings in slots from..to - 1: the references of this direction.
template <bool kContrary>
void AddTermsScalar(const int* __restrict period, const double* __restrict value,
                    std::size_t from, std::size_t to, double xt, double wv,
                    const double* __restrict estimate, Acc* __restrict acc) {
  const double wsumWeight = wv + 0.0;
  for (std::size_t s = from; s < to; ++s) {
    const int j = period[s];
    double ratio = xt / value[s];
    if (kContrary) ratio = 1.0 / ratio;
    Accumulate(acc[j], (wv * ratio) * estimate[j], wsumWeight);
  }
}

#define ZLEVO_WIDE __attribute__((target("avx2,avx512f,avx512dq,avx512vl")))

// The same terms with the divisions and the first product of eight readings
// at a time in 512-bit registers, lane by lane as the scalar operations
// round; the slots are then updated one by one, in the series' order. (A
// gather of the eight estimates was slower than eight plain loads.) The
// periods are doubled first so that a slot (16 bytes) and an estimate (8)
// are each one scaled index away.
template <bool kContrary>
ZLEVO_WIDE void AddTermsWide(const int* __restrict period, const double* __restrict value,
                             std::size_t from, std::size_t to, double xt, double wv,
                             const double* __restrict estimate, Acc* __restrict acc) {
  const __m512d vxt = _mm512_set1_pd(xt);
  const __m512d vwv = _mm512_set1_pd(wv);
  const double wsumWeight = wv + 0.0;
  auto* slots = reinterpret_cast<char*>(acc);
  const auto* estimates = reinterpret_cast<const char*>(estimate);
  alignas(64) double weighted[8];
  alignas(32) int twice[8];
  std::size_t s = from;
  for (; s + 8 <= to; s += 8) {
    const __m256i j = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(period + s));
    _mm256_store_si256(reinterpret_cast<__m256i*>(twice), _mm256_add_epi32(j, j));
    __m512d ratio = _mm512_div_pd(vxt, _mm512_loadu_pd(value + s));
    if (kContrary) ratio = _mm512_div_pd(_mm512_set1_pd(1.0), ratio);
    _mm512_store_pd(weighted, _mm512_mul_pd(vwv, ratio));
    for (int k = 0; k < 8; ++k) {
      const std::ptrdiff_t j2 = twice[k];
      const double e = *reinterpret_cast<const double*>(estimates + j2 * 4);
      Accumulate(*reinterpret_cast<Acc*>(slots + j2 * 8), weighted[k] * e, wsumWeight);
    }
  }
  AddTermsScalar<kContrary>(period, value, s, to, xt, wv, estimate, acc);
}

// Adds to `total`, in ascending order, the quotient of every reference
// period from..last that shares a series with the period in hand, counts
// them in `m`, and clears their accumulators.
void AddQuotients(Acc* acc, int from, int last, double& total, int& m) {
  for (int j = from; j <= last; ++j) {
    if (!Shared(acc[j])) continue;
    ++m;
    total = total + acc[j].sum / acc[j].wsum;
    acc[j] = Acc{};
  }
}

// The mean over the reference periods first..last that share a series with
// the period in hand. Returns false when none does.
bool SweepScalar(Acc* acc, int first, int last, double& estimate) {
  double total = 0.0;
  int m = 0;
  AddQuotients(acc, first, last, total, m);
  if (m == 0) return false;
  estimate = total / m;
  return true;
}

// The same mean with the divisions of eight slots at a time; eight slots
// none of which shares a series are passed over at once. The quotients are
// still added one by one in ascending order, as the scalar sweep adds them.
ZLEVO_WIDE bool SweepWide(Acc* acc, int first, int last, double& estimate) {
  double total = 0.0;
  int m = 0;
  const __m512i evens = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i odds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
  const __m512i untouched = _mm512_set1_epi64(kUntouched);
  const __m512i cleared = _mm512_set_epi64(kUntouched, 0, kUntouched, 0, kUntouched, 0,
                                           kUntouched, 0);
  alignas(64) double quotient[8];
  int j = first;
  for (; j + 8 <= last + 1; j += 8) {
    double* slots = &acc[j].sum;
    const __m512i lo = _mm512_loadu_si512(slots);
    const __m512i hi = _mm512_loadu_si512(slots + 8);
    const __m512i tails = _mm512_permutex2var_epi64(lo, odds, hi);  // weight sums
    const __mmask8 shared = _mm512_cmpneq_epi64_mask(tails, untouched);
    if (shared == 0) continue;
    const __m512d sums = _mm512_castsi512_pd(_mm512_permutex2var_epi64(lo, evens, hi));
    // (The zero-masked forms: GCC 12 warns of the unmasked ones' undefined
    // source.)
    const __m256i wbits = _mm512_maskz_cvtepi64_epi32(0xFF, tails);
    const __m512d wsums = _mm512_maskz_cvtps_pd(0xFF, _mm256_castsi256_ps(wbits));
    _mm512_store_pd(quotient, _mm512_div_pd(sums, wsums));
    for (unsigned bits = shared; bits != 0; bits &= bits - 1) {
      ++m;
      total = total + quotient[std::countr_zero(bits)];
    }
    _mm512_storeu_si512(slots, cleared);
    _mm512_storeu_si512(slots + 8, cleared);
  }
  AddQuotients(acc, j, last, total, m);
  if (m == 0) return false;
  estimate = total / m;
  return true;
}

using AddTermsFn = void (*)(const int*, const double*, std::size_t, std::size_t, double, double,
                            const double*, Acc*);
using SweepFn = bool (*)(Acc*, int, int, double&);

struct Kernel {
  AddTermsFn with;     // a series that correlates positively with the Mood
  AddTermsFn against;  // one that correlates negatively: the ratio turned over
  SweepFn sweep;
};

constexpr Kernel kScalarKernel{&AddTermsScalar<false>, &AddTermsScalar<true>, &SweepScalar};
constexpr Kernel kWideKernel{&AddTermsWide<false>, &AddTermsWide<true>, &SweepWide};

const Kernel& KernelFor(RecursionPath path) {
  return path == RecursionPath::kWide || (path == RecursionPath::kAuto && WideRecursionAvailable())
             ? kWideKernel
             : kScalarKernel;
}

// Period t from the references first..last: forward the slots of each
// series before t's, backward the slots after it. Returns false when no
// reference shares a series with t.
bool EstimatePeriod(const Kernel& kernel, const ReadingIndex& X, const double* estimate,
                    const std::vector<double>& w, const std::vector<float>& cSign, bool forward,
                    int t, int first, int last, Acc* acc, double& result) {
  const int* period = X.periods();
  const double* value = X.values();
  for (std::size_t e = X.periodFirst(t); e < X.periodEnd(t); ++e) {
    const int v = X.entrySeries(e);
    const std::size_t slot = X.entrySlot(e);
    const std::size_t from = forward ? X.first(v) : slot + 1;
    const std::size_t to = forward ? slot : X.end(v);
    const double xt = value[slot];
    const double wv = w[static_cast<std::size_t>(v)];
    const AddTermsFn add = cSign[static_cast<std::size_t>(v)] < 0.0f ? kernel.against : kernel.with;
    add(period, value, from, to, xt, wv, estimate, acc);
  }
  return kernel.sweep(acc, first, last, result);
}

}  // namespace

bool WideRecursionAvailable() {
  static const bool available = __builtin_cpu_supports("avx512f") &&
                                __builtin_cpu_supports("avx512dq") &&
                                __builtin_cpu_supports("avx512vl");
  return available;
}

// Counts the pairs visited as periods are done and tells `onPairs` about
// every hundredth of all.
class PairsCounter {
 public:
  PairsCounter(const ReadingIndex& X, const std::function<void(std::uint64_t)>* onPairs)
      : X_(X), onPairs_(onPairs), step_(X.PairsPerDirection() / 100 + 1), next_(step_) {}

  void PeriodDone(int t, bool forward) {
    if (onPairs_ == nullptr) return;
    for (std::size_t e = X_.periodFirst(t); e < X_.periodEnd(t); ++e) {
      const int v = X_.entrySeries(e);
      const std::size_t slot = X_.entrySlot(e);
      done_ += forward ? slot - X_.first(v) : X_.end(v) - slot - 1;
    }
    if (done_ >= next_) {
      (*onPairs_)(done_);
      next_ = done_ + step_;
    }
  }

 private:
  const ReadingIndex& X_;
  const std::function<void(std::uint64_t)>* onPairs_;
  std::uint64_t step_, next_, done_ = 0;
};

void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng, RecursionPath path,
                const std::function<void(std::uint64_t pairs)>* onPairs) {
  const Kernel& kernel = KernelFor(path);
  const int nperiods = X.nperiods();
  std::vector<Acc> acc(static_cast<std::size_t>(nperiods) + 1, Acc{});
  const double* estimate = &L(fb, 0);
  PairsCounter counter(X, onPairs);
  double mean = 0.0;
  if (fb == FORWARD) {
    L(fb, 1) = 100.0;
    for (int t = 2; t <= nperiods; ++t) {
      // Without a shared series the period takes over its predecessor's
      // estimate.
      L(fb, t) = EstimatePeriod(kernel, X, estimate, w, cSign, true, t, 1, t - 1, acc.data(), mean)
                     ? mean
                     : L(fb, t - 1);
      counter.PeriodDone(t, true);
    }
  } else {
    L(fb, nperiods) = L(FORWARD, nperiods);
    for (int t = nperiods - 1; t >= 1; --t) {
      L(fb, t) = EstimatePeriod(kernel, X, estimate, w, cSign, false, t, t + 1, nperiods,
                                acc.data(), mean)
                     ? mean
                     : L(fb, t + 1);
      counter.PeriodDone(t, false);
    }
  }
  SmoothDirection(L, fb, nperiods, smoothing, alpha, alphaF, rng);
}

}  // namespace zlevo
