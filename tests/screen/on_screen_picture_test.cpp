// The picture box that holds its picture only while it is on the screen.
#include "controls/on_screen_picture.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace stakko {
namespace {

struct CountedPicture {
  QImage Decode() {
    ++decodings;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    picture.setPixel(29, 19, qRgb(255, 0, 0));
    return picture;
  }
  int decodings = 0;
};

QImage Held(const OnScreenPicture& box) {
  return box.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Decoded when made, then at each showing of its window and never while the
// window is hidden; each showing holds the same pixels.
TEST(OnScreenPicture, HoldsItsPictureOnlyWhileItsWindowIsShown) {
  CountedPicture source;
  const QImage picture = CountedPicture().Decode();
  QWidget window;
  OnScreenPicture box([&source] { return source.Decode(); }, &window);
  EXPECT_EQ(source.decodings, 1);
  EXPECT_FALSE(box.HoldsPicture());
  EXPECT_EQ(box.size(), QSize(30, 20));
  box.adjustSize();
  EXPECT_EQ(box.size(), QSize(30, 20));

  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    window.show();
    EXPECT_EQ(source.decodings, 1 + showing);
    EXPECT_EQ(Held(box), picture);
    EXPECT_EQ(box.grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    window.hide();
    EXPECT_FALSE(box.HoldsPicture());
    EXPECT_EQ(box.size(), QSize(30, 20));
  }
  // The box hidden on its own lets go of its picture too.
  window.show();
  box.hide();
  EXPECT_FALSE(box.HoldsPicture());
  box.show();
  EXPECT_TRUE(box.HoldsPicture());
}

// A picture that cannot be decoded stops the box from being made, as one
// decoded at the start would.
TEST(OnScreenPicture, APictureThatCannotBeDecodedFailsWhenTheBoxIsMade) {
  QWidget window;
  EXPECT_THROW(OnScreenPicture([]() -> QImage { throw std::runtime_error("damaged"); }, &window),
               std::runtime_error);
}

}  // namespace
}  // namespace stakko
