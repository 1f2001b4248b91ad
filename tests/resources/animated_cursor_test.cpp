// The animated cursor steps through its sequence with each step's rate and
// stands as the application's one override cursor.

#include "frame/animated_cursor.h"
#include "frame/resources.h"

#include <QGuiApplication>
#include <QPixmap>
#include <gtest/gtest.h>

namespace stakko {
namespace {

QImage Shown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor == nullptr ? QImage() : cursor->pixmap().toImage();
}

void ClearOverrides() {
  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
}

TEST(AnimatedCursor, JiffiesAreSixtiethsOfASecond) {
  EXPECT_EQ(JiffiesToMs(100), 1667);
  EXPECT_EQ(JiffiesToMs(3), 50);
  EXPECT_EQ(JiffiesToMs(60), 1000);
  EXPECT_EQ(JiffiesToMs(0), 17) << "a zero rate must not spin";
}

TEST(AnimatedCursor, StepsThroughTheSequenceWithTheRatesAndWraps) {
  ClearOverrides();
  AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  cursor.Start(AnimatedCursor::Override::kPush);
  const int frames[] = {0, 1, 2, 3, 0, 1};
  const int intervals[] = {1667, 50, 50, 50, 1667, 50};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cursor.Frame(), frames[i]);
    EXPECT_EQ(cursor.IntervalMs(), intervals[i]);
    EXPECT_TRUE(cursor.Timer().isActive());
    EXPECT_EQ(cursor.Timer().interval(), intervals[i]);
    EXPECT_EQ(cursor.Timer().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(Shown(), cursor.FrameCursor(frames[i]).pixmap().toImage());
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(0, 0));
    cursor.Advance();
  }
  ClearOverrides();
}

TEST(AnimatedCursor, InstallingAgainReplacesTheCursorInsteadOfStackingIt) {
  ClearOverrides();
  InstallAnimatedCursor();
  InstallAnimatedCursor();
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // With the stack emptied behind its back, the next install shows it again.
  InstallAnimatedCursor();
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  ClearOverrides();
}

}  // namespace
}  // namespace stakko
