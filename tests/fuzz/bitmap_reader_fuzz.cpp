// The bitmap loader: ReadBitmap on the fuzz bytes; a picture it returns has
// the size its header claims and every row read from inside the data.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "resource_access/bitmap_reader.h"
#include "resource_access/resources.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::int32_t Le32(const std::uint8_t* p) {
  std::uint32_t v = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  std::int32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QImage image;
  try {
    image = stakko::ReadBitmap(bytes);
  } catch (const stakko::PictureError&) {
    return 0;
  }
  FUZZ_CHECK(size >= 54);
  const std::int32_t width = Le32(data + 18);
  const std::int64_t height = std::llabs(static_cast<std::int64_t>(Le32(data + 22)));
  FUZZ_CHECK(image.format() == QImage::Format_RGB32);
  FUZZ_CHECK(image.width() == width && image.height() == height);
  // Every row it copied lies inside the data.
  const std::uint32_t offset = static_cast<std::uint32_t>(Le32(data + 10));
  const std::int64_t stride = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
  FUZZ_CHECK(offset + stride * height <= static_cast<std::int64_t>(size));
  return 0;
}
