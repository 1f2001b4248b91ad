#pragma once

#include <cstdint>

namespace stakko {

// The game's one pseudo-random generator. Injectable so that tests and the
// headless driver decide every draw.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Reseed from the time of day; called at every new game.
  virtual void Reseed() = 0;
  // A whole number from 0 to n - 1, each equally likely.
  virtual int Below(int n) = 0;
};

}  // namespace stakko
