#include "screen/client_area.h"

#include <QPaintEvent>
#include <QPainter>

namespace stakko {

ClientAreaWidget::ClientAreaWidget(const QImage& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
  // Every pixel comes from the image: nothing is erased before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(canvas.size());
}

void ClientAreaWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.drawImage(event->rect(), canvas_, event->rect());
}

}  // namespace stakko
