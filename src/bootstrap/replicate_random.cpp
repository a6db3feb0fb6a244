#include "bootstrap/replicate_random.h"

namespace zlevo {

namespace {

constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Word i (from 1) of the splitmix64 sequence that starts at `key`.
std::uint64_t SplitMixWord(std::uint64_t key, std::uint64_t i) { return Mix64(key + i * kGolden); }

}  // namespace

std::uint64_t Mix64(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Xoshiro256::Xoshiro256(std::uint64_t key) {
  for (std::uint64_t i = 0; i < 4; ++i) s_[i] = SplitMixWord(key, i + 1);
  // An all-zero state would give zeros for ever; Mix64 maps only 0 to 0.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = kGolden;
}

std::uint64_t Xoshiro256::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double Xoshiro256::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

std::uint64_t Xoshiro256::Below(std::uint64_t k) {
  // The high half of a 64 x 64-bit product, in 32-bit pieces: portable, and
  // off from uniform by at most k / 2^64.
  const std::uint64_t x = Next();
  const std::uint64_t xl = x & 0xFFFFFFFFull, xh = x >> 32;
  const std::uint64_t kl = k & 0xFFFFFFFFull, kh = k >> 32;
  const std::uint64_t ll = xl * kl, lh = xl * kh, hl = xh * kl, hh = xh * kh;
  const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFull) + (hl & 0xFFFFFFFFull);
  return hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}

ReplicateSeeds SeedsOf(std::uint64_t seed, std::uint64_t replicate) {
  const std::uint64_t key = Mix64(Mix64(seed) ^ replicate);
  ReplicateSeeds seeds;
  seeds.draws = key;
  seeds.smoothing = static_cast<unsigned int>(SplitMixWord(key, 5) >> 32);
  return seeds;
}

}  // namespace zlevo
