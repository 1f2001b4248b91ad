#pragma once

#include <QObject>

#include <functional>
#include <set>

namespace stakko {

// Tells whether the pointer is over a window of the program, as the window
// system reports it entering and leaving them. While a modal window is open
// the windows it blocks hear nothing of the pointer, so then the pointer
// counts as over them.
class PointerWatch : public QObject {
 public:
  // `changed` hears every change, first with the state at creation.
  PointerWatch(std::function<void(bool over_ours)> changed, QObject* parent);

  bool OverOurs() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Report();

  std::function<void(bool)> changed_;
  // The windows the pointer has entered and not left; only compared, never
  // dereferenced, as a window may be gone by the time it is looked at.
  std::set<const QObject*> entered_;
  bool reported_ = false;
  bool last_ = false;
};

}  // namespace stakko
