// The two inner loops of the recursion (see fast_dyad_ratios.cpp): handing
// a series' terms to the accumulators of their reference periods, and adding
// up the accumulators' quotients. Each in a scalar form and, where the
// processor has AVX-512, a wide one; both give the same bits.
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

inline bool Shared(const Acc& a) { return std::bit_cast<std::uint32_t>(a.wsum) != kUntouched; }

// Series v's terms for the period in hand, whose reading is xt, against its
// readings in slots from..to - 1 (periods `period`, values `value`), each
// into the slot of its period: (wv * ratio) * estimate[j], the ratio turned
// over for a series that runs against the Mood.
using AddTermsFn = void (*)(const int* period, const double* value, std::size_t from,
                            std::size_t to, double xt, double wv, const double* estimate,
                            Acc* acc);

// Adds to `total`, in ascending order, the quotient sum / wsum of every slot
// from..last that a series shared, counts them in `m`, and clears them.
using AddQuotientsFn = void (*)(Acc* acc, int from, int last, double& total, int& m);

struct RecursionKernel {
  AddTermsFn with;     // a series that correlates positively with the Mood
  AddTermsFn against;  // one that correlates negatively
  AddQuotientsFn quotients;
};

const RecursionKernel& KernelFor(RecursionPath path);

}  // namespace zlevo
