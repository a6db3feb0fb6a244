// The estimation's own generator against the C library's rand(), which the
// program's results have always been drawn from.
#include "estimate/glibc_rand.h"

#include <gtest/gtest.h>

#include <cstdlib>

using zlevo::GlibcRand;

TEST(GlibcRand, BeginsWithTheKnownNumbersOfSeedOne) {
  GlibcRand rng;
  for (const int known : {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335}) {
    EXPECT_EQ(rng(), known);
  }
}

TEST(GlibcRand, MatchesTheCLibraryForAMillionDraws) {
  // Seed 0 starts as 1 does; a seed of 2^31 or more starts from a negative
  // state word.
  for (const unsigned int seed : {1u, 0u, 4242u, 3000000000u}) {
    std::srand(seed);
    GlibcRand rng(seed);
    int first = 0;
    for (int k = 0; k < 1000000; ++k) {
      const int expected = std::rand();
      const int got = rng();
      if (k == 0) first = got;
      ASSERT_EQ(got, expected) << "seed " << seed << ", draw " << k + 1;
    }
    if (seed == 0) {
      EXPECT_EQ(first, 1804289383);
    }
  }
}
