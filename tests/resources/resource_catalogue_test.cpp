// Every named resource is present with the format and size the windows and
// the drawing code rely on.

#include <QBuffer>
#include <QImageReader>
#include <QMovie>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "resource_access/ani_file.h"
#include "resource_access/jpeg_decoder.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

// Reads the embedded pictures, animations, cursor and icon back through the loader functions and
// holds them to fixed sizes, formats and colours. Most tests take the raw bytes of a resource,
// pick header fields out of them by byte offset with the two little-endian readers here, then
// decode the same resource and look at its pixels. The readers do no bounds check, so the offset
// and the bytes after it must lie inside the array. The tests share no state and can run in any
// order; tables of cases carry the expected values, and SCOPED_TRACE names the failing entry.
std::uint32_t U32(const QByteArray& d, int at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  // The top byte is widened to unsigned before the shift, since a value of 128 or more shifted by
  // 24 would not fit a signed int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
std::uint16_t U16(const QByteArray& d, int at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

struct BitmapCase {
  const char* name;
  int width;
  int height;
  // This is the 40-byte info header plus the pixel rows, each padded to a multiple of 4 bytes. For
  // 25 x 25, a row of 75 bytes becomes 76, and 40 + 25 * 76 = 1940.
  int bytes_without_file_header;
};

TEST(ResourceCatalogue, BitmapsAreUncompressed24BitDibsOfTheirSize) {
  const BitmapCase cases[] = {{"BITMAP_1", 12, 12, 472},
                              {"BITMAP_2", 25, 25, 1940},
                              {"BITMAP_3", 250, 500, 376040},
                              {"BITMAP_4", 21, 4, 296}};
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray file = LoadBitmapData(c.name);
    // The loader's data begins with the 14-byte bitmap file header, which the expected count
    // leaves out.
    EXPECT_EQ(file.size() - 14, c.bytes_without_file_header);
    // Offset 10 holds where the pixels start: 14 + 40 = 54 leaves no room for a palette between
    // header and pixels.
    EXPECT_EQ(U32(file, 10), 54u) << "no colour table";
    EXPECT_EQ(U32(file, 14), 40u);
    // The height field is signed, so the cast lets a top-down bitmap show up as a negative number.
    EXPECT_EQ(static_cast<int>(U32(file, 22)), c.height) << "positive height: bottom-up rows";
    EXPECT_EQ(U16(file, 28), 24);
    // Compression 0 means plain, uncompressed rows.
    EXPECT_EQ(U32(file, 30), 0u);
    const QImage image = LoadBitmap(c.name);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
  }
}

TEST(ResourceCatalogue, BackgroundTileHasTheFourGreyStripes) {
  const QImage tile = LoadBitmap("BITMAP_4");
  const int greys[] = {194, 186, 175, 163};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      // ASSERT ends the test at the first wrong pixel, so one bad stripe does not report every
      // pixel in it.
      ASSERT_EQ(tile.pixel(x, y), qRgb(greys[y], greys[y], greys[y])) << x << "," << y;
    }
  }
}

TEST(ResourceCatalogue, WellBackgroundIsLightEnoughForTheOrangeBlocks) {
  const QImage well = LoadBitmap("BITMAP_3");
  const QImage block = LoadBitmap("BITMAP_2");
  const QColor face = block.pixelColor(block.width() / 2, block.height() / 2);
  double darkest_value = 255;
  double mean_lightness = 0;
  // Every fifth pixel in both directions is enough for an average: 100 rows of 50 samples from the
  // 250 x 500 picture.
  for (int y = 0; y < well.height(); y += 5) {
    for (int x = 0; x < well.width(); x += 5) {
      const QColor c = well.pixelColor(x, y);
      mean_lightness += c.lightness();
      darkest_value = std::min<double>(darkest_value, c.value());
    }
  }
  // The divisor equals the number of samples only because both sides are multiples of 5; for
  // another size the loops would take an extra row or column.
  mean_lightness /= (well.height() / 5) * (well.width() / 5);
  EXPECT_GT(mean_lightness, 185);
  EXPECT_GT(darkest_value, 110) << "no deep shadows for a block to vanish into";
  EXPECT_GT(face.hsvSaturation(), 180) << "the block face is a strong orange";
}

struct GlyphCase {
  const char* name;
  int width;
  int height;
  // The expected colour of the bottom left pixel, which the glyph loader must turn transparent. It
  // differs between glyphs, so it is part of the case.
  QRgb ground;
};

TEST(ResourceCatalogue, GlyphsHaveTheirSizeAndTransparentBottomLeftColour) {
  const QRgb silver = qRgb(192, 192, 192), white = qRgb(255, 255, 255);
  const GlyphCase cases[] = {
      {"TForm1.SpeedButton1", 39, 39, silver},   {"TForm1.SpeedButton2", 41, 41, silver},
      {"TForm1.SpeedButton3", 41, 41, silver},   {"TForm1.SpeedButton4", 41, 41, silver},
      {"TForm1.SpeedButton5", 41, 41, silver},   {"TForm1.SpeedButton6", 39, 39, silver},
      {"TForm1.Exit1", 14, 14, silver},          {"TForm1.Exit2", 14, 14, silver},
      {"TForm1.PauseGame1", 14, 14, silver},     {"TForm1.Help2", 14, 14, silver},
      {"TForm8.RxSpeedButton1", 41, 41, silver}, {"TForm9.RxSpeedButton1", 56, 24, white}};
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray file = LoadBitmapData(c.name);
    EXPECT_EQ(U16(file, 28), 24);
    const QImage image = LoadBitmap(c.name);
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.pixel(0, c.height - 1), c.ground);
    const QImage glyph = LoadGlyph(c.name).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(glyph.pixel(0, c.height - 1)), 0);
    int opaque = 0;
    for (int y = 0; y < c.height; ++y) {
      // The comparison adds 1 for a fully opaque pixel and 0 otherwise.
      for (int x = 0; x < c.width; ++x) opaque += qAlpha(glyph.pixel(x, y)) == 255;
    }
    // Guards against a mask that removes too much. A 39 x 39 glyph has 1521 pixels, so at least
    // 254 must stay opaque.
    EXPECT_GT(opaque, c.width * c.height / 6) << "the picture itself stays";
  }
}

struct JpegCase {
  const char* name;
  int width;
  int height;
  bool progressive;
};

TEST(ResourceCatalogue, JpegsAreJfifYCbCrWithoutSubsamplingAndDecodeToTheirSize) {
  std::vector<JpegCase> cases;
  static std::vector<std::string> names;
  // All names are stored before any c_str() is taken below: a growing vector moves its strings,
  // which could leave earlier pointers dangling.
  for (int n = 1; n <= 10; ++n) names.push_back("RCDATA_" + std::to_string(n));
  for (int n = 0; n < 10; ++n) {
    // RCDATA_1 to RCDATA_5 are the 100 x 100 thumbnails, RCDATA_6 to RCDATA_10 the 250 x 500
    // pictures.
    cases.push_back({names[n].c_str(), n < 5 ? 100 : 250, n < 5 ? 100 : 500, true});
  }
  cases.push_back({"TForm2.Image1", 229, 345, false});
  cases.push_back({"TForm8.Image7", 153, 100, true});
  cases.push_back({"TForm9.Image1", 296, 500, true});
  for (const JpegCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JpegHeader h = ReadJpegHeader(LoadRawData(c.name));
    EXPECT_TRUE(h.jfif);
    EXPECT_TRUE(h.ycbcr);
    EXPECT_EQ(h.components, 3);
    EXPECT_EQ(h.precision, 8);
    EXPECT_EQ(h.progressive, c.progressive);
    // A factor of 1 x 1 for each component means the colour channels are stored at full
    // resolution.
    for (const auto& [hs, vs] : h.sampling) EXPECT_TRUE(hs == 1 && vs == 1);
    const QImage image = LoadJpeg(c.name);
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
  }
}

// Mean absolute difference of two same-sized pictures, per channel.
double Difference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  // The result runs from 0 for equal pictures to 255 for black against white.
  return sum / (3.0 * a.width() * a.height());
}

TEST(ResourceCatalogue, EachThumbnailShowsTheHeadOfItsOwnPicture) {
  // The head and shoulders of a 250 x 500 picture: the thumbnails' view.
  const QRect head(70, 24, 110, 110);
  for (int n = 1; n <= 5; ++n) {
    const QImage thumbnail = LoadJpeg("RCDATA_" + std::to_string(n));
    // The start value lies far above the largest possible difference of 255, so the first other
    // picture replaces it.
    double own = 0, nearest_other = 1e9;
    for (int m = 1; m <= 5; ++m) {
      // Thumbnail n belongs to picture n + 5. The 110 x 110 crop is scaled to the thumbnail's size
      // because Difference compares pixel by pixel.
      const QImage crop = LoadJpeg("RCDATA_" + std::to_string(m + 5))
                              .copy(head)
                              .scaled(100, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const double d = Difference(thumbnail, crop);
      if (m == n)
        own = d;
      else
        nearest_other = std::min(nearest_other, d);
    }
    EXPECT_LT(own, 12) << "thumbnail " << n;
    // Being close is not enough: the own picture must also be less than half as far away as the
    // next best. With 10 for its own, every other must exceed 20.
    EXPECT_LT(own * 2, nearest_other) << "thumbnail " << n;
  }
}

TEST(ResourceCatalogue, TitleAnimationIsALoopingThreeFrameGifWith64Colours) {
  const QByteArray gif = LoadRawData("TForm3.RxGIFAnimator1");
  ASSERT_TRUE(gif.startsWith("GIF89a"));
  EXPECT_EQ(U16(gif, 6), 200);
  EXPECT_EQ(U16(gif, 8), 40);
  const auto flags = static_cast<unsigned char>(gif[10]);
  EXPECT_TRUE(flags & 0x80) << "global palette";
  // The low three bits store the palette size as a power of two: 5 gives 2 << 5 = 64.
  EXPECT_EQ(2 << (flags & 7), 64);
  EXPECT_TRUE(gif.contains("NETSCAPE2.0"));

  QBuffer buffer;
  // The data is set before the reader opens the buffer, as QBuffer ignores setData while open.
  buffer.setData(gif);
  QImageReader reader(&buffer, "gif");
  ASSERT_TRUE(reader.canRead());
  EXPECT_EQ(reader.imageCount(), 3);
  EXPECT_EQ(reader.loopCount(), -1) << "loops without end";
  std::vector<QImage> frames;
  for (int i = 0; i < 3; ++i) {
    const QImage frame = reader.read();
    ASSERT_FALSE(frame.isNull()) << reader.errorString().toStdString();
    // The delay is in milliseconds and belongs to the frame just read, so it is asked for after
    // read().
    EXPECT_EQ(reader.nextImageDelay(), 1000);
    frames.push_back(frame);
  }
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
}

TEST(ResourceCatalogue, CursorIsAnAconOfFourWinkingFrames) {
  const QByteArray data = LoadCursorData("ANICURSOR_1");
  EXPECT_EQ(data.size(), 3212);
  const AniFile ani = ParseAni(data);
  const AniHeader& h = ani.header;
  // Nine 32-bit fields make up the 36 bytes.
  EXPECT_EQ(h.size, 36u);
  EXPECT_EQ(h.frames, 4u);
  EXPECT_EQ(h.steps, 4u);
  EXPECT_EQ(h.default_rate, 10u);
  // Bit 0 says the frames are stored as icon or cursor data, bit 1 that a sequence table is
  // present.
  EXPECT_EQ(h.flags, 3u);
  EXPECT_EQ(h.width + h.height + h.bit_count + h.planes, 0u);
  // Rates count sixtieths of a second: the first frame stands for about 1.67 s, the other three
  // for 0.05 s each.
  EXPECT_EQ(ani.rates, (std::vector<std::uint32_t>{100, 3, 3, 3}));
  EXPECT_EQ(ani.sequence, (std::vector<std::uint32_t>{0, 1, 2, 3}));
  std::vector<QImage> frames;
  for (const QByteArray& icon : ani.icons) {
    EXPECT_EQ(U16(icon, 2), 2) << "a cursor, not an icon";
    EXPECT_EQ(static_cast<unsigned char>(icon[8]), 16) << "16 colours";
    const CursorImage frame = DecodeCursorImage(icon);
    EXPECT_EQ(frame.image.size(), QSize(32, 32));
    EXPECT_EQ(frame.hot_spot, QPoint(0, 0));
    // One common format makes the comparisons below a matter of pixels alone.
    frames.push_back(frame.image.convertToFormat(QImage::Format_ARGB32));
  }
  // The wink: open, narrowed, closed, narrowed again.
  EXPECT_NE(frames[0], frames[1]);
  EXPECT_NE(frames[1], frames[2]);
  EXPECT_EQ(frames[1], frames[3]);
  EXPECT_EQ(qAlpha(frames[0].pixel(31, 31)), 0) << "transparent ground";
  // The looked-up name is free of case.
  EXPECT_EQ(LoadCursorData("anicursor_1"), data);
}

TEST(ResourceCatalogue, MainIconShowsTheNavyTAndTheYellowS) {
  const QByteArray ico = LoadIconData("MAINICON");
  // 22 bytes are the 6-byte directory header and one 16-byte entry, which covers every offset read
  // below.
  ASSERT_GE(ico.size(), 22);
  EXPECT_EQ(U16(ico, 2), 1);
  EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32);
  EXPECT_EQ(static_cast<unsigned char>(ico[8]), 16);
  // 40 for the header, 64 for 16 palette entries, 512 for 32 rows of 16 bytes and 128 for the mask
  // make 744.
  EXPECT_EQ(U32(ico, 14), 744u) << "4-bit image with its mask";
  const QIcon icon = LoadMainIcon();
  const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(32, 32));
  // Treats the icon as a 4 x 4 grid of 8-pixel cells counted from 1 and samples near the middle of
  // one: column 2, row 3 is pixel (12, 20).
  auto cell = [&](int column, int row) {
    return image.pixel((column - 1) * 8 + 4, (row - 1) * 8 + 4);
  };
  for (auto [c, r] : {std::pair{2, 3}, {1, 4}, {2, 4}, {3, 4}})
    EXPECT_EQ(cell(c, r), qRgb(0, 0, 128));
  for (auto [c, r] : {std::pair{3, 2}, {3, 3}, {4, 3}, {4, 4}})
    EXPECT_EQ(cell(c, r), qRgb(255, 255, 0));
  for (auto [c, r] : {std::pair{1, 1}, {4, 1}, {1, 3}, {2, 2}}) EXPECT_EQ(qAlpha(cell(c, r)), 0);
}

struct MissingCase {
  const char* what;
  std::function<void()> load;
  const char* text;
};

// The message repeats the name just as it was asked for: lower case stays lower case, and an empty
// name leaves two spaces. A name of another kind of resource counts as missing too, and RCDATA_01
// does not stand for RCDATA_1.
TEST(ResourceCatalogue, AMissingNameGivesTheExactError) {
  const MissingCase cases[] = {
      {"bitmap", [] { LoadBitmap("BITMAP_9"); }, "Resource BITMAP_9 not found"},
      {"raw data", [] { LoadRawData("RCDATA_11"); }, "Resource RCDATA_11 not found"},
      {"leading zero", [] { LoadJpeg("RCDATA_01"); }, "Resource RCDATA_01 not found"},
      {"other kind", [] { LoadBitmap("RCDATA_1"); }, "Resource RCDATA_1 not found"},
      {"glyph", [] { LoadGlyph("TForm1.SpeedButton7"); }, "Resource TForm1.SpeedButton7 not found"},
      {"cursor", [] { LoadCursorData("anicursor_2"); }, "Resource anicursor_2 not found"},
      {"empty", [] { LoadRawData(""); }, "Resource  not found"}};
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.load();
      // Reached only when the load returns without throwing; the failure is recorded and the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ResourceError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  EXPECT_EQ(LoadRawData("rcdata_10"), LoadRawData("RCDATA_10")) << "names are free of case";
}

}  // namespace
}  // namespace stakko
