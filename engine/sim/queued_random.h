#pragma once

#include <deque>
#include <stdexcept>

#include "engine/random_source.h"

namespace stakko {

// A draw the script did not provide for, or provided wrongly.
class DrawError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Random numbers queued by the script, taken in order, one per draw.
// Reseeding does nothing: the script decides every draw.
class QueuedRandom : public RandomSource {
 public:
  void Push(int value) { queue_.push_back(value); }
  void Reseed() override {}
  int Below(int n) override;

 private:
  std::deque<int> queue_;
};

}  // namespace stakko
