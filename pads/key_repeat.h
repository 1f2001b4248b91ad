#pragma once

#include <QTimer>

#include <functional>
#include <optional>

namespace stakko {

// How a held key repeats: the wait before the first repeat and the time
// between repeats, or no repeat at all.
struct KeyRepeatTiming {
  int delay_ms = 0;
  int interval_ms = 0;
  bool repeats = true;
};

// Where the desktop does not say: a quarter second, then 30 a second.
inline constexpr KeyRepeatTiming kDefaultKeyRepeat{250, 33, true};

// The keyboard's repeat as the player set it on the desktop: the X server's
// keyboard controls on X11, else the default.
KeyRepeatTiming DesktopKeyRepeat();

// Repeats held inputs as a keyboard repeats held keys: an input fires when
// pressed, and again after the delay and then at every interval for as long
// as it is held and remains the last one pressed. The timing is asked for at
// the first press, not before.
class HeldKeyRepeat {
 public:
  HeldKeyRepeat(std::function<KeyRepeatTiming()> timing, std::function<void(int)> fire);

  void Press(int input);
  void Release(int input);
  // The input now repeating, if any.
  std::optional<int> Repeating() const { return repeating_; }

 private:
  void Repeat();

  std::function<KeyRepeatTiming()> timing_source_;
  std::function<void(int)> fire_;
  std::optional<KeyRepeatTiming> timing_;
  std::optional<int> repeating_;
  QTimer timer_;
};

}  // namespace stakko
