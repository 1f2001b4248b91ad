#pragma once

#include <cstdint>

namespace stakko {

// The fall interval of a new game, and the shortest it ever gets: rows keep
// shortening it, and an interval of 0 (or one wrapped below 0) would stop
// the fall altogether.
inline constexpr std::uint32_t kStartFallMs = 500;
inline constexpr std::uint32_t kFallFloorMs = 50;

// Each counted row adds this to the counter; the score is 100 times it.
inline constexpr std::int32_t kPointsPerRow = 5;
inline constexpr std::int32_t kScorePerPoint = 100;

// While the counter stands in the goal window, rows are not counted and the
// first one plays the goal sound.
inline constexpr std::int32_t kGoalWindowFirst = 501;
inline constexpr std::int32_t kGoalWindowLast = 509;
// The picture box is this many pixels high at full size; its reveal stops
// below it.
inline constexpr std::int32_t kPictureFullHeight = 500;

inline constexpr std::uint8_t kStartKindCount = 7;

constexpr bool InGoalWindow(std::int32_t counter) {
  return counter >= kGoalWindowFirst && counter <= kGoalWindowLast;
}

// The whole number nearest to counter / 100, a half going to the even
// neighbour (250 gives 2, 350 gives 4).
std::int32_t FallReduction(std::int32_t counter);

// The interval after a reduction, never below kFallFloorMs. A negative
// reduction (a counter wrapped below zero) lengthens the interval.
std::uint32_t ReducedFallInterval(std::uint32_t interval, std::int32_t reduction);

// The kind count that a new counter value brings; outside 1..500 the count
// stays as it is.
std::uint8_t KindCountFor(std::int32_t counter, std::uint8_t current);

// 32-bit arithmetic of the counter wraps, as the game's counters always
// have, instead of overflowing.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace stakko
