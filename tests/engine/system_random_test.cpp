/*
 * Draws 2000 numbers for several bounds, checking range and rough evenness, then that a bound of
 * zero is refused.
 */
#include "engine/system_random.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

namespace stakko {
namespace {

TEST(SystemRandom, DrawsEveryValueBelowNAndNothingElse) {
  SystemRandom random;
  for (int n : {1, 4, 7, 12}) {
    std::array<int, 12> seen{};
    for (int draw = 0; draw < 2000; ++draw) {
      const int value = random.Below(n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      ++seen[value];
    }
    // Each value needs more than half its even share: for 7, above 142 draws.
    for (int value = 0; value < n; ++value)
      EXPECT_GT(seen[value], 2000 / n / 2) << n << ": " << value;
  }
  random.Reseed();
  EXPECT_THROW(random.Below(0), std::invalid_argument);
}

}  // namespace
}  // namespace stakko
