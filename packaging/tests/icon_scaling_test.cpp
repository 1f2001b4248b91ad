/*
 * Checks the scaling pixel by pixel, and the loader by what it accepts and refuses. The tests of
 * where pixels come from share a source whose colours hold their own coordinates, so a pixel taken
 * from the wrong place shows up as a wrong number. Blending gets a two-coloured picture of its
 * own, and the loader's errors are told apart by a part of their message.
 */
#include "packaging/icon_scaling.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace stakko {
namespace {

constexpr int kSourceSize = 32;

// Every pixel its own colour (red = column, green = row), so that where each
// target pixel came from can be read back from it.
QImage NumberedSource() {
  QImage image(kSourceSize, kSourceSize, QImage::Format_ARGB32);
  for (int y = 0; y < kSourceSize; ++y) {
    // Coordinates run up to 31 and so fit a colour channel unchanged.
    for (int x = 0; x < kSourceSize; ++x) image.setPixel(x, y, qRgba(x, y, 0, 255));
  }
  return image;
}

int SourceColumn(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }
int SourceRow(const QImage& image, int x, int y) { return qGreen(image.pixel(x, y)); }

TEST(IconScaling, WholeMultiplesTurnEveryPixelIntoAnEqualBlock) {
  const QImage source = NumberedSource();
  for (const int size : {32, 64, 128, 256}) {
    // At 128 the factor is 4, so target column 7 must show source column 1; at 32 it is 1 and the
    // result must equal the source.
    const int factor = size / kSourceSize;
    const QImage scaled = ScaleNearest(source, size);
    ASSERT_EQ(scaled.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        ASSERT_EQ(SourceColumn(scaled, x, y), x / factor) << size << " at " << x << "," << y;
        ASSERT_EQ(SourceRow(scaled, x, y), y / factor) << size << " at " << x << "," << y;
      }
    }
  }
}

TEST(IconScaling, HalfSizeKeepsEverySecondPixel) {
  const QImage scaled = ScaleNearest(NumberedSource(), 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Target column 5 shows source column 10; the odd source columns and rows drop out.
      ASSERT_EQ(SourceColumn(scaled, x, y), 2 * x);
      ASSERT_EQ(SourceRow(scaled, x, y), 2 * y);
    }
  }
}

// 48 is no whole multiple of 32: every source column and row must still
// show, in order, as a run of one or two pixels.
TEST(IconScaling, OneAndAHalfShowsEveryPixelInOrder) {
  const QImage scaled = ScaleNearest(NumberedSource(), 48);
  int column_runs[kSourceSize] = {};
  int row_runs[kSourceSize] = {};
  for (int i = 0; i < 48; ++i) {
    // One walk down the diagonal counts both directions, since the source column depends on x
    // alone and the row on y alone.
    ++column_runs[SourceColumn(scaled, i, i)];
    ++row_runs[SourceRow(scaled, i, i)];
    if (i > 0) {
      // A step of 0 or 1 means that the columns neither skip one nor run backwards.
      ASSERT_LE(SourceColumn(scaled, i, i) - SourceColumn(scaled, i - 1, i), 1);
      ASSERT_GE(SourceColumn(scaled, i, i) - SourceColumn(scaled, i - 1, i), 0);
    }
  }
  for (int k = 0; k < kSourceSize; ++k) {
    // Even source pixels show twice and odd ones once, which makes 16 * 2 + 16 = 48.
    EXPECT_TRUE(column_runs[k] == 1 || column_runs[k] == 2) << k;
    EXPECT_TRUE(row_runs[k] == 1 || row_runs[k] == 2) << k;
  }
}

// The icon's hard edges stay hard at every size: no colour is made up.
TEST(IconScaling, NoSizeBlendsColours) {
  // Direct neighbours always differ in this pattern, so averaging them would give a grey that is
  // neither of the two colours.
  QImage checker(kSourceSize, kSourceSize, QImage::Format_ARGB32);
  for (int y = 0; y < kSourceSize; ++y) {
    for (int x = 0; x < kSourceSize; ++x)
      checker.setPixel(x, y, (x + y) % 2 ? 0xff000000u : 0xffffffffu);
  }
  for (const int size : kIconThemeSizes) {
    const QImage scaled = ScaleNearest(checker, size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = scaled.pixel(x, y);
        ASSERT_TRUE(pixel == 0xff000000u || pixel == 0xffffffffu)
            << size << " at " << x << "," << y;
      }
    }
  }
}

TEST(IconScaling, TransparencyIsKept) {
  QImage source = NumberedSource();
  source.setPixel(3, 5, qRgba(0, 0, 0, 0));
  const QImage scaled = ScaleNearest(source, 64);
  // At twice the size, source pixel (3, 5) covers columns 6 and 7 of rows 10 and 11. Column 8
  // already belongs to source pixel (4, 5), which is still opaque.
  EXPECT_EQ(qAlpha(scaled.pixel(6, 10)), 0);
  EXPECT_EQ(qAlpha(scaled.pixel(7, 11)), 0);
  EXPECT_EQ(qAlpha(scaled.pixel(8, 10)), 255);
}

TEST(IconScaling, ReadsTheGamesIcon) {
  // A wrong size would already throw here and fail the test.
  const QImage icon = LoadIconImage(QStringLiteral(STAKKO_MAIN_ICON_PATH), kSourceSize);
  EXPECT_EQ(icon.size(), QSize(kSourceSize, kSourceSize));
}

TEST(IconScaling, RefusesAMissingOrWrongSizedIcon) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString wrong = dir.filePath(QStringLiteral("wrong.png"));
  // Only the width is wrong, so a matching height must not be enough. The pixels are left unset
  // because the loader judges the size alone.
  ASSERT_TRUE(QImage(48, 32, QImage::Format_ARGB32).save(wrong));
  const struct {
    QString path;
    const char* says;
  } cases[] = {
      {dir.filePath(QStringLiteral("missing.ico")), "cannot read the icon"},
      {wrong, "is 48 x 32, not 32 x 32"},
  };
  for (const auto& c : cases) {
    try {
      LoadIconImage(c.path, kSourceSize);
      // This records the failure without leaving the loop, so the next case still runs.
      ADD_FAILURE() << "no error for " << c.path.toStdString();
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace stakko
