/*
 * Paints a tool button and turns mouse and keyboard presses into clicks. Both kinds of press end
 * in Click, which settles the group's state before emitting clicked(), so a listener already sees
 * the new Down(). Buttons of a group find each other through their common parent and share no
 * other record. The pressed look comes from down_, which lasts, or pressing_, which holds only
 * while the mouse button does.
 */
#include "controls/speed_button.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible_controls.h"
#include "controls/keyboard_focus.h"
#include "controls/look.h"

namespace stakko {

namespace {

// Draws a one-pixel 3-D edge inside rect: light on the top and left when
// raised, dark there when sunken.
void DrawEdge(QPainter& painter, const QRect& rect, bool sunken) {
  const QColor top_left = sunken ? kButtonShadow : kButtonHighlight;
  const QColor bottom_right = sunken ? kButtonHighlight : kButtonShadow;
  painter.setPen(top_left);
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  // The second pair of lines runs over the ends of the first, so the top-right and bottom-left
  // corners take this colour.
  painter.setPen(bottom_right);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
  InstallAccessibleControls();
}

void SpeedButton::SetGlyph(const QPixmap& glyph) {
  glyph_ = glyph;
  update();
}

void SpeedButton::SetFlat(bool flat) {
  flat_ = flat;
  update();
}

void SpeedButton::SetDown(bool down) {
  if (down && group_index_ > 0) {
    // The others go up before this one goes down, so assistive tools hear the release first and
    // the group does not pass through two buttons down.
    ReleaseGroupSiblings();
  }
  // Taken before the assignment, so that setting the same state again repaints but reports
  // nothing.
  const bool changed = down_ != down;
  down_ = down;
  update();
  if (changed) ReportPressedState();
}

void SpeedButton::SetTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void SpeedButton::Click() {
  ToggleInGroup();
  emit clicked();
}

void SpeedButton::ToggleInGroup() {
  if (group_index_ == 0) {
    return;
  }
  // A button that is already down stays down unless the group allows all up, yet Click still emits
  // clicked() for it. SetDown(false) called directly does not ask allow_all_up_.
  if (!down_) {
    SetDown(true);
  } else if (allow_all_up_) {
    SetDown(false);
  }
}

void SpeedButton::ReleaseGroupSiblings() {
  if (parentWidget() == nullptr) {
    return;
  }
  // Only direct children of the parent count: a button with the same index inside a nested widget
  // is not released.
  const auto siblings = parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly);
  for (SpeedButton* sibling : siblings) {
    if (sibling != this && sibling->group_index_ == group_index_ && sibling->down_) {
      sibling->down_ = false;
      sibling->update();
      sibling->ReportPressedState();
    }
  }
}

// A screen reader hears a sticky button go down or up, whatever moved it.
void SpeedButton::ReportPressedState() {
  // A button with group index 0 can be set down too, but it is no toggle and has no pressed state
  // to announce.
  if (!Sticky()) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
}

void SpeedButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  // The ground is left unpainted only when the button is both transparent and flat.
  if (!transparent_ || !flat_) {
    painter.fillRect(rect(), kButtonFace);
  }
  const bool sunken = down_ || pressing_;
  if (sunken) {
    DrawEdge(painter, frame, true);
  } else if (!flat_ || hovered_) {
    DrawEdge(painter, frame, false);
  }
  // These lines fall on the right and bottom edge that DrawEdge has just drawn, so they must come
  // after it to darken it.
  if (!flat_ && !sunken) {
    painter.setPen(kButtonDarkShadow);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
  }
  if (!glyph_.isNull()) {
    // A sunken button moves its glyph one pixel right and down. With a width of 25 and a glyph of
    // 16, it starts at 9 / 2 = 4, or at 5 when sunken.
    const int shift = sunken ? 1 : 0;
    const QPoint at((width() - glyph_.width()) / 2 + shift,
                    (height() - glyph_.height()) / 2 + shift);
    painter.drawPixmap(at, glyph_);
  }
  if (keyboard_focus_ && hasFocus()) {
    DrawFocusFrame(painter, rect().adjusted(2, 2, -2, -2));
  }
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressing_ = true;
    update();
  }
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  // Without a left press that began on this button there is nothing to finish.
  if (event->button() != Qt::LeftButton || !pressing_) {
    return;
  }
  // Cleared before Click, so the button is not left looking pressed while a listener runs, for
  // instance one that opens a dialog.
  pressing_ = false;
  update();
  if (rect().contains(event->position().toPoint())) {
    Click();
  }
}

void SpeedButton::enterEvent(QEnterEvent* /*event*/) {
  hovered_ = true;
  update();
}

void SpeedButton::leaveEvent(QEvent* /*event*/) {
  hovered_ = false;
  update();
}

void SpeedButton::keyPressEvent(QKeyEvent* event) {
  if (IsPressKey(*event)) {
    // The frame appears on a key press even if the focus did not come from Tab or an arrow.
    keyboard_focus_ = true;
    update();
    Click();
    return;
  }
  if (MoveFocusByArrow(*this, *event)) return;
  QWidget::keyPressEvent(event);
}

void SpeedButton::focusInEvent(QFocusEvent* event) {
  keyboard_focus_ = KeyboardMovedFocus(event->reason());
  update();
  QWidget::focusInEvent(event);
}

void SpeedButton::focusOutEvent(QFocusEvent* event) {
  keyboard_focus_ = false;
  update();
  QWidget::focusOutEvent(event);
}

// The hint is the button's name: a new hint is a new name.
bool SpeedButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTipChange) {
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
  }
  return QWidget::event(event);
}

}  // namespace stakko
