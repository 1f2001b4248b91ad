#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace stakko {

// A periodic timer that can sleep while its ticks would find nothing to do.
// Asleep it stays enabled (isActive() is true) and keeps its beat, but wakes
// the process no more; woken, its next tick comes where the period would
// have put it. The rest reads like QTimer: start() restarts the period,
// setInterval() restarts a running timer.
class SleepingTimer : public QObject {
  Q_OBJECT

 public:
  explicit SleepingTimer(QObject* parent = nullptr);

  void setTimerType(Qt::TimerType type) { clock_.setTimerType(type); }
  void setInterval(int ms);
  int interval() const { return interval_; }
  bool isActive() const { return active_; }
  void start();
  void stop();

  // No ticks until Wake(); an enabled timer stays enabled.
  void Sleep();
  // The next tick comes at the next beat of the period counted from start().
  void Wake();
  bool Sleeping() const { return active_ && asleep_; }

  // Milliseconds from `elapsed` (since the start) to the next whole period;
  // 0 when a tick is due now.
  static int DelayToNextBeat(qint64 elapsed, int interval);

 signals:
  void timeout();

 private:
  void Beat();

  QTimer clock_;
  QElapsedTimer since_start_;
  int interval_ = 0;
  bool active_ = false;
  bool asleep_ = false;
  // The clock runs a single shot to the next beat after a wake, then goes
  // back to its period.
  bool catching_up_ = false;
};

}  // namespace stakko
