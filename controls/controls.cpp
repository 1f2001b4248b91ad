/*
 * Draws the lowered bevels of a window and its panels, and turns a plain-text label into one that
 * reports clicks. BevelRect does the line work for both PaintBevel, which paints a bevel with the
 * caller's painter, and Panel, which paints itself. A Bevel widget supplies only its shape,
 * geometry and visibility, so that painter must work in the coordinates of the bevel's parent.
 */
#include "controls/controls.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "controls/accessible_controls.h"
#include "controls/look.h"

namespace stakko {

namespace {

// One bevel rectangle: colour `top_left` along the left and top edges,
// `bottom_right` along the right and bottom ones, edges inclusive.
void BevelRect(QPainter& painter, const QRect& rect, const QColor& top_left,
               const QColor& bottom_right, BevelLines lines = BevelLines::kDrawn) {
  // Both branches paint the same pixels: the second colour takes the top-right corner, and its
  // bottom run starts at left + 1. For a rectangle 10 wide at x = 0 that run covers 1 to 9.
  if (lines == BevelLines::kWholePixels) {
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), top_left);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), top_left);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottom_right);
    painter.fillRect(QRect(rect.left() + 1, rect.bottom(), rect.width() - 1, 1), bottom_right);
    return;
  }
  painter.setPen(top_left);
  painter.drawLine(rect.left(), rect.bottom(), rect.left(), rect.top());
  painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
  painter.setPen(bottom_right);
  painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
  // The bottom-left corner keeps the first colour.
  painter.drawLine(rect.right(), rect.bottom(), rect.left() + 1, rect.bottom());
}

}  // namespace

Bevel::Bevel(Shape shape, QWidget* parent) : QWidget(parent), shape_(shape) {
  setFocusPolicy(Qt::NoFocus);
}

void PaintBevel(QPainter& painter, const Bevel& bevel, BevelLines lines) {
  // This asks only whether the bevel itself was hidden, so it is also painted while its window is
  // not yet shown.
  if (!bevel.isVisibleTo(bevel.parentWidget())) {
    return;
  }
  const QRect outer = bevel.geometry();
  if (bevel.GetShape() == Bevel::Shape::kBox) {
    BevelRect(painter, outer, kButtonShadow, kButtonHighlight, lines);
    return;
  }
  // An etched frame: a light rectangle one pixel in, a dark one over it.
  BevelRect(painter, outer.adjusted(1, 1, 0, 0), kButtonHighlight, kButtonHighlight, lines);
  // The order matters where the two cross. In a 10 by 10 frame the light lines lie at 1 and 9 and
  // the dark ones at 0 and 8, so (8, 1) and (1, 8) end up dark.
  BevelRect(painter, outer.adjusted(0, 0, -1, -1), kButtonShadow, kButtonShadow, lines);
}

Panel::Panel(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Qt no longer clears the ground before painting, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), kButtonFace);
  BevelRect(painter, rect(), kButtonShadow, kButtonHighlight);
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
  InstallAccessibleControls();
  setFocusPolicy(Qt::NoFocus);
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
}

bool ClickLabel::Clickable() const {
  return isSignalConnected(QMetaMethod::fromSignal(&ClickLabel::clicked));
}

void ClickLabel::SetCaption(const QString& text) {
  setText(text);
  adjustSize();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that was pressed, even with the pointer elsewhere by then,
  // so letting go outside the label cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
}

}  // namespace stakko
