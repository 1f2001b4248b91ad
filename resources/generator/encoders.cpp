/*
 * Serialises images and sound samples into complete BMP, JPEG, icon, cursor, animated cursor and
 * WAV files held in byte arrays. Multi-byte fields written here go through PutU16 and PutU32,
 * which fix the low-byte-first order whatever the host. The icon path nests: EncodeIconFile wraps
 * the result of EncodeIconImage16, and EncodeAnimatedCursor expects finished cursor files of that
 * kind. RIFF containers are built from the inside out, because Chunk has to know the size of its
 * body before it writes the header.
 */
#include "resources/generator/encoders.h"

#include <QColor>
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace stakko::assets {
namespace {

constexpr int kBmpFileHeaderBytes = 14;
constexpr int kBmpInfoHeaderBytes = 40;
constexpr int kIconSide = 32;
constexpr int kIconColours = 16;

// Only the low 16 bits are stored, low byte first: 0x1234 becomes 34 12.
void PutU16(QByteArray& out, std::uint32_t v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>((v >> 8) & 0xff));
}

void PutU32(QByteArray& out, std::uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}

// Four characters are copied regardless of the string's length, so shorter tags need padding, as
// in "seq ".
void PutTag(QByteArray& out, const char* tag) { out.append(tag, 4); }

// The fields add up to the 40 bytes announced in the first one. A positive height means the rows
// follow bottom-up. The closing zeros leave the resolution unset and declare a full colour table,
// which for 4 bits is sixteen entries.
void PutInfoHeader(QByteArray& out, int width, int height, int bits, std::uint32_t image_bytes) {
  PutU32(out, kBmpInfoHeaderBytes);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);  // planes
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutU32(out, 0);  // BI_RGB
  PutU32(out, image_bytes);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);
}

// The sixteen colours every 16-colour display knows; the icon's navy and
// yellow and the cursor's black, grey and white are all among them.
constexpr std::array<QRgb, kIconColours> kSixteenColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

int NearestOfSixteen(QRgb c) {
  int best = 0;
  // The largest possible distance is 3 * 255 * 255 = 195075, so the first colour always replaces
  // this start value. Ties keep the lower index: (160, 160, 160) is equally far from both greys
  // and gets 7, not 8.
  int best_distance = 1 << 30;
  for (int i = 0; i < kIconColours; ++i) {
    const int dr = qRed(c) - qRed(kSixteenColours[i]);
    const int dg = qGreen(c) - qGreen(kSixteenColours[i]);
    const int db = qBlue(c) - qBlue(kSixteenColours[i]);
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

QByteArray EncodeBmp24(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  // Rows are rounded up to a multiple of 4 bytes: 21 pixels take 63 bytes and are stored in 64.
  const int stride = (image.width() * 3 + 3) / 4 * 4;
  const auto pixel_bytes = static_cast<std::uint32_t>(stride * image.height());
  QByteArray out;
  out.append("BM", 2);
  // For a 21 x 4 image this is 14 + 40 + 256 = 310 bytes.
  PutU32(out, kBmpFileHeaderBytes + kBmpInfoHeaderBytes + pixel_bytes);
  PutU32(out, 0);
  PutU32(out, kBmpFileHeaderBytes + kBmpInfoHeaderBytes);
  PutInfoHeader(out, image.width(), image.height(), 24, pixel_bytes);
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray row;
    for (int x = 0; x < image.width(); ++x) {
      row.append(static_cast<char>(qBlue(line[x])));
      row.append(static_cast<char>(qGreen(line[x])));
      row.append(static_cast<char>(qRed(line[x])));
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    out.append(row);
  }
  return out;
}

QByteArray EncodeJpeg(const QImage& source, JpegMode mode, int quality) {
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);  // a generator may exit on a library fault
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.width());
  cinfo.image_height = static_cast<JDIMENSION>(image.height());
  cinfo.input_components = 4;
  // A Format_RGB32 pixel lies in memory as blue, green, red and a filler byte on little-endian
  // machines, which is this libjpeg-turbo layout. It lets the scan lines go in without a copy.
  cinfo.in_color_space = JCS_EXT_BGRX;
  // The defaults depend on the input colour space, so that is set first, and they would overwrite
  // the settings made below if called later.
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);
  // Choosing the colour space assigns default sampling factors with halved chroma, so this loop
  // must come after it. Equal factors keep full colour resolution.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  if (mode == JpegMode::kProgressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The library's interface takes non-const rows but only reads them. It advances next_scanline
    // itself, which ends the loop.
    auto* row = const_cast<JSAMPLE*>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  // Finishing flushes the last data and stores the final buffer address and size, so neither may
  // be used earlier. The library allocated the buffer with malloc and leaves it to the caller,
  // hence the copy and the free.
  jpeg_finish_compress(&cinfo);
  QByteArray out(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

QByteArray EncodeIconImage16(const QImage& source) {
  // The image is stretched to 32 x 32 without regard to its proportions.
  const QImage image = source.convertToFormat(QImage::Format_ARGB32).scaled(kIconSide, kIconSide);
  constexpr int xor_stride = kIconSide / 2;
  constexpr int and_stride = kIconSide / 8;
  // The strides are 16 and 4 bytes, both already multiples of 4, so no padding is needed: 20 * 32
  // = 640 bytes.
  constexpr int image_bytes = (xor_stride + and_stride) * kIconSide;
  QByteArray out;
  PutInfoHeader(out, kIconSide, kIconSide * 2, 4, image_bytes);
  for (QRgb c : kSixteenColours) {
    out.append(static_cast<char>(qBlue(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qRed(c)));
    out.append('\0');
  }
  // The mask is gathered apart because it has to follow the whole colour image, while both are
  // produced in the same pass.
  QByteArray mask;
  for (int y = kIconSide - 1; y >= 0; --y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::array<unsigned char, and_stride> mask_row{};
    for (int x = 0; x < kIconSide; x += 2) {
      int pair = 0;
      for (int k = 0; k < 2; ++k) {
        const QRgb c = line[x + k];
        const bool transparent = qAlpha(c) < 128;
        // A transparent pixel must have index 0, black: with its mask bit set the screen is kept
        // and then XORed with the colour, and a non-zero colour would alter the background.
        const int index = transparent ? 0 : NearestOfSixteen(c);
        pair = (pair << 4) | index;
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        if (transparent) mask_row[(x + k) / 8] |= 0x80 >> ((x + k) % 8);
      }
      out.append(static_cast<char>(pair));
    }
    mask.append(reinterpret_cast<const char*>(mask_row.data()), and_stride);
  }
  out.append(mask);
  return out;
}

QByteArray EncodeIconFile(const QImage& image, bool cursor, int hot_x, int hot_y) {
  const QByteArray body = EncodeIconImage16(image);
  constexpr int kDirBytes = 6 + 16;
  QByteArray out;
  PutU16(out, 0);
  PutU16(out, cursor ? 2 : 1);
  PutU16(out, 1);
  out.append(static_cast<char>(kIconSide));
  out.append(static_cast<char>(kIconSide));
  out.append(static_cast<char>(kIconColours));
  out.append('\0');
  // The same two fields hold the hot spot in a cursor, but the plane count and bits per pixel in
  // an icon.
  PutU16(out, cursor ? static_cast<std::uint32_t>(hot_x) : 1);
  PutU16(out, cursor ? static_cast<std::uint32_t>(hot_y) : 4);
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  PutU32(out, kDirBytes);
  out.append(body);
  return out;
}

namespace {

// The size field leaves out the padding byte that keeps chunks on even offsets. A body of 5 bytes
// gives 14 bytes in all, with 5 in the size field.
QByteArray Chunk(const char* tag, const QByteArray& body) {
  QByteArray out;
  PutTag(out, tag);
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out.append(body);
  if (body.size() % 2 != 0) out.append('\0');
  return out;
}

QByteArray Words(const std::vector<std::uint32_t>& values) {
  QByteArray out;
  for (std::uint32_t v : values) PutU32(out, v);
  return out;
}

}  // namespace

// Rates and sequence both run per step and need the same length. Each sequence entry is an index
// into cur_files, so a frame can be shown several times while being stored once.
QByteArray EncodeAnimatedCursor(const std::vector<QByteArray>& cur_files,
                                const std::vector<std::uint32_t>& rates_jiffies,
                                const std::vector<std::uint32_t>& sequence) {
  constexpr std::uint32_t kAnihBytes = 36;
  constexpr std::uint32_t kDefaultRate = 10;
  constexpr std::uint32_t kIconFramesWithSequence = 3;
  const auto frames = static_cast<std::uint32_t>(cur_files.size());
  const auto steps = static_cast<std::uint32_t>(sequence.size());
  // Nine words make the 36 bytes stated in the first. Width, height, bit count and planes stay
  // zero because the frames are icon data that carry their own; the flags value 3 says so and
  // announces the sequence chunk.
  const QByteArray anih =
      Words({kAnihBytes, frames, steps, 0, 0, 0, 0, kDefaultRate, kIconFramesWithSequence});
  QByteArray fram;
  PutTag(fram, "fram");
  for (const QByteArray& cur : cur_files) fram.append(Chunk("icon", cur));
  QByteArray acon;
  PutTag(acon, "ACON");
  acon.append(Chunk("anih", anih));
  acon.append(Chunk("rate", Words(rates_jiffies)));
  acon.append(Chunk("seq ", Words(sequence)));
  acon.append(Chunk("LIST", fram));
  return Chunk("RIFF", acon);
}

QByteArray EncodeWav16(const std::vector<float>& samples, int sample_rate) {
  QByteArray pcm;
  for (float s : samples) {
    // Without the clamp a sample beyond full scale would not fit 16 bits. Scaling by 32767 keeps
    // both signs symmetric, and 0.5 becomes 16384 after rounding.
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    const auto v = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutU16(pcm, static_cast<std::uint16_t>(v));
  }
  QByteArray fmt;
  PutU16(fmt, 1);  // PCM
  PutU16(fmt, 1);  // mono
  PutU32(fmt, static_cast<std::uint32_t>(sample_rate));
  PutU32(fmt, static_cast<std::uint32_t>(sample_rate * 2));
  PutU16(fmt, 2);
  PutU16(fmt, 16);
  QByteArray wave;
  PutTag(wave, "WAVE");
  wave.append(Chunk("fmt ", fmt));
  wave.append(Chunk("data", pcm));
  return Chunk("RIFF", wave);
}

}  // namespace stakko::assets
