// Binomial random numbers, exact in distribution for any number of trials:
// the count of successes in n trials of probability p.
#pragma once

#include <cstdint>

#include "bootstrap/replicate_random.h"

namespace zlevo {

// 0 for n <= 0 or p <= 0, n for p >= 1. Below 10 expected successes (of the
// rarer outcome) by inversion, counting up from 0; otherwise by Hormann's
// transformed rejection with decomposition (BTRD, 1993), whose cost does not
// grow with n.
std::int64_t DrawBinomial(std::int64_t n, double p, Xoshiro256& rng);

}  // namespace zlevo
