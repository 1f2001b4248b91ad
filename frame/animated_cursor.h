#pragma once

#include "frame/ani_file.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <utility>
#include <vector>

namespace stakko {

// Loads the animated cursor "anicursor_1" from the program's resources and
// makes it the application's override cursor, stepping its frames at their
// own rates. A later call replaces the cursor installed before. Throws
// ResourceError or PictureError (frame/resources.h) when the cursor is
// missing or damaged.
void InstallAnimatedCursor();

// A jiffy, the unit of an animated cursor's rates, is 1/60 s.
int JiffiesToMs(std::uint32_t jiffies);

// Plays an animated cursor as the application's override cursor: each step
// shows its frame for its rate, then the next step, round and round.
class AnimatedCursor : public QObject {
 public:
  enum class Override { kPush, kReplace };

  // Decodes every frame at once, so a damaged frame throws PictureError
  // before anything is shown.
  explicit AnimatedCursor(const AniFile& ani, QObject* parent = nullptr);
  ~AnimatedCursor() override;

  // Shows the first step's frame and starts stepping. kPush puts a new
  // override cursor on the application's stack, kReplace changes the top one.
  void Start(Override how);
  // Moves to the next step now (the timer calls this).
  void Advance();
  // While no window of ours is under the pointer nobody sees the cursor:
  // its frames are not stepped. Seen again, it shows the step that its
  // clock, running since Start, has reached.
  void SetSeen(bool seen);
  bool Seen() const { return seen_; }
  // The step shown `elapsed_ms` after Start, and how long it still stays.
  std::pair<int, int> StepAt(qint64 elapsed_ms) const;

  int Step() const { return step_; }
  int Frame() const { return static_cast<int>(sequence_[step_]); }
  int IntervalMs() const { return JiffiesToMs(rates_[step_]); }
  const QCursor& FrameCursor(int frame) const { return cursors_[frame]; }
  const QTimer& Timer() const { return timer_; }

 private:
  void ShowStep();

  std::vector<QCursor> cursors_;
  std::vector<std::uint32_t> rates_;
  std::vector<std::uint32_t> sequence_;
  int step_ = 0;
  bool shown_ = false;
  bool seen_ = true;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace stakko
