// On a screen scaled by two the animated cursor is drawn twice as large as
// its frames, as the desktop's own cursor is: otherwise it would shrink to
// half the size of the desktop's as the pointer enters the game.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

#include "resource_access/animated_cursor.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

TEST(ScaledScreen, AnimatedCursorIsWidenedByTheScreensScale) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  QWidget area;
  AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  cursor.AddArea(area);
  cursor.Start();
  const QPixmap shown = area.cursor().pixmap();
  EXPECT_EQ(shown.size(), QSize(64, 64));
  EXPECT_EQ(shown.devicePixelRatio(), 2.0);
  const QImage frame = cursor.FrameCursor(cursor.Frame()).pixmap().toImage();
  EXPECT_EQ(shown.toImage(), frame.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QT_SCALE_FACTOR", "2", 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
