// On a screen scaled by two the window font must still be drawn at twice its
// size: its bitmap-only face would keep small glyphs in widened cells.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/window_fonts.h"

namespace {

TEST(ScaledScreen, WindowFontIsAScalableFace) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  stakko::LoadWindowFonts();
  const QFontInfo info(stakko::MakeFont({"MS Sans Serif", 10}));
  EXPECT_NE(info.family(), QString::fromLatin1("MS Sans Serif"));
  EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family(), info.styleName()))
      << info.family().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_SCALE_FACTOR", "2", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
