#include "estimate/recursion_kernels.h"

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zlevo {

namespace {

// One term into its reference period's slot: the same operations, in the
// same types, as the plain loop. `wsumWeight` is the series' weight + 0.0.
// Without kWeights only the weighted sum: the weight sums are known.
template <bool kWeights>
inline void Accumulate(Acc& a, double term, double wsumWeight) {
  a.sum = a.sum + term;
  if (kWeights) a.wsum = static_cast<float>(a.wsum + wsumWeight);
}

// The slot `offset` halves of a slot from the first.
inline Acc& SlotAt(Acc* acc, std::uint32_t offset) {
  static_assert(sizeof(Acc) == 2 * sizeof(double));
  return *reinterpret_cast<Acc*>(reinterpret_cast<double*>(acc) + offset);
}

// The kernels below are put inline into the loops over a period's runs
// (and the scalar one also for the last few terms of a vector path): a call
// a run costs as much as the terms of a short run.
#define ZLEVO_INLINE inline __attribute__((always_inline))

// Series v's terms one by one.
template <bool kContrary, bool kWeights>
ZLEVO_INLINE void AddTermsScalar(TermsTarget& into, std::size_t from, std::size_t to, double xt,
                                 double wv) {
  const std::uint32_t* __restrict offset = into.slotOffset;
  const double* __restrict value = into.value;
  const double* __restrict estimate = into.estimate;
  Acc* __restrict acc = into.acc;
  Chain chain = into.chain;  // in registers: through `into` each step would go to memory
  const double wsumWeight = wv + 0.0;
  for (std::size_t s = from; s < to; ++s) {
    double ratio = xt / value[s];
    if (kContrary) ratio = 1.0 / ratio;
    Accumulate<kWeights>(SlotAt(acc, offset[s]), (wv * ratio) * estimate[s], wsumWeight);
    chain.Step();
  }
  into.chain = chain;
}

// A group of kLanes terms that the vector paths worked out together,
// handed to their slots one by one in the series' order, the slots' offsets
// read from memory.
template <int kLanes, bool kWeights>
ZLEVO_INLINE void HandOver(Acc* __restrict acc, const std::uint32_t* __restrict offset,
                           const double* terms, double wsumWeight) {
#pragma GCC unroll 8
  for (int k = 0; k < kLanes; ++k) {
    Accumulate<kWeights>(SlotAt(acc, offset[k]), terms[k], wsumWeight);
  }
}

#define ZLEVO_WIDE __attribute__((target("avx2,avx512f,avx512dq,avx512vl")))

// The same terms with the divisions and products of eight readings at a
// time in 512-bit registers, lane by lane as the scalar operations round,
// then handed over; the estimates come by reading, eight in one load (a
// gather of them by period was slower). (Also measured slower, with the
// same bits: a first pass of all the divisions into a buffer; the weight
// sums widened, added to and narrowed four at a time; the last, partial
// group's divisions in one masked go.)
template <bool kContrary, bool kWeights>
ZLEVO_WIDE ZLEVO_INLINE void AddTermsWide(TermsTarget& into, std::size_t from, std::size_t to,
                                          double xt, double wv) {
  const std::uint32_t* __restrict offset = into.slotOffset;
  const double* __restrict value = into.value;
  const double* __restrict estimate = into.estimate;
  Acc* __restrict acc = into.acc;
  Chain chain = into.chain;
  const __m512d vxt = _mm512_set1_pd(xt);
  const __m512d vwv = _mm512_set1_pd(wv);
  alignas(64) double terms[8];
  std::size_t s = from;
  for (; s + 8 <= to; s += 8) {
    __m512d ratio = _mm512_div_pd(vxt, _mm512_loadu_pd(value + s));
    if (kContrary) ratio = _mm512_div_pd(_mm512_set1_pd(1.0), ratio);
    _mm512_store_pd(terms,
                    _mm512_mul_pd(_mm512_mul_pd(vwv, ratio), _mm512_loadu_pd(estimate + s)));
    HandOver<8, kWeights>(acc, offset + s, terms, wv + 0.0);
    // About the pace at which a period's quotients come per eight of the
    // next period's terms on daily data, where they are many.
    chain.Step();
    chain.Step();
    chain.Step();
  }
  into.chain = chain;
  AddTermsScalar<kContrary, kWeights>(into, s, to, xt, wv);
}

// The same four readings at a time in 256-bit registers, for processors
// with AVX2 but not AVX-512.
template <bool kContrary, bool kWeights>
__attribute__((target("avx2"))) ZLEVO_INLINE void AddTermsFour(TermsTarget& into,
                                                               std::size_t from, std::size_t to,
                                                               double xt, double wv) {
  const std::uint32_t* __restrict offset = into.slotOffset;
  const double* __restrict value = into.value;
  const double* __restrict estimate = into.estimate;
  Acc* __restrict acc = into.acc;
  Chain chain = into.chain;
  const __m256d vxt = _mm256_set1_pd(xt);
  const __m256d vwv = _mm256_set1_pd(wv);
  alignas(32) double terms[4];
  std::size_t s = from;
  for (; s + 4 <= to; s += 4) {
    __m256d ratio = _mm256_div_pd(vxt, _mm256_loadu_pd(value + s));
    if (kContrary) ratio = _mm256_div_pd(_mm256_set1_pd(1.0), ratio);
    _mm256_store_pd(terms,
                    _mm256_mul_pd(_mm256_mul_pd(vwv, ratio), _mm256_loadu_pd(estimate + s)));
    HandOver<4, kWeights>(acc, offset + s, terms, wv + 0.0);
    chain.Step();
    chain.Step();
  }
  into.chain = chain;
  AddTermsScalar<kContrary, kWeights>(into, s, to, xt, wv);
}

int CollectQuotientsScalar(Acc* acc, int from, int last, double* quotient, float* weightSums,
                           std::size_t stride) {
  int m = 0;
  for (int j = from; j <= last; ++j) {
    if (weightSums != nullptr) weightSums[static_cast<std::size_t>(j) * stride] = acc[j].wsum;
    if (!Shared(acc[j])) continue;
    quotient[m++] = acc[j].sum / acc[j].wsum;
    acc[j] = Acc{};
  }
  return m;
}

int CollectGivenScalar(Acc* acc, int from, int last, const float* weightSums, double* quotient) {
  int m = 0;
  for (int j = from; j <= last; ++j) {
    if (!SharedWeight(weightSums[j])) continue;
    quotient[m++] = acc[j].sum / weightSums[j];
    acc[j] = Acc{};
  }
  return m;
}

// Eight slots' quotients at once: their weighted sums (the even halves of
// lo and hi) over their weight sums `wbits`, those of the `shared` slots
// appended to `quotient`; the slots cleared. Returns how many.
ZLEVO_WIDE ZLEVO_INLINE int DivideEight(double* slots, __m512i lo, __m512i hi, __m256i wbits,
                                        __mmask8 shared, double* quotient) {
  const __m512i evens = _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i cleared = _mm512_set_epi64(kUntouched, 0, kUntouched, 0, kUntouched, 0,
                                           kUntouched, 0);
  const __m512d sums = _mm512_castsi512_pd(_mm512_permutex2var_epi64(lo, evens, hi));
  // (The zero-masked form: GCC 12 warns of the unmasked one's undefined
  // source.)
  const __m512d wsums = _mm512_maskz_cvtps_pd(0xFF, _mm256_castsi256_ps(wbits));
  // The register form of the compression: storing it compressed is slow.
  _mm512_storeu_pd(quotient, _mm512_maskz_compress_pd(shared, _mm512_div_pd(sums, wsums)));
  _mm512_storeu_si512(slots, cleared);
  _mm512_storeu_si512(slots + 8, cleared);
  return std::popcount(static_cast<unsigned>(shared));
}

// The same with the divisions of eight slots at a time; eight slots none
// of which shares a series are passed over at once.
ZLEVO_WIDE int CollectQuotientsWide(Acc* acc, int from, int last, double* quotient,
                                    float* weightSums, std::size_t stride) {
  const __m512i odds = _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1);
  const __m512i untouched = _mm512_set1_epi64(kUntouched);
  int m = 0;
  int j = from;
  for (; j + 8 <= last + 1; j += 8) {
    double* slots = &acc[j].sum;
    const __m512i lo = _mm512_loadu_si512(slots);
    const __m512i hi = _mm512_loadu_si512(slots + 8);
    const __m512i tails = _mm512_permutex2var_epi64(lo, odds, hi);  // weight sums
    const __mmask8 shared = _mm512_cmpneq_epi64_mask(tails, untouched);
    // (The zero-masked form: as in DivideEight.)
    const __m256i wbits = _mm512_maskz_cvtepi64_epi32(0xFF, tails);
    if (weightSums != nullptr) {
      alignas(32) float eight[8];
      _mm256_store_si256(reinterpret_cast<__m256i*>(eight), wbits);
      float* to = weightSums + static_cast<std::size_t>(j) * stride;
      for (int k = 0; k < 8; ++k) to[static_cast<std::size_t>(k) * stride] = eight[k];
    }
    if (shared == 0) continue;
    m += DivideEight(slots, lo, hi, wbits, shared, quotient + m);
  }
  return m + CollectQuotientsScalar(acc, j, last, quotient + m, weightSums, stride);
}

// The same with the weight sums given: the slots hold the weighted sums only.
ZLEVO_WIDE int CollectGivenWide(Acc* acc, int from, int last, const float* weightSums,
                                double* quotient) {
  const __m256i untouched = _mm256_set1_epi32(static_cast<int>(kUntouched));
  int m = 0;
  int j = from;
  for (; j + 8 <= last + 1; j += 8) {
    const __m256i wbits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weightSums + j));
    const __mmask8 shared = _mm256_cmpneq_epi32_mask(wbits, untouched);
    if (shared == 0) continue;
    double* slots = &acc[j].sum;
    m += DivideEight(slots, _mm512_loadu_si512(slots), _mm512_loadu_si512(slots + 8), wbits,
                     shared, quotient + m);
  }
  return m + CollectGivenScalar(acc, j, last, weightSums, quotient + m);
}

// The sweep with four slots looked at at once, for processors with AVX2
// (nearly every x86-64 in use): long stretches of references that
// share no series with the period in hand, as daily series have, are passed
// over quickly. An untouched slot holds exactly {0.0, -0.0f, 0}.
__attribute__((target("avx2"))) int CollectQuotientsFour(Acc* acc, int from, int last,
                                                         double* quotient, float* weightSums,
                                                         std::size_t stride) {
  const __m256i cleared = _mm256_set_epi64x(kUntouched, 0, kUntouched, 0);
  int m = 0;
  int j = from;
  for (; j + 4 <= last + 1; j += 4) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc + j));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc + j + 2));
    const int same = _mm256_movemask_epi8(_mm256_cmpeq_epi64(lo, cleared)) &
                     _mm256_movemask_epi8(_mm256_cmpeq_epi64(hi, cleared));
    if (same != -1 || weightSums != nullptr) {
      m += CollectQuotientsScalar(acc, j, j + 3, quotient + m, weightSums, stride);
    }
  }
  return m + CollectQuotientsScalar(acc, j, last, quotient + m, weightSums, stride);
}

// The runs of a period, each by the kernel for its sign, which the compiler
// puts inline.
template <bool kWeights>
void AddRunsScalar(const Run* runs, std::size_t n, TermsTarget& into) {
  for (const Run* r = runs; r != runs + n; ++r) {
    if (r->contrary) {
      AddTermsScalar<true, kWeights>(into, r->from, r->to, r->xt, r->wv);
    } else {
      AddTermsScalar<false, kWeights>(into, r->from, r->to, r->xt, r->wv);
    }
  }
}

template <bool kWeights>
__attribute__((target("avx2"))) void AddRunsFour(const Run* runs, std::size_t n,
                                                 TermsTarget& into) {
  for (const Run* r = runs; r != runs + n; ++r) {
    if (r->contrary) {
      AddTermsFour<true, kWeights>(into, r->from, r->to, r->xt, r->wv);
    } else {
      AddTermsFour<false, kWeights>(into, r->from, r->to, r->xt, r->wv);
    }
  }
}

template <bool kWeights>
ZLEVO_WIDE void AddRunsWide(const Run* runs, std::size_t n, TermsTarget& into) {
  for (const Run* r = runs; r != runs + n; ++r) {
    if (r->contrary) {
      AddTermsWide<true, kWeights>(into, r->from, r->to, r->xt, r->wv);
    } else {
      AddTermsWide<false, kWeights>(into, r->from, r->to, r->xt, r->wv);
    }
  }
}

// (AVX2 adds nothing to the sweep with the weight sums given: the four-slot
// skip above looks at the slots' weight sums, which are not kept then.)
constexpr RecursionKernel kScalarKernel{&AddRunsScalar<true>, &AddRunsScalar<false>,
                                        &CollectQuotientsScalar, &CollectGivenScalar};
constexpr RecursionKernel kFourKernel{&AddRunsFour<true>, &AddRunsFour<false>,
                                      &CollectQuotientsFour, &CollectGivenScalar};
constexpr RecursionKernel kWideKernel{&AddRunsWide<true>, &AddRunsWide<false>,
                                      &CollectQuotientsWide, &CollectGivenWide};

}  // namespace

bool WideRecursionAvailable() {
  static const bool available = __builtin_cpu_supports("avx512f") &&
                                __builtin_cpu_supports("avx512dq") &&
                                __builtin_cpu_supports("avx512vl");
  return available;
}

const RecursionKernel& KernelFor(RecursionPath path) {
  switch (path) {
    case RecursionPath::kScalar: return kScalarKernel;
    case RecursionPath::kFour: return kFourKernel;
    case RecursionPath::kWide: return kWideKernel;
    case RecursionPath::kAuto: break;
  }
  if (WideRecursionAvailable()) return kWideKernel;
  return FourRecursionAvailable() ? kFourKernel : kScalarKernel;
}

bool FourRecursionAvailable() {
  static const bool available = __builtin_cpu_supports("avx2");
  return available;
}

}  // namespace zlevo
