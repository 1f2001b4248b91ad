#pragma once

#include <cstddef>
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
// Reseeding does nothing: the script decides every draw. At most
// kMaxQueued values wait at a time, far more than a game draws (two for
// each figure), so that no script can make the queue grow without end.
class QueuedRandom : public RandomSource {
 public:
  static constexpr std::size_t kMaxQueued = std::size_t{1} << 20;

  // Raises DrawError when kMaxQueued values already wait.
  void Push(int value);
  void Reseed() override {}
  int Below(int n) override;

 private:
  std::deque<int> queue_;
};

}  // namespace stakko
