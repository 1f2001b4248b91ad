/*
 * Adds a chosen state and keyboard handling to a clickable label. A press key emits the same
 * clicked() as the mouse and leaves chosen_ alone; the state changes only through SetChosen.
 */
#include "controls/picture_choice.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include "controls/accessible_controls.h"
#include "controls/keyboard_focus.h"

namespace stakko {

namespace {

// The focus frame lies this far inside the picture's edge.
constexpr int kFocusInset = 2;

}  // namespace

PictureChoice::PictureChoice(QWidget* parent) : ClickLabel(parent) {
  // Replaces the NoFocus that ClickLabel's constructor has just set, so it must come after it.
  setFocusPolicy(Qt::TabFocus);
  InstallAccessibleControls();
}

void PictureChoice::SetChosen(bool chosen) {
  if (chosen_ == chosen) return;
  chosen_ = chosen;
  QAccessible::State changed;
  // The flag names which state changed, not its new value. Accessibility clients ask for that
  // afterwards, so chosen_ is already updated here.
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

void PictureChoice::paintEvent(QPaintEvent* event) {
  // The picture goes first, or it would cover the frame.
  ClickLabel::paintEvent(event);
  if (keyboard_focus_ && hasFocus()) {
    QPainter painter(this);
    DrawFocusFrame(painter, rect().adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset));
  }
}

void PictureChoice::keyPressEvent(QKeyEvent* event) {
  if (IsPressKey(*event)) {
    // Pressing a key shows the frame even when the focus arrived for another reason, such as the
    // window being activated.
    keyboard_focus_ = true;
    update();
    emit clicked();
    return;
  }
  if (MoveFocusByArrow(*this, *event)) return;
  ClickLabel::keyPressEvent(event);
}

void PictureChoice::focusInEvent(QFocusEvent* event) {
  keyboard_focus_ = KeyboardMovedFocus(event->reason());
  update();
  ClickLabel::focusInEvent(event);
}

void PictureChoice::focusOutEvent(QFocusEvent* event) {
  keyboard_focus_ = false;
  update();
  ClickLabel::focusOutEvent(event);
}

}  // namespace stakko
