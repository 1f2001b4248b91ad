// The animated cursor steps through its sequence with each step's rate and
// shows on the windows that install it.

#include "resource_access/animated_cursor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "resource_access/pointer_watch.h"
#include "resource_access/resources.h"

namespace stakko {
namespace {

QImage Shown(const QWidget& area) { return area.cursor().pixmap().toImage(); }

TEST(AnimatedCursor, JiffiesAreSixtiethsOfASecond) {
  EXPECT_EQ(JiffiesToMs(100), 1667);
  EXPECT_EQ(JiffiesToMs(3), 50);
  EXPECT_EQ(JiffiesToMs(60), 1000);
  EXPECT_EQ(JiffiesToMs(0), 17) << "a zero rate must not spin";
}

TEST(AnimatedCursor, StepsThroughTheSequenceWithTheRatesAndWraps) {
  QWidget area;
  AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  cursor.AddArea(area);
  cursor.Start();
  const int frames[] = {0, 1, 2, 3, 0, 1};
  const int intervals[] = {1667, 50, 50, 50, 1667, 50};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cursor.Frame(), frames[i]);
    EXPECT_EQ(cursor.IntervalMs(), intervals[i]);
    EXPECT_TRUE(cursor.Timer().isActive());
    EXPECT_EQ(cursor.Timer().interval(), intervals[i]);
    EXPECT_EQ(cursor.Timer().timerType(), Qt::PreciseTimer);
    EXPECT_EQ(Shown(area), cursor.FrameCursor(frames[i]).pixmap().toImage());
    EXPECT_EQ(area.cursor().hotSpot(), QPoint(0, 0));
    cursor.Advance();
  }
}

// Each pixel of a frame becomes a square of pixels on a scaled screen, the
// hot spot moving with it: 1.5 widens the 4-pixel frame to 6 pixels.
TEST(AnimatedCursor, ScaledFramesWidenEveryPixelAndTheHotSpot) {
  QImage image(4, 4, QImage::Format_ARGB32);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) image.setPixel(x, y, qRgba(60 * x, 60 * y, 90, 255));
  }
  const CursorImage frame{image, QPoint(1, 2)};
  for (const qreal scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const QCursor cursor = ScaledCursor(frame, scale, HotSpotIn::kWindowPixels);
    const QPixmap pixmap = cursor.pixmap();
    const QSize size(qRound(4 * scale), qRound(4 * scale));
    EXPECT_EQ(pixmap.size(), size);
    EXPECT_EQ(pixmap.devicePixelRatio(), scale);
    EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32),
              image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // In the device's pixels the hot spot lies at (1, 2) times the scale:
    // widened by the platform, or by us where X takes it as it is.
    EXPECT_EQ(QPointF(cursor.hotSpot()) * pixmap.devicePixelRatio(), QPointF(1, 2) * scale);
    EXPECT_EQ(ScaledCursor(frame, scale, HotSpotIn::kDevicePixels).hotSpot(),
              (QPointF(1, 2) * scale).toPoint());
  }
}

// The animation's clock runs from the start: 1667 ms open, then three
// frames of 50 ms, 1817 ms in all.
TEST(AnimatedCursor, ClockGivesTheStepAndWhatRemainsOfIt) {
  const AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  const std::pair<qint64, std::pair<int, int>> cases[] = {
      {0, {0, 1667}},
      {1666, {0, 1}},
      {1667, {1, 50}},
      {1767, {3, 50}},
      {1816, {3, 1}},
      {1817, {0, 1667}},
      {3 * 1817 + 1700, {1, 17}},
  };
  for (const auto& [elapsed, expected] : cases) {
    EXPECT_EQ(cursor.StepAt(elapsed), expected) << elapsed;
  }
}

// No frames are stepped while the pointer is over no window of ours; when it
// comes back the cursor goes on where its clock stands.
TEST(AnimatedCursor, StepsOnlyWhileThePointerIsOverOurWindows) {
  QWidget area;
  AnimatedCursor cursor(ParseAni(LoadCursorData("ANICURSOR_1")));
  cursor.AddArea(area);
  cursor.Start();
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
  EXPECT_EQ(Shown(area), cursor.FrameCursor(cursor.Frame()).pixmap().toImage());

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
}

// The cursor belongs to the windows that install it, each of them, and
// never to the whole application: menus and whatever else the program
// opens keep the system's cursor.
TEST(AnimatedCursor, ShowsOnEveryWindowThatInstallsItAndNowhereElse) {
  QWidget first;
  QWidget second;
  QWidget elsewhere;
  InstallAnimatedCursor(first);
  InstallAnimatedCursor(second);
  // The frames step while the pointer is over one of our windows.
  QWindow under_pointer;
  under_pointer.show();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(&under_pointer, &enter);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(elsewhere.cursor().shape(), Qt::ArrowCursor);
  const AnimatedCursor* cursor = InstalledAnimatedCursor();
  ASSERT_NE(cursor, nullptr);
  const QImage frame0 = cursor->FrameCursor(0).pixmap().toImage();
  EXPECT_EQ(Shown(first), frame0);
  EXPECT_EQ(Shown(second), frame0);
  // The first step lasts 1667 ms; the next one shows on both windows.
  const QImage frame1 = cursor->FrameCursor(1).pixmap().toImage();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(first) == frame1; }, 5000));
  EXPECT_EQ(Shown(second), frame1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A window that goes away leaves the others stepping.
TEST(AnimatedCursor, AWindowThatIsGoneIsLeftOut) {
  QWidget stays;
  {
    QWidget goes;
    InstallAnimatedCursor(goes);
    InstallAnimatedCursor(stays);
  }
  AnimatedCursor* cursor = InstalledAnimatedCursor();
  ASSERT_NE(cursor, nullptr);
  cursor->Advance();
  EXPECT_EQ(Shown(stays), cursor->FrameCursor(cursor->Frame()).pixmap().toImage());
}

}  // namespace
}  // namespace stakko
