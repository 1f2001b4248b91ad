#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "screen/play_field.h"

namespace stakko::testing {

// What the client area shows under its labels and controls: the play field
// painted as the window paints it, within `where` only (the rest of
// `picture`, which is kClientSize, is left as it was).
inline void PaintClientArea(const PlayField& field, QImage& picture, const QRegion& where) {
  QPainter painter(&picture);
  painter.setClipRegion(where);
  field.Paint(painter, where.boundingRect());
}

inline QImage ClientAreaPicture(const PlayField& field) {
  QImage picture(PlayField::kClientSize, QImage::Format_RGB32);
  PaintClientArea(field, picture, picture.rect());
  return picture;
}

}  // namespace stakko::testing
