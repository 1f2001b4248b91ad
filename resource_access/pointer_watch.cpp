#include "resource_access/pointer_watch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

#include <utility>

namespace stakko {

PointerWatch::PointerWatch(std::function<void(bool)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
  // A window that appeared under a pointer that has not moved since may
  // have had no enter reported yet: ask where the pointer is.
  if (const QWindow* under = QGuiApplication::topLevelAt(QCursor::pos())) {
    entered_.insert(under);
  }
  QCoreApplication::instance()->installEventFilter(this);
  Report();
}

bool PointerWatch::OverOurs() const {
  return !entered_.empty() || QGuiApplication::modalWindow() != nullptr;
}

bool PointerWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched->isWindowType()) {
    switch (event->type()) {
      case QEvent::Enter:
        entered_.insert(watched);
        Report();
        break;
      case QEvent::Leave:
      case QEvent::Hide:
        entered_.erase(watched);
        Report();
        break;
      // A modal window opening or closing blocks or frees the others.
      case QEvent::WindowBlocked:
      case QEvent::WindowUnblocked:
        Report();
        break;
      default:
        break;
    }
  }
  return false;
}

void PointerWatch::Report() {
  const bool over = OverOurs();
  if (reported_ && over == last_) return;
  reported_ = true;
  last_ = over;
  changed_(over);
}

}  // namespace stakko
