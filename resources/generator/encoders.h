#pragma once

// Writers for the file formats the game carries: the generator draws with
// Qt and stores every picture in the exact format the game reads back.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace stakko::assets {

// A 24-bit uncompressed .bmp: 14-byte file header, 40-byte info header, no
// colour table, bottom-up rows padded to 4 bytes.
QByteArray EncodeBmp24(const QImage& image);

enum class JpegMode { kBaseline, kProgressive };
// JFIF, 8 bits, YCbCr without chroma subsampling (1x1 in every component).
QByteArray EncodeJpeg(const QImage& image, JpegMode mode, int quality);

// A 32 x 32 image in 16 colours as it sits inside .ico and .cur files:
// BITMAPINFOHEADER (height doubled), 16-entry palette, 4-bit XOR image and
// the 1-bit AND mask. Pixels with alpha below 128 become transparent.
QByteArray EncodeIconImage16(const QImage& image);
// A whole .ico (type 1) or .cur (type 2, hot spot in the entry) file.
QByteArray EncodeIconFile(const QImage& image, bool cursor, int hot_x, int hot_y);

// An animated cursor, RIFF "ACON": anih, rate, seq and LIST "fram".
QByteArray EncodeAnimatedCursor(const std::vector<QByteArray>& cur_files,
                                const std::vector<std::uint32_t>& rates_jiffies,
                                const std::vector<std::uint32_t>& sequence);

// GIF89a with a global palette, one image per frame, the NETSCAPE2.0 loop
// block (loop forever) and each frame shown for delay_cs hundredths.
QByteArray EncodeAnimatedGif(const std::vector<QImage>& frames, int palette_size, int delay_cs);

// 16-bit PCM mono .wav.
QByteArray EncodeWav16(const std::vector<float>& samples, int sample_rate);

}  // namespace stakko::assets
