// The C library's rand() as glibc makes it (its default additive-feedback
// generator of degree 31), bit for bit, in a generator an estimation owns:
// results stay what the program has always printed, while estimations in
// one process, or on several threads, no longer share one sequence.
#pragma once

#include <array>
#include <cstdint>

namespace zlevo {

class GlibcRand {
 public:
  // As srand(seed); a seed of 0 starts as 1 does.
  explicit GlibcRand(unsigned int seed = 1);

  // The next number in 0..2147483647, as rand() gives it.
  int operator()();

 private:
  std::array<std::int32_t, 31> state_{};
  int front_ = 3;
  int rear_ = 0;
};

}  // namespace zlevo
