/*
 * Encodes a list of frames as one looping GIF. EncodeAnimatedGif converts the frames to 32-bit
 * pixels, has BuildPalette derive one palette from all of them, and then sends each frame through
 * Indices, Lzw and PutSubBlocks. The screen size comes from the first frame and is written for
 * every image, so the frames must share the same dimensions. The code width in Lzw has to change
 * in step with the decoder's, since the stream carries no marker for it.
 */
#include <QColor>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "resources/generator/encoders.h"

namespace stakko::assets {
namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kMaxCodes = 1 << kMaxCodeBits;
constexpr int kSubBlockBytes = 255;
// The number of rounds is fixed, with no test for convergence, so the running time depends just on
// pixel count and palette size.
constexpr int kPaletteRounds = 12;

void PutU16(QByteArray& out, int v) {
  out.append(static_cast<char>(v & 0xff));
  out.append(static_cast<char>((v >> 8) & 0xff));
}

struct Rgb {
  double r = 0, g = 0, b = 0;
};

double Distance(const Rgb& a, QRgb c) {
  const double dr = a.r - qRed(c), dg = a.g - qGreen(c), db = a.b - qBlue(c);
  return dr * dr + dg * dg + db * db;
}

// k-means over every pixel of every frame: the lettering's anti-aliased
// edges get colours of their own instead of a fixed ramp's nearest guess.
std::vector<Rgb> BuildPalette(const std::vector<QImage>& frames, int size) {
  // Reading scan lines as QRgb relies on the 32-bit format that EncodeAnimatedGif converts to
  // beforehand.
  std::vector<QRgb> pixels;
  for (const QImage& f : frames) {
    for (int y = 0; y < f.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(f.constScanLine(y));
      pixels.insert(pixels.end(), line, line + f.width());
    }
  }
  // The starting colours are taken at even steps through the pixels: of 1000 pixels and 4 colours,
  // numbers 0, 250, 500 and 750. At least one pixel is required.
  std::vector<Rgb> centres(size);
  for (int i = 0; i < size; ++i) {
    const QRgb c = pixels[pixels.size() * static_cast<size_t>(i) / static_cast<size_t>(size)];
    centres[i] = {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
  }
  for (int round = 0; round < kPaletteRounds; ++round) {
    std::vector<Rgb> sums(size);
    std::vector<int> counts(size, 0);
    for (QRgb c : pixels) {
      int best = 0;
      double best_d = Distance(centres[0], c);
      for (int i = 1; i < size; ++i) {
        const double d = Distance(centres[i], c);
        if (d < best_d) best_d = d, best = i;
      }
      sums[best].r += qRed(c), sums[best].g += qGreen(c), sums[best].b += qBlue(c);
      ++counts[best];
    }
    for (int i = 0; i < size; ++i) {
      // A centre that attracted no pixel, such as the later of two equal ones, keeps its colour;
      // this also avoids a division by zero.
      if (counts[i] == 0) continue;
      centres[i] = {sums[i].r / counts[i], sums[i].g / counts[i], sums[i].b / counts[i]};
    }
  }
  return centres;
}

std::vector<std::uint8_t> Indices(const QImage& frame, const std::vector<Rgb>& palette) {
  std::vector<std::uint8_t> out;
  // Each distinct colour is searched for once per frame and then looked up. The index is stored in
  // one byte, so a palette may have at most 256 colours.
  std::unordered_map<QRgb, std::uint8_t> cache;
  for (int y = 0; y < frame.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb c = line[x] | 0xff000000u;
      auto it = cache.find(c);
      if (it == cache.end()) {
        int best = 0;
        for (size_t i = 1; i < palette.size(); ++i) {
          if (Distance(palette[i], c) < Distance(palette[best], c)) best = static_cast<int>(i);
        }
        it = cache.emplace(c, static_cast<std::uint8_t>(best)).first;
      }
      out.push_back(it->second);
    }
  }
  return out;
}

// Packs codes starting at the lowest bit. Put(4, 3), Put(1, 3) and Put(5, 3) collect nine bits,
// emit 0x4c and keep one bit with value 1. At most 7 bits wait between calls, so a 12-bit code
// fits the accumulator easily.
class BitWriter {
 public:
  void Put(int code, int bits) {
    accumulator_ |= static_cast<std::uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      bytes_.append(static_cast<char>(accumulator_ & 0xff));
      accumulator_ >>= 8;
      filled_ -= 8;
    }
  }
  // The last byte is filled up with zero bits. The state is not reset, so this ends the writer's
  // use.
  QByteArray Finish() {
    if (filled_ > 0) bytes_.append(static_cast<char>(accumulator_ & 0xff));
    return bytes_;
  }

 private:
  QByteArray bytes_;
  std::uint32_t accumulator_ = 0;
  int filled_ = 0;
};

// Variable-length-code LZW as GIF wants it: codes grow from min_bits + 1 to
// 12 bits; a full table is cleared so the decoder starts over with us.
QByteArray Lzw(const std::vector<std::uint8_t>& indices, int min_bits) {
  // With min_bits 2, clear is 4, end is 5 and new strings start at 6. The indices 1, 1, 1 then
  // produce the codes 4, 1, 6, 5.
  const int clear = 1 << min_bits;
  const int end = clear + 1;
  BitWriter writer;
  std::unordered_map<std::uint32_t, int> table;
  int next_code = end + 1;
  int code_bits = min_bits + 1;
  writer.Put(clear, code_bits);
  // An empty frame has no prefix and yields just the clear and end codes.
  int prefix = indices.empty() ? -1 : indices[0];
  for (size_t i = 1; i < indices.size(); ++i) {
    // The prefix is a code below 4096 and the next index fits 8 bits, so each pair has a key of
    // its own.
    const std::uint32_t key = (static_cast<std::uint32_t>(prefix) << 8) | indices[i];
    const auto it = table.find(key);
    if (it != table.end()) {
      prefix = it->second;
      continue;
    }
    writer.Put(prefix, code_bits);
    if (next_code < kMaxCodes) {
      table.emplace(key, next_code);
      // The test precedes the increment because the decoder adds each entry one code later. At 3
      // bits the width grows when code 8 is assigned, the first that needs 4 bits.
      if (next_code == (1 << code_bits) && code_bits < kMaxCodeBits) ++code_bits;
      ++next_code;
    } else {
      // The clear code goes out at the old width, since the decoder returns to the short width
      // only after reading it.
      writer.Put(clear, code_bits);
      table.clear();
      next_code = end + 1;
      code_bits = min_bits + 1;
    }
    prefix = indices[i];
  }
  if (prefix >= 0) writer.Put(prefix, code_bits);
  // The decoder adds its last entry on reading that final code and may widen
  // its codes before the end code: follow it.
  if (next_code == (1 << code_bits) && code_bits < kMaxCodeBits) ++code_bits;
  writer.Put(end, code_bits);
  return writer.Finish();
}

// A length is one byte, so 600 bytes are split into 255, 255 and 90. The closing zero ends the
// image data, even when there is none.
void PutSubBlocks(QByteArray& out, const QByteArray& data) {
  for (qsizetype at = 0; at < data.size(); at += kSubBlockBytes) {
    const qsizetype n = std::min<qsizetype>(kSubBlockBytes, data.size() - at);
    out.append(static_cast<char>(n));
    out.append(data.mid(at, n));
  }
  out.append('\0');
}

}  // namespace

QByteArray EncodeAnimatedGif(const std::vector<QImage>& source_frames, int palette_size,
                             int delay_cs) {
  // Starting at 1 makes two colours the smallest palette accepted.
  int bits = 1;
  while ((1 << bits) < palette_size) ++bits;
  if ((1 << bits) != palette_size || source_frames.empty()) {
    throw std::invalid_argument("GIF palette must be a power of two, frames non-empty");
  }
  std::vector<QImage> frames;
  for (const QImage& f : source_frames) frames.push_back(f.convertToFormat(QImage::Format_RGB32));
  const std::vector<Rgb> palette = BuildPalette(frames, palette_size);
  const int w = frames[0].width(), h = frames[0].height();

  QByteArray out("GIF89a");
  PutU16(out, w);
  PutU16(out, h);
  // Both 3-bit fields hold bits - 1; sixteen colours give 0xb3.
  out.append(static_cast<char>(0x80 | ((bits - 1) << 4) | (bits - 1)));  // global table
  out.append('\0');                                                      // background index
  out.append('\0');                                                      // aspect
  for (const Rgb& c : palette) {
    out.append(static_cast<char>(qBound(0, qRound(c.r), 255)));
    out.append(static_cast<char>(qBound(0, qRound(c.g), 255)));
    out.append(static_cast<char>(qBound(0, qRound(c.b), 255)));
  }
  // The length is passed explicitly because the block contains zero bytes that would otherwise end
  // the string.
  out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loop forever
  // The format demands a minimum code size of 2 even for two colours.
  const int min_bits = std::max(2, bits);
  for (const QImage& f : frames) {
    out.append("\x21\xf9\x04", 3);
    out.append(static_cast<char>(0x04));  // dispose: leave in place, no transparency
    PutU16(out, delay_cs);
    out.append('\0');
    out.append('\0');
    out.append(',');
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, w);
    PutU16(out, h);
    out.append('\0');  // no local table, not interlaced
    out.append(static_cast<char>(min_bits));
    PutSubBlocks(out, Lzw(Indices(f, palette), min_bits));
  }
  out.append(';');
  return out;
}

}  // namespace stakko::assets
