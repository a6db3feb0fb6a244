#include "estimate/glibc_rand.h"

namespace zlevo {

GlibcRand::GlibcRand(unsigned int seed) {
  if (seed == 0) seed = 1;
  // The state starts from the seed by the minimal standard generator,
  // 16807 * x mod (2^31 - 1), in Schrage's form so nothing overflows; a
  // seed of 2^31 or more starts from its negative 32-bit reading.
  std::int32_t word = static_cast<std::int32_t>(seed);
  state_[0] = word;
  for (std::size_t i = 1; i < state_.size(); ++i) {
    const long hi = word / 127773;
    const long lo = word % 127773;
    word = static_cast<std::int32_t>(16807 * lo - 2836 * hi);
    if (word < 0) word += 2147483647;
    state_[i] = word;
  }
  // The first 310 numbers are thrown away.
  for (int k = 0; k < 310; ++k) (*this)();
}

int GlibcRand::operator()() {
  // Each number is the sum of the ones 31 and 3 places back, modulo 2^32;
  // its lowest bit is dropped.
  const std::uint32_t sum =
      static_cast<std::uint32_t>(state_[front_]) + static_cast<std::uint32_t>(state_[rear_]);
  state_[front_] = static_cast<std::int32_t>(sum);
  front_ = front_ + 1 == static_cast<int>(state_.size()) ? 0 : front_ + 1;
  rear_ = rear_ + 1 == static_cast<int>(state_.size()) ? 0 : rear_ + 1;
  return static_cast<int>(sum >> 1);
}

}  // namespace zlevo
