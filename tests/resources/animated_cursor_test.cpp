// The animated cursor steps through its sequence with each step's rate and
// stands as the application's one override cursor.

#include "frame/animated_cursor.h"
#include "frame/pointer_watch.h"
#include "frame/resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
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

// The animation's clock runs from the start: 1667 ms open, then three
// frames of 50 ms, 1817 ms in all.
TEST(AnimatedCursor, ClockGivesTheStepAndWhatRemainsOfIt) {
  const AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  const std::pair<qint64, std::pair<int, int>> cases[] = {
      {0, {0, 1667}},    {1666, {0, 1}},   {1667, {1, 50}},
      {1767, {3, 50}},   {1816, {3, 1}},   {1817, {0, 1667}},
      {3 * 1817 + 1700, {1, 17}},
  };
  for (const auto& [elapsed, expected] : cases) {
    EXPECT_EQ(cursor.StepAt(elapsed), expected) << elapsed;
  }
}

// No frames are stepped while the pointer is over no window of ours; when it
// comes back the cursor goes on where its clock stands.
TEST(AnimatedCursor, StepsOnlyWhileThePointerIsOverOurWindows) {
  ClearOverrides();
  AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  cursor.Start(AnimatedCursor::Override::kPush);
  QWindow window;
  window.show();
  PointerWatch watch([&cursor](bool over) { cursor.SetSeen(over); }, nullptr);
  const auto send = [&window](QEvent::Type type) {
    QEvent event(type);
    QCoreApplication::sendEvent(&window, &event);
  };

  send(QEvent::Leave);
  EXPECT_FALSE(watch.OverOurs());
  EXPECT_FALSE(cursor.Seen());
  EXPECT_FALSE(cursor.Timer().isActive()) << "stepping frames nobody sees";

  send(QEvent::Enter);
  EXPECT_TRUE(cursor.Seen());
  EXPECT_TRUE(cursor.Timer().isActive());
  EXPECT_LE(cursor.Timer().interval(), cursor.IntervalMs());
  EXPECT_EQ(Shown(), cursor.FrameCursor(cursor.Frame()).pixmap().toImage());

  send(QEvent::Leave);
  {
    // A modal window keeps the others from hearing the pointer.
    QWindow modal;
    modal.setModality(Qt::ApplicationModal);
    modal.show();
    EXPECT_TRUE(cursor.Timer().isActive()) << "a modal window is open";
  }
  EXPECT_FALSE(cursor.Timer().isActive()) << "the modal window is gone";

  send(QEvent::Enter);
  window.hide();  // the window went away from under the pointer
  EXPECT_FALSE(cursor.Timer().isActive());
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
