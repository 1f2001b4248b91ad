#include "resource_access/animated_cursor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "resource_access/pointer_watch.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

constexpr double kMsPerJiffy = 1000.0 / 60.0;
constexpr char kCursorName[] = "anicursor_1";

// The cursor now shown; owned by the application object, so it goes when
// the application goes.
QPointer<AnimatedCursor>& Installed() {
  static QPointer<AnimatedCursor> installed;
  return installed;
}

}  // namespace

int JiffiesToMs(std::uint32_t jiffies) {
  // A rate of 0 would spin the timer; show such a step for one jiffy.
  return static_cast<int>(std::lround(std::max<std::uint32_t>(jiffies, 1) * kMsPerJiffy));
}

HotSpotIn PlatformHotSpotUnits() {
  return QGuiApplication::platformName() == QLatin1String("xcb") ? HotSpotIn::kDevicePixels
                                                                 : HotSpotIn::kWindowPixels;
}

QCursor ScaledCursor(const CursorImage& frame, qreal scale, HotSpotIn units) {
  if (scale == 1.0) {
    return QCursor(QPixmap::fromImage(frame.image), frame.hot_spot.x(), frame.hot_spot.y());
  }
  const QSize size(qRound(frame.image.width() * scale), qRound(frame.image.height() * scale));
  QPixmap pixmap =
      QPixmap::fromImage(frame.image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  pixmap.setDevicePixelRatio(scale);
  const QPoint hot_spot =
      units == HotSpotIn::kDevicePixels
          ? QPoint(qRound(frame.hot_spot.x() * scale), qRound(frame.hot_spot.y() * scale))
          : frame.hot_spot;
  return QCursor(pixmap, hot_spot.x(), hot_spot.y());
}

AnimatedCursor::AnimatedCursor(const AniFile& ani, QObject* parent)
    : QObject(parent), rates_(ani.rates), sequence_(ani.sequence) {
  for (const QByteArray& icon : ani.icons) {
    frames_.push_back(DecodeCursorImage(icon));
  }
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

AnimatedCursor::~AnimatedCursor() = default;

const QCursor& AnimatedCursor::FrameCursor(int frame, qreal scale) const {
  std::vector<QCursor>& cursors = cursors_[scale];
  if (cursors.empty()) {
    for (const CursorImage& image : frames_) cursors.push_back(ScaledCursor(image, scale));
  }
  return cursors[frame];
}

void AnimatedCursor::AddArea(QWidget& area) {
  if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end()) {
    areas_.emplace_back(&area);
  }
}

std::vector<QWidget*> AnimatedCursor::Areas() const {
  std::vector<QWidget*> areas;
  for (const QPointer<QWidget>& area : areas_) {
    if (!area.isNull()) areas.push_back(area.data());
  }
  return areas;
}

void AnimatedCursor::Start() {
  step_ = 0;
  clock_.start();
  ShowStep();
}

void AnimatedCursor::Advance() {
  step_ = (step_ + 1) % static_cast<int>(sequence_.size());
  ShowStep();
}

void AnimatedCursor::ShowStep() {
  ShowFrame();
  timer_.start(IntervalMs());
}

void AnimatedCursor::ShowFrame() {
  areas_.erase(std::remove_if(areas_.begin(), areas_.end(),
                              [](const QPointer<QWidget>& area) { return area.isNull(); }),
               areas_.end());
  for (const QPointer<QWidget>& area : areas_) {
    // Each area shows the frame for the scale of the screen it is on now,
    // which changes as its window moves to another monitor.
    const QCursor& shown = FrameCursor(Frame(), area->devicePixelRatio());
    area->setCursor(shown);
    // Over a window's area the animated cursor stands for every control's
    // own cursor too, the edit fields' I-beam included.
    for (QWidget* control : area->findChildren<QWidget*>()) {
      if (!control->isWindow() && control->testAttribute(Qt::WA_SetCursor)) {
        control->setCursor(shown);
      }
    }
  }
}

std::pair<int, int> AnimatedCursor::StepAt(qint64 elapsed_ms) const {
  qint64 cycle = 0;
  for (std::size_t step = 0; step < sequence_.size(); ++step) {
    cycle += JiffiesToMs(rates_[step]);
  }
  qint64 into = cycle > 0 ? elapsed_ms % cycle : 0;
  for (int step = 0; step < static_cast<int>(sequence_.size()); ++step) {
    const int interval = JiffiesToMs(rates_[step]);
    if (into < interval) return {step, static_cast<int>(interval - into)};
    into -= interval;
  }
  return {0, JiffiesToMs(rates_.empty() ? 0 : rates_[0])};
}

void AnimatedCursor::SetSeen(bool seen) {
  if (seen == seen_) return;
  seen_ = seen;
  if (!seen) {
    timer_.stop();
    return;
  }
  if (!clock_.isValid()) return;
  const auto [step, remaining] = StepAt(clock_.elapsed());
  step_ = step;
  ShowFrame();
  timer_.start(remaining);
}

void InstallAnimatedCursor(QWidget& area) {
  auto* cursor =
      new AnimatedCursor(ParseAni(LoadCursorData(kCursorName)), QCoreApplication::instance());
  QPointer<AnimatedCursor>& installed = Installed();
  // The new cursor takes over the areas of the one it replaces.
  if (!installed.isNull()) {
    for (QWidget* before : installed->Areas()) cursor->AddArea(*before);
  }
  cursor->AddArea(area);
  delete installed.data();
  installed = cursor;
  cursor->Start();
  // Stepping frames that no one sees would wake the program for nothing.
  new PointerWatch([cursor](bool over_ours) { cursor->SetSeen(over_ours); }, cursor);
}

AnimatedCursor* InstalledAnimatedCursor() { return Installed().data(); }

}  // namespace stakko
