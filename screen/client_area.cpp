#include "screen/client_area.h"

#include <QPaintEvent>
#include <QPainter>

#include "screen/play_field.h"

namespace stakko {

ClientAreaWidget::ClientAreaWidget(const PlayField& field, QWidget* parent)
    : QWidget(parent), field_(field) {
  // Every pixel comes from the play field: nothing is erased before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(PlayField::kClientSize);
}

void ClientAreaWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  field_.Paint(painter, event->rect());
}

}  // namespace stakko
