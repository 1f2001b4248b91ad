#pragma once

#include <QCursor>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <utility>
#include <vector>

#include "resource_access/ani_file.h"

class QWidget;

namespace stakko {

class AnimatedCursor;

// Loads the animated cursor "anicursor_1" from the program's resources and
// shows it over `area`, a window or its client area, besides every area
// that installed it before; all of them step through the frames together.
// A later call replaces the cursor installed before. The cursor is the
// windows' own, never the application's: menus, tool tips and other
// programs' windows keep the system's cursors. Throws ResourceError or
// PictureError (resource_access/resources.h) when the cursor is missing or damaged.
void InstallAnimatedCursor(QWidget& area);

// The cursor installed last, or nullptr.
AnimatedCursor* InstalledAnimatedCursor();

// A jiffy, the unit of an animated cursor's rates, is 1/60 s.
int JiffiesToMs(std::uint32_t jiffies);

// How a platform reads a cursor's hot spot: X takes it in the device's
// pixels as it is given, the others in the window's pixels, widened by the
// pixmap's ratio.
enum class HotSpotIn { kWindowPixels, kDevicePixels };
HotSpotIn PlatformHotSpotUnits();

// A frame as the cursor of a screen with `scale` device pixels to the
// window's pixel: its pixels widened nearest-neighbour like the rest of the
// game's pixel art, its hot spot moving with them, so that it stands as
// large beside the desktop's own cursor as on an unscaled screen.
QCursor ScaledCursor(const CursorImage& frame, qreal scale,
                     HotSpotIn units = PlatformHotSpotUnits());

// Plays an animated cursor over a set of areas: each step shows its frame
// for its rate, then the next step, round and round.
class AnimatedCursor : public QObject {
 public:
  // Decodes every frame at once, so a damaged frame throws PictureError
  // before anything is shown.
  explicit AnimatedCursor(const AniFile& ani, QObject* parent = nullptr);
  ~AnimatedCursor() override;

  // Shows the cursor over `area` too, from the next step shown on; an area
  // that goes away is left out.
  void AddArea(QWidget& area);
  // Shows the first step's frame and starts stepping.
  void Start();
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
  // The frame's cursor for a screen of that scale.
  const QCursor& FrameCursor(int frame, qreal scale = 1.0) const;
  const QTimer& Timer() const { return timer_; }
  std::vector<QWidget*> Areas() const;

 private:
  void ShowStep();
  void ShowFrame();

  std::vector<CursorImage> frames_;
  // The frames' cursors for each scale of screen met so far.
  mutable std::map<qreal, std::vector<QCursor>> cursors_;
  std::vector<std::uint32_t> rates_;
  std::vector<std::uint32_t> sequence_;
  std::vector<QPointer<QWidget>> areas_;
  int step_ = 0;
  bool seen_ = true;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace stakko
