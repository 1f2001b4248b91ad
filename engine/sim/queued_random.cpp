/*
 * Serves random draws from a first-in, first-out queue and throws DrawError rather than make up a
 * value when the queue is empty or its next value does not fit.
 */
#include "engine/sim/queued_random.h"

#include <string>

namespace stakko {

void QueuedRandom::Push(int value) {
  if (queue_.size() == kMaxQueued) {
    throw DrawError("more than " + std::to_string(kMaxQueued) +
                    " random values are queued and not yet drawn");
  }
  queue_.push_back(value);
}

int QueuedRandom::Below(int n) {
  if (queue_.empty()) {
    throw DrawError("a random number below " + std::to_string(n) +
                    " was drawn, but none is queued");
  }
  const int value = queue_.front();
  queue_.pop_front();
  // The value has already left the queue when this throws. With n = 7, 0 to 6 pass and 7 is
  // refused.
  if (value < 0 || value >= n) {
    throw DrawError("the queued random number " + std::to_string(value) + " is not below " +
                    std::to_string(n));
  }
  return value;
}

}  // namespace stakko
