/*
 * Holds the keyboard rules shared by the controls that can take the focus: which keys press, how
 * arrows travel and when a focus frame is due. A control passes its key events through IsPressKey
 * and MoveFocusByArrow, and its focus reason through KeyboardMovedFocus.
 */
#include "controls/keyboard_focus.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include "controls/look.h"

namespace stakko {

bool KeyboardMovedFocus(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

void DrawFocusFrame(QPainter& painter, const QRect& bounds) {
  QPen dots(kButtonDarkShadow);
  dots.setStyle(Qt::DotLine);
  painter.save();
  painter.setPen(dots);
  painter.setBrush(Qt::NoBrush);
  // An outline one pixel wide reaches one pixel past the rectangle's size, so 20 by 10 bounds are
  // drawn as 19 by 9 to stay inside.
  painter.drawRect(bounds.adjusted(0, 0, -1, -1));
  painter.restore();
}

bool IsPressKey(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return false;
  return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return ||
         event.key() == Qt::Key_Enter;
}

namespace {

bool TakesTabFocus(const QWidget& widget) {
  return (widget.focusPolicy() & Qt::TabFocus) != 0 && widget.isVisible() && widget.isEnabled();
}

// The next (or previous) control of the window that Tab would reach.
QWidget* NeighbourInChain(QWidget& from, bool next) {
  QWidget* window = from.window();
  QWidget* at = &from;
  // The focus chain is a ring, so the walk ends back at `from` when no other control qualifies.
  do {
    at = next ? at->nextInFocusChain() : at->previousInFocusChain();
    if (at != &from && at->window() == window && TakesTabFocus(*at)) return at;
  } while (at != &from);
  return nullptr;
}

}  // namespace

bool MoveFocusByArrow(QWidget& from, const QKeyEvent& event) {
  bool next = true;
  switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
      break;
    case Qt::Key_Left:
    case Qt::Key_Up:
      next = false;
      break;
    default:
      return false;
  }
  QWidget* to = NeighbourInChain(from, next);
  if (to == nullptr) return false;
  // The Tab reasons make KeyboardMovedFocus true for the receiver, which then shows its frame.
  to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

}  // namespace stakko
