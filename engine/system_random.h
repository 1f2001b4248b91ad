#pragma once

#include <random>

#include "engine/random_source.h"

namespace stakko {

// The game's generator: a Mersenne twister with an unbiased draw, reseeded
// from the milliseconds of the time of day.
class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  void Reseed() override;
  // n must be at least 1.
  int Below(int n) override;

 private:
  std::mt19937 generator_;
};

}  // namespace stakko
