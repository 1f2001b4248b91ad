/*
 * Draws from a generator seeded on construction and again at each Reseed, so two seedings within
 * the same millisecond of the day start the same sequence.
 */
#include "engine/system_random.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace stakko {

SystemRandom::SystemRandom() { Reseed(); }

void SystemRandom::Reseed() {
  using namespace std::chrono;
  const auto since_epoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  // The remainder stays below 86,400,000, so the cast to the seed type loses nothing.
  const auto of_today = since_epoch % duration_cast<milliseconds>(days{1});
  generator_.seed(static_cast<std::mt19937::result_type>(of_today.count()));
}

int SystemRandom::Below(int n) {
  // Zero or less would give the distribution below an upper bound under its lower one.
  if (n < 1)
    throw std::invalid_argument("a random number below " + std::to_string(n) + " does not exist");
  // uniform_int_distribution rejects the generator's uneven tail, so every
  // value is equally likely.
  return std::uniform_int_distribution<int>(0, n - 1)(generator_);
}

}  // namespace stakko
