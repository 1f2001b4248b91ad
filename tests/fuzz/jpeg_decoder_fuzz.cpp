// The JPEG decoder: DecodeJpeg and ReadJpegHeader on the fuzz bytes; both
// agree on the picture's size, and a damaged file is an error, never a
// picture padded with grey.
#include <QByteArray>
#include <QImage>

#include <cstdint>

#include "resource_access/jpeg_decoder.h"
#include "resource_access/resources.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  stakko::JpegHeader header;
  bool header_read = true;
  try {
    header = stakko::ReadJpegHeader(bytes);
  } catch (const stakko::PictureError&) {
    header_read = false;
  }
  QImage image;
  try {
    image = stakko::DecodeJpeg(bytes);
  } catch (const stakko::PictureError&) {
    return 0;
  }
  // A picture needs its header: whatever decodes has one that reads.
  FUZZ_CHECK(header_read);
  FUZZ_CHECK(image.format() == QImage::Format_RGB32);
  FUZZ_CHECK(image.width() == header.width && image.height() == header.height);
  return 0;
}
