#include "frame/animated_cursor.h"

#include "frame/pointer_watch.h"
#include "frame/resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>

#include <cmath>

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

AnimatedCursor::AnimatedCursor(const AniFile& ani, QObject* parent)
    : QObject(parent), rates_(ani.rates), sequence_(ani.sequence) {
  for (const QByteArray& icon : ani.icons) {
    const CursorImage frame = DecodeCursorImage(icon);
    cursors_.emplace_back(QPixmap::fromImage(frame.image), frame.hot_spot.x(), frame.hot_spot.y());
  }
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

AnimatedCursor::~AnimatedCursor() = default;

void AnimatedCursor::Start(Override how) {
  step_ = 0;
  clock_.start();
  if (how == Override::kPush) {
    QGuiApplication::setOverrideCursor(cursors_[Frame()]);
  }
  shown_ = true;
  ShowStep();
}

void AnimatedCursor::Advance() {
  step_ = (step_ + 1) % static_cast<int>(sequence_.size());
  ShowStep();
}

void AnimatedCursor::ShowStep() {
  if (shown_) QGuiApplication::changeOverrideCursor(cursors_[Frame()]);
  timer_.start(IntervalMs());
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
  if (!shown_) return;
  const auto [step, remaining] = StepAt(clock_.elapsed());
  step_ = step;
  QGuiApplication::changeOverrideCursor(cursors_[Frame()]);
  timer_.start(remaining);
}

void InstallAnimatedCursor() {
  auto* cursor = new AnimatedCursor(ParseAni(LoadCursorData(kCursorName)), QCoreApplication::instance());
  QPointer<AnimatedCursor>& installed = Installed();
  // Replace our cursor in place; should the override stack have been emptied
  // meanwhile, put ours back on it.
  const bool replacing = !installed.isNull() && QGuiApplication::overrideCursor() != nullptr;
  delete installed.data();
  installed = cursor;
  cursor->Start(replacing ? AnimatedCursor::Override::kReplace : AnimatedCursor::Override::kPush);
  // Stepping frames that no one sees would wake the program for nothing.
  new PointerWatch([cursor](bool over_ours) { cursor->SetSeen(over_ours); }, cursor);
}

}  // namespace stakko
