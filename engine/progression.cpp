/*
 * Pure arithmetic that derives the pace of play from the score counter: a rounded reduction, the
 * fall interval left after it, and the number of figure kinds.
 */
#include "engine/progression.h"

#include <cstdint>
#include <limits>

namespace stakko {

std::int32_t FallReduction(std::int32_t counter) {
  constexpr std::int64_t kDivisor = 100;
  const std::int64_t n = counter;
  // Floor division, so that the remainder is never negative.
  std::int64_t quotient = n / kDivisor;
  std::int64_t remainder = n % kDivisor;
  // Division truncates toward zero, so -150 gives -1 and -50, corrected here to -2 and 50; the tie
  // then keeps the even -2.
  if (remainder < 0) {
    remainder += kDivisor;
    --quotient;
  }
  const std::int64_t twice = 2 * remainder;
  if (twice > kDivisor || (twice == kDivisor && quotient % 2 != 0)) ++quotient;
  return static_cast<std::int32_t>(quotient);
}

std::uint32_t ReducedFallInterval(std::uint32_t interval, std::int32_t reduction) {
  // Signed 64 bits keep the subtraction from wrapping: 52 less 5 is 47, raised to 50.
  const std::int64_t next = static_cast<std::int64_t>(interval) - reduction;
  if (next < static_cast<std::int64_t>(kFallFloorMs)) return kFallFloorMs;
  if (next > std::numeric_limits<std::uint32_t>::max())
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(next);
}

std::uint8_t KindCountFor(std::int32_t counter, std::uint8_t current) {
  struct Step {
    std::int32_t up_to;
    std::uint8_t kinds;
  };
  // Kinds 11 and 12 come into play together.
  static constexpr Step kSteps[] = {{250, 7}, {350, 8}, {400, 9}, {450, 10}, {500, 12}};
  if (counter < 1) return current;
  // The first match wins, so limits must ascend: 251 passes 250 and gives 8.
  for (const Step& step : kSteps) {
    if (counter <= step.up_to) return step.kinds;
  }
  return current;
}

}  // namespace stakko
