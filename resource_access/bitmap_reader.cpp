/*
 * Turns the bytes of a .bmp file into an RGB32 image, and hands icon and cursor files to Qt's
 * reader. ReadBitmap takes the header fields through U16 and U32, checks them all before it
 * allocates or touches a pixel, then copies row by row. A failed check leaves through FailBitmap
 * as a PictureError, while ReadIconFile reports failure by a null image.
 */
#include "resource_access/bitmap_reader.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "resource_access/resources.h"

namespace stakko {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr std::uint32_t kMinInfoHeaderBytes = 40;
constexpr int kBitsPerPixel = 24;
constexpr std::uint32_t kNoCompression = 0;
// No bitmap of ours comes near this; a larger claim is a damaged header.
constexpr std::int64_t kMaxBitmapSide = 16384;

// Little-endian, whatever the host's order. There is no bounds check: the caller makes sure that
// at + 3 lies within the data.
std::uint32_t U32(const QByteArray& d, int at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  // The top byte is widened to unsigned first, since 0x80 or more shifted by 24 would overflow an
  // int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint16_t U16(const QByteArray& d, int at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

[[noreturn]] void FailBitmap(const std::string& why) {
  throw PictureError("Bitmap image is not valid: " + why);
}

}  // namespace

QImage ReadBitmap(const QByteArray& file) {
  // These 54 bytes cover every fixed offset read below, the last being 30 to 33.
  if (file.size() < kFileHeaderBytes + static_cast<int>(kMinInfoHeaderBytes))
    FailBitmap("file too short");
  if (file[0] != 'B' || file[1] != 'M') FailBitmap("not a BMP file");
  const std::uint32_t pixel_offset = U32(file, 10);
  const std::uint32_t info_bytes = U32(file, 14);
  const auto width = static_cast<std::int32_t>(U32(file, 18));
  const auto height = static_cast<std::int32_t>(U32(file, 22));
  const std::uint16_t planes = U16(file, 26);
  const std::uint16_t bits = U16(file, 28);
  const std::uint32_t compression = U32(file, 30);

  if (info_bytes < kMinInfoHeaderBytes) FailBitmap("information header too short");
  if (planes != 1) FailBitmap("plane count is not 1");
  if (bits != kBitsPerPixel) FailBitmap("not 24 bits per pixel");
  if (compression != kNoCompression) FailBitmap("compressed bitmaps are not supported");
  // Widened before the sign is dropped, as the lowest 32-bit height has no positive counterpart in
  // 32 bits.
  const std::int64_t rows = std::llabs(static_cast<std::int64_t>(height));
  if (width <= 0 || rows == 0 || width > kMaxBitmapSide || rows > kMaxBitmapSide)
    FailBitmap("bad dimensions");
  if (pixel_offset < kFileHeaderBytes + static_cast<std::int64_t>(info_bytes))
    FailBitmap("pixel data overlaps the header");

  // Rounds a row up to a multiple of 4 bytes: a width of 5 gives 15 bytes, (15 + 3) / 4 * 4 = 16.
  const std::int64_t stride = (static_cast<std::int64_t>(width) * 3 + 3) / 4 * 4;
  if (static_cast<std::int64_t>(pixel_offset) + stride * rows > file.size())
    FailBitmap("pixel data truncated");

  QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
  if (image.isNull()) FailBitmap("out of memory");
  const bool bottom_up = height > 0;
  const auto* pixels = reinterpret_cast<const unsigned char*>(file.constData()) + pixel_offset;
  for (int r = 0; r < rows; ++r) {
    const unsigned char* src = pixels + stride * r;
    auto* dst =
        reinterpret_cast<QRgb*>(image.scanLine(bottom_up ? static_cast<int>(rows) - 1 - r : r));
    // The file stores blue, green, red; the padding at the row's end is never read.
    for (int x = 0; x < width; ++x) dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
  }
  return image;
}

QImage ReadIconFile(const QByteArray& file, const char* format) {
  QBuffer device;
  device.setData(file);
  device.open(QIODevice::ReadOnly);
  QImageReader reader(&device, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace stakko
