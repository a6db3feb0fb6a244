// The random numbers of bootstrap replicates: a small generator with the
// same numbers on every platform and library, and the seeds of replicate r
// made from the run's seed and r alone, so a replicate draws the same
// whichever thread runs it and whenever.
#pragma once

#include <cstdint>

namespace zlevo {

// splitmix64's output function: mixes all 64 bits, one to one.
std::uint64_t Mix64(std::uint64_t z);

// xoshiro256**.
class Xoshiro256 {
 public:
  // The state is the splitmix64 sequence that starts at `key`.
  explicit Xoshiro256(std::uint64_t key);

  std::uint64_t Next();
  // Uniform in [0, 1), in steps of 2^-53.
  double Unit();
  // Uniform in 0 .. k - 1, for k >= 1.
  std::uint64_t Below(std::uint64_t k);

 private:
  std::uint64_t s_[4];
};

// What replicate r starts from. With K = Mix64(Mix64(seed) ^ r) and
// w_i = Mix64(K + i * 0x9E3779B97F4A7C15) (the splitmix64 sequence from K):
// the resampling draws from Xoshiro256(K) (state w_1 .. w_4), and the
// estimation's smoothing search from the seed w_5 >> 32.
struct ReplicateSeeds {
  std::uint64_t draws = 0;
  unsigned int smoothing = 0;
};
ReplicateSeeds SeedsOf(std::uint64_t seed, std::uint64_t replicate);

}  // namespace zlevo
