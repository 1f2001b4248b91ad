#include <QPainter>
#include <QPolygon>

#include <cstdlib>

#include "resources/generator/pictures.h"

namespace stakko::assets {
namespace {

constexpr int kSide = 32;
constexpr int kCell = 8;

void FillCell(QImage& image, int column, int row, const QColor& c) {
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x)
      image.setPixelColor((column - 1) * kCell + x, (row - 1) * kCell + y, c);
  }
}

}  // namespace

QImage MainIcon() {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const QColor navy(0, 0, 128), yellow(255, 255, 0);
  for (auto [c, r] : {std::pair{2, 3}, {1, 4}, {2, 4}, {3, 4}}) FillCell(image, c, r, navy);
  for (auto [c, r] : {std::pair{3, 2}, {3, 3}, {4, 3}, {4, 4}}) FillCell(image, c, r, yellow);
  return image;
}

// A little black creature shaped like a pointer, its tip on the hot spot,
// a grey rim so it shows on dark windows, and one white eye that winks.
QImage CursorFrame(int narrowing) {
  QImage body(kSide, kSide, QImage::Format_ARGB32);
  body.fill(Qt::transparent);
  {
    QPainter p(&body);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPolygon shape({QPoint(1, 1), QPoint(1, 23), QPoint(6, 18), QPoint(10, 26),
                          QPoint(13, 25), QPoint(10, 17), QPoint(17, 17)});
    p.drawPolygon(shape);
  }
  QImage image = body.copy();
  const QColor grey(128, 128, 128);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (qAlpha(body.pixel(x, y)) != 0) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy) {
        for (int dx = -1; dx <= 1 && !touches; ++dx) {
          const int nx = x + dx, ny = y + dy;
          touches =
              nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && qAlpha(body.pixel(nx, ny)) != 0;
        }
      }
      if (touches) image.setPixelColor(x, y, grey);
    }
  }
  // The eye, an almond six pixels wide: five rows open, three narrowed, the
  // closed lid a single grey line. The pupil looks ahead, up the pointer.
  const int half_height = narrowing == 0 ? 2 : narrowing == 1 ? 1 : 0;
  const int eye_x = 3, eye_y = 11, eye_w = 6;
  for (int dy = -half_height; dy <= half_height; ++dy) {
    const int inset = std::abs(dy) == half_height && half_height > 0 ? 1 : 0;
    for (int x = eye_x + inset; x < eye_x + eye_w - inset; ++x) {
      image.setPixelColor(x, eye_y + dy, narrowing == 2 ? grey : QColor(Qt::white));
    }
  }
  if (narrowing < 2) {
    for (int dy = -(half_height > 1 ? 1 : 0); dy <= 0; ++dy) {
      image.setPixelColor(eye_x + 3, eye_y + dy, Qt::black);
      image.setPixelColor(eye_x + 4, eye_y + dy, Qt::black);
    }
  }
  return image;
}

}  // namespace stakko::assets
