#pragma once

// DecodeJpeg itself is declared in resource_access/resources.h; this adds what the
// header of a JPEG file says, for checks of the stored pictures.

#include <QByteArray>

#include <vector>

namespace stakko {

struct JpegHeader {
  int width = 0;
  int height = 0;
  int components = 0;
  int precision = 0;
  bool progressive = false;
  bool jfif = false;
  bool ycbcr = false;
  // Horizontal and vertical sampling factor of each component.
  std::vector<std::pair<int, int>> sampling;
};

// Throws PictureError with libjpeg's message when the data is not JPEG.
JpegHeader ReadJpegHeader(const QByteArray& data);

}  // namespace stakko
