/*
 * Relays a QTimer's ticks as timeout() and can silence that clock without losing its phase.
 * since_start_ runs on through Sleep(), so Wake() can aim a single shot at the next beat. Beat()
 * then restores the periodic clock before passing the tick on.
 */
#include "screen/sleeping_timer.h"

namespace stakko {

SleepingTimer::SleepingTimer(QObject* parent) : QObject(parent) {
  connect(&clock_, &QTimer::timeout, this, &SleepingTimer::Beat);
}

void SleepingTimer::setInterval(int ms) {
  interval_ = ms;
  // Restarting also ends a sleep and counts the beats from now.
  if (active_) start();
}

void SleepingTimer::start() {
  active_ = true;
  asleep_ = false;
  catching_up_ = false;
  since_start_.start();
  clock_.setSingleShot(false);
  clock_.start(interval_);
}

void SleepingTimer::stop() {
  active_ = false;
  asleep_ = false;
  catching_up_ = false;
  clock_.stop();
}

void SleepingTimer::Sleep() {
  if (!active_ || asleep_) return;
  asleep_ = true;
  clock_.stop();
}

void SleepingTimer::Wake() {
  if (!active_ || !asleep_) return;
  asleep_ = false;
  catching_up_ = true;
  clock_.setSingleShot(true);
  clock_.start(DelayToNextBeat(since_start_.elapsed(), interval_));
}

// With interval 10, elapsed 34 gives 6, while elapsed 30 gives 10 % 10 = 0.
int SleepingTimer::DelayToNextBeat(qint64 elapsed, int interval) {
  if (interval <= 0) return 0;
  return static_cast<int>((interval - elapsed % interval) % interval);
}

void SleepingTimer::Beat() {
  if (catching_up_) {
    // Back on the beat: from here the period runs by itself again.
    catching_up_ = false;
    clock_.setSingleShot(false);
    clock_.start(interval_);
  }
  emit timeout();
}

}  // namespace stakko
