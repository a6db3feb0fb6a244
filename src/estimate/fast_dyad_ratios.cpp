#include "estimate/fast_dyad_ratios.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

// One reference period's accumulators side by side, so that each term
// reads and writes one 16-byte slot: its weighted sum, its weight sum, and
// whether any series read at both periods.
struct alignas(16) Acc {
  double sum;
  float wsum;
  std::uint32_t shared;
};
static_assert(sizeof(Acc) == 16);

struct Accumulators {
  explicit Accumulators(int nperiods) : acc(static_cast<std::size_t>(nperiods) + 1, Acc{}) {}
  std::vector<Acc> acc;
};

// One term into its reference period's slot: the same operations, in the
// same types, as the plain loop. The slot is read and written whole.
inline void Accumulate(Acc* __restrict acc, int j, double term, double wv) {
  Acc& a = acc[j];
  const double sum = a.sum + term;
  const float wsum = static_cast<float>(a.wsum + wv);
  const __m128i packed = _mm_set_epi64x(
      static_cast<long long>(std::bit_cast<std::uint32_t>(wsum) | (std::uint64_t{1} << 32)),
      std::bit_cast<long long>(sum));
  _mm_store_si128(reinterpret_cast<__m128i*>(&a), packed);
}

// Series v's terms for the period in hand, whose reading is xt, against its
// readings in slots from..to - 1: the references of this direction.
template <bool kContrary>
void AddTermsScalar(const int* __restrict period, const double* __restrict value,
                    std::size_t from, std::size_t to, double xt, double wv,
                    const double* __restrict estimate, Acc* __restrict acc) {
  for (std::size_t s = from; s < to; ++s) {
    const int j = period[s];
    double ratio = xt / value[s];
    if (kContrary) ratio = 1.0 / ratio;
    Accumulate(acc, j, (wv * ratio) * estimate[j], wv);
  }
}

// The same eight terms at a time in 512-bit registers: the divisions, the
// products, the slots' sums and weight sums are read and computed lane by
// lane, each lane rounding as the scalar operation does; the eight slots,
// all of different periods, are then written back one 16-byte store each.
template <bool kContrary>
__attribute__((target("avx2,avx512f,avx512dq,avx512vl"))) void AddTerms512(const int* __restrict period,
                                                    const double* __restrict value,
                                                    std::size_t from, std::size_t to, double xt,
                                                    double wv, const double* __restrict estimate,
                                                    Acc* __restrict acc) {
  const __m512d vxt = _mm512_set1_pd(xt);
  const __m512d vwv = _mm512_set1_pd(wv);
  const __m512i flag = _mm512_set1_epi64(std::int64_t{1} << 32);
  const double* sums = &acc[0].sum;
  const float* wsums = &acc[0].wsum;
  std::size_t s = from;
  for (; s + 8 <= to; s += 8) {
    const __m256i j = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(period + s));
    __m512d ratio = _mm512_div_pd(vxt, _mm512_loadu_pd(value + s));
    if (kContrary) ratio = _mm512_div_pd(_mm512_set1_pd(1.0), ratio);
    const __m512d e = _mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xFF, j, estimate, 8);
    const __m512d term = _mm512_mul_pd(_mm512_mul_pd(vwv, ratio), e);
    const __m256i j2 = _mm256_slli_epi32(j, 1);  // a slot is two doubles
    const __m256i j4 = _mm256_slli_epi32(j, 2);  // or four floats
    const __m512d sum = _mm512_add_pd(
        _mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xFF, j2, sums, 8), term);
    const __m256 w = _mm256_mmask_i32gather_ps(_mm256_setzero_ps(), 0xFF, j4, wsums, 4);
    const __m256 nw = _mm512_cvtpd_ps(_mm512_add_pd(_mm512_cvtps_pd(w), vwv));
    const __m512i wf = _mm512_or_si512(_mm512_cvtepu32_epi64(_mm256_castps_si256(nw)), flag);
    const __m512i even = _mm512_unpacklo_epi64(_mm512_castpd_si512(sum), wf);  // lanes 0 2 4 6
    const __m512i odd = _mm512_unpackhi_epi64(_mm512_castpd_si512(sum), wf);   // lanes 1 3 5 7
    const int* p = period + s;
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[0]), _mm512_castsi512_si128(even));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[1]), _mm512_castsi512_si128(odd));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[2]), _mm512_extracti64x2_epi64(even, 1));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[3]), _mm512_extracti64x2_epi64(odd, 1));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[4]), _mm512_extracti64x2_epi64(even, 2));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[5]), _mm512_extracti64x2_epi64(odd, 2));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[6]), _mm512_extracti64x2_epi64(even, 3));
    _mm_store_si128(reinterpret_cast<__m128i*>(acc + p[7]), _mm512_extracti64x2_epi64(odd, 3));
  }
  AddTermsScalar<kContrary>(period, value, s, to, xt, wv, estimate, acc);
}

using AddTermsFn = void (*)(const int*, const double*, std::size_t, std::size_t, double, double,
                            const double*, Acc*);

struct Kernel {
  AddTermsFn with;
  AddTermsFn against;
};

// Chosen once, by what the processor offers; ZLEVO_KERNEL=scalar forces the
// plain path (for comparisons).
const Kernel& ChosenKernel() {
  static const Kernel kernel = [] {
    const char* force = std::getenv("ZLEVO_KERNEL");
    const bool scalar = force != nullptr && std::string_view(force) == "scalar";
    if (!scalar && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl")) {
      return Kernel{&AddTerms512<false>, &AddTerms512<true>};
    }
    return Kernel{&AddTermsScalar<false>, &AddTermsScalar<true>};
  }();
  return kernel;
}

// The mean over the reference periods first..last that share a series with
// the period in hand, in ascending order, clearing their accumulators.
// Returns false when none does.
bool Sweep(Accumulators& a, int first, int last, double& estimate) {
  double total = 0.0;
  int m = 0;
  Acc* acc = a.acc.data();
  for (int j = first; j <= last; ++j) {
    if (acc[j].shared == 0) continue;
    ++m;
    total = total + acc[j].sum / acc[j].wsum;
    acc[j] = Acc{};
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
  const Kernel& kernel = ChosenKernel();
  for (std::size_t e = X.periodFirst(t); e < X.periodEnd(t); ++e) {
    const int v = X.entrySeries(e);
    const std::size_t slot = X.entrySlot(e);
    const std::size_t from = forward ? X.first(v) : slot + 1;
    const std::size_t to = forward ? slot : X.end(v);
    const double xt = value[slot];
    const double wv = w[static_cast<std::size_t>(v)];
    const AddTermsFn add = cSign[static_cast<std::size_t>(v)] < 0.0f ? kernel.against : kernel.with;
    add(period, value, from, to, xt, wv, estimate, a.acc.data());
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
