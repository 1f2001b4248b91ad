#include "controls/speed_button.h"

#include <QMouseEvent>
#include <QPainter>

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
  painter.setPen(bottom_right);
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

SpeedButton::SpeedButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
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
    ReleaseGroupSiblings();
  }
  down_ = down;
  update();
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
  const auto siblings = parentWidget()->findChildren<SpeedButton*>(Qt::FindDirectChildrenOnly);
  for (SpeedButton* sibling : siblings) {
    if (sibling != this && sibling->group_index_ == group_index_ && sibling->down_) {
      sibling->down_ = false;
      sibling->update();
    }
  }
}

void SpeedButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  if (!transparent_ || !flat_) {
    painter.fillRect(rect(), kButtonFace);
  }
  const bool sunken = down_ || pressing_;
  if (sunken) {
    DrawEdge(painter, frame, true);
  } else if (!flat_ || hovered_) {
    DrawEdge(painter, frame, false);
  }
  if (!flat_ && !sunken) {
    painter.setPen(kButtonDarkShadow);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
  }
  if (!glyph_.isNull()) {
    const int shift = sunken ? 1 : 0;
    const QPoint at((width() - glyph_.width()) / 2 + shift,
                    (height() - glyph_.height()) / 2 + shift);
    painter.drawPixmap(at, glyph_);
  }
}

void SpeedButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressing_ = true;
    update();
  }
}

void SpeedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressing_) {
    return;
  }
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

}  // namespace stakko
