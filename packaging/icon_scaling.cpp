/*
 * Resizes a square icon by picking source pixels, and loads an icon file only if it has the
 * expected size. The scaling uses the width for both directions without checking the height, so it
 * relies on its caller for a square picture.
 */
#include "packaging/icon_scaling.h"

#include <QImageReader>

#include <stdexcept>
#include <string>

namespace stakko {

QImage ScaleNearest(const QImage& source, int size) {
  // With one 32-bit format on both sides, whole pixels can be copied, alpha included.
  const QImage from = source.convertToFormat(QImage::Format_ARGB32);
  const int n = from.width();
  QImage to(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    // From 32 to 48, target rows 0 to 3 take source rows 0, 0, 1 and 2.
    const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y * n / size));
    auto* out = reinterpret_cast<QRgb*>(to.scanLine(y));
    for (int x = 0; x < size; ++x) out[x] = in[x * n / size];
  }
  return to;
}

QImage LoadIconImage(const QString& path, int expected_size) {
  QImageReader reader(path);
  QImage image = reader.read();
  if (image.isNull()) {
    throw std::runtime_error("cannot read the icon " + path.toStdString() + ": " +
                             reader.errorString().toStdString());
  }
  if (image.width() != expected_size || image.height() != expected_size) {
    throw std::runtime_error("the icon " + path.toStdString() + " is " +
                             std::to_string(image.width()) + " x " +
                             std::to_string(image.height()) + ", not " +
                             std::to_string(expected_size) + " x " + std::to_string(expected_size));
  }
  return image;
}

}  // namespace stakko
