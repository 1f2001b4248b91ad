#pragma once

namespace stakko::pad {

// How far a stick must be pushed to press a direction, and how far it must
// come back to release it, out of SDL's 32767. Below the release point lies
// the dead zone, where a worn stick resting off-centre presses nothing; the
// gap between the two points keeps a direction from chattering while the
// stick trembles at the edge.
inline constexpr int kStickPress = 16000;
inline constexpr int kStickRelease = 10000;

// One axis of a stick read as two buttons, one at each end.
class StickAxis {
 public:
  enum class Side { kNone, kNegative, kPositive };

  // Takes the axis position and returns the end now held.
  Side Update(int value) {
    if (value <= -kStickPress) {
      side_ = Side::kNegative;
    } else if (value >= kStickPress) {
      side_ = Side::kPositive;
    } else if ((side_ == Side::kNegative && value > -kStickRelease) ||
               (side_ == Side::kPositive && value < kStickRelease)) {
      side_ = Side::kNone;
    }
    return side_;
  }

  Side Held() const { return side_; }

 private:
  Side side_ = Side::kNone;
};

}  // namespace stakko::pad
