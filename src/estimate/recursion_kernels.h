// The two inner loops of the recursion (see fast_dyad_ratios.cpp): handing
// each series' terms to the accumulators of their reference periods, and
// collecting the accumulators' quotients. Each in a scalar form and in forms
// for processors with AVX2 and with AVX-512; all give the same bits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "estimate/fast_dyad_ratios.h"

namespace zlevo {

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

inline constexpr std::uint32_t kUntouched = 0x80000000u;  // the bits of -0.0f

// Whether a weight sum got any weight: whether some series was shared.
inline bool SharedWeight(float wsum) { return std::bit_cast<std::uint32_t>(wsum) != kUntouched; }
inline bool Shared(const Acc& a) { return SharedWeight(a.wsum); }

// The ascending sum of one period's quotients, a chain of dependent
// additions, walked a few steps at a time between the next period's terms
// so that the processor works on both at once.
struct Chain {
  const double* next = nullptr;
  const double* end = nullptr;
  double total = 0.0;

  void Step() {
    if (next != end) total = total + *next++;
  }
  double Finish() {
    while (next != end) total = total + *next++;
    return total;
  }
};

// What one period's terms read and where they go.
struct TermsTarget {
  // By reading: its period's slot, counted in the slots' halves
  // (ReadingIndex::slotOffsets), so that a slot's address is a scaled index
  // with no multiplication a term.
  const std::uint32_t* slotOffset;
  const double* value;  // by reading: its value
  // By reading: the direction's estimate of its period, set once that
  // period is done. Read in the readings' order, beside their values, not
  // scattered over the periods.
  const double* estimate;
  Acc* acc;                // the slots, by period
  Chain chain;  // walked on the way
};

// One series' terms for the period in hand, whose reading is xt, against
// its readings from..to - 1, each into the slot of its period j:
// (wv * ratio) * (the estimate of j), the ratio turned over for a series
// that runs against the Mood.
struct Run {
  std::size_t from, to;
  double xt, wv;
  bool contrary;
};

// The runs in the order given (ascending series, as the sums need): one
// call a period, so that the kernel's setup is paid once, not per series.
using AddRunsFn = void (*)(const Run* runs, std::size_t n, TermsTarget& into);

// Appends to `quotient`, in ascending order, sum / wsum of every slot
// from..last that a series shared, and clears them; returns how many. The
// wide path stores whole groups of eight: `quotient` has room for seven more.
// Given `weightSums`, also writes every slot j's weight sum to
// weightSums[j * stride], -0.0f where no series was shared.
using CollectQuotientsFn = int (*)(Acc* acc, int from, int last, double* quotient,
                                   float* weightSums, std::size_t stride);
// The same for slots that hold only the weighted sums, their weight sums
// (by period) given.
using CollectGivenFn = int (*)(Acc* acc, int from, int last, const float* weightSums,
                               double* quotient);

struct RecursionKernel {
  AddRunsFn terms;     // weighted sums and weight sums
  AddRunsFn weighted;  // weighted sums only
  CollectQuotientsFn quotients;
  CollectGivenFn given;
};

inline constexpr int kQuotientSlack = 8;

const RecursionKernel& KernelFor(RecursionPath path);

}  // namespace zlevo
