// On a desktop of two monitors every window stands in the middle of one
// monitor: the splash and the main window on the primary one at start, and
// the windows that the game opens on the one that holds the main window.
// The main window's fonts and the cursor follow the scale of its monitor.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_windows.h"
#include "controls/placement.h"
#include "platform/window_fonts.h"
#include "resource_access/animated_cursor.h"
#include "splash/splash_window.h"
#include "tests/screen/screen_test_support.h"

// Places read as places in the failures.
void PrintTo(const QPoint& point, std::ostream* out) {
  *out << "(" << point.x() << ", " << point.y() << ")";
}

namespace stakko {
namespace {

using testing::PlayFolder;

// The primary monitor on the left, a larger one scaled by two on its right,
// their tops level.
constexpr char kMonitors[] = R"({
  "windowFrameMargins": false,
  "screens": [
    {"name": "LEFT", "x": 0, "y": 0, "width": 1280, "height": 1024,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "RIGHT", "x": 1280, "y": 0, "width": 1920, "height": 1200,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}]})";

const QScreen& Monitor(const char* name) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return *screen;
  }
  ADD_FAILURE() << "no monitor " << name;
  return *QGuiApplication::primaryScreen();
}

QPoint CentredOn(const QScreen& monitor, const QWidget& window) {
  const QRect desktop = monitor.geometry();
  const QSize frame = window.frameGeometry().size();
  return {desktop.x() + HalfToEven(desktop.width() - frame.width()),
          desktop.y() + HalfToEven(desktop.height() - frame.height())};
}

void ShowAndWait(QWidget& window) {
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(TwoMonitors, DesktopIsTwoMonitorsWithThePrimaryOnTheLeft) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  EXPECT_EQ(QGuiApplication::primaryScreen()->name(), QStringLiteral("LEFT"));
}

TEST(TwoMonitors, SplashAndMainWindowStartOnThePrimaryMonitor) {
  const PlayFolder folder;
  TForm2 splash;
  ShowAndWait(splash);
  EXPECT_EQ(splash.pos(), CentredOn(Monitor("LEFT"), splash));
  GameWindows windows;
  ShowAndWait(windows.form1);
  EXPECT_EQ(windows.form1.pos(), CentredOn(Monitor("LEFT"), windows.form1));
}

// Wherever the player has put the main window, About, the chooser and the
// high-score window open in the middle of its monitor.
TEST(TwoMonitors, WindowsTheGameOpensStandOnTheMainWindowsMonitor) {
  const PlayFolder folder;
  for (const char* monitor : {"RIGHT", "LEFT"}) {
    SCOPED_TRACE(monitor);
    folder.Remove("score.hi");
    GameWindows windows;
    ShowAndWait(windows.form1);
    const QRect desktop = Monitor(monitor).geometry();
    windows.form1.move(desktop.topLeft() + QPoint(40, 30));
    QCoreApplication::processEvents();
    for (QWidget* opened :
         std::initializer_list<QWidget*>{&windows.form3, &windows.form8, &windows.form9}) {
      ShowAndWait(*opened);
      EXPECT_EQ(opened->pos(), CentredOn(Monitor(monitor), *opened))
          << opened->windowTitle().toStdString();
      opened->hide();
    }
  }
}

// About stands in the middle at every showing, on the monitor the main
// window has moved to since; the chooser and the high-score window keep the
// place of their first showing.
TEST(TwoMonitors, AboutFollowsTheMainWindowToAnotherMonitor) {
  const PlayFolder folder;
  GameWindows windows;
  ShowAndWait(windows.form1);
  ShowAndWait(windows.form3);
  windows.form3.hide();
  ShowAndWait(windows.form8);
  const QPoint chooser_place = windows.form8.pos();
  windows.form8.hide();
  windows.form1.move(Monitor("RIGHT").geometry().topLeft() + QPoint(100, 100));
  QCoreApplication::processEvents();
  ShowAndWait(windows.form3);
  EXPECT_EQ(windows.form3.pos(), CentredOn(Monitor("RIGHT"), windows.form3));
  ShowAndWait(windows.form8);
  EXPECT_EQ(windows.form8.pos(), chooser_place);
}

// The faces of the menu bar and the score box.
std::vector<std::string> MainWindowFaces(const TForm1& form1) {
  return {QFontInfo(form1.menuBar()->font()).family().toStdString(),
          QFontInfo(form1.Edit2->font()).family().toStdString()};
}

void MoveTo(QWidget& window, const char* monitor) {
  window.move(Monitor(monitor).geometry().topLeft() + QPoint(20, 20));
  QCoreApplication::processEvents();
}

// Moved to the scaled monitor, the menu bar and the score box take the
// scalable face that a start there gives them; back on the unscaled one,
// the window font again.
TEST(TwoMonitors, MainWindowFontsFollowTheScaleOfItsMonitor) {
  // As after a start on a desktop of unscaled monitors only, to which a
  // scaled one came later: the window font's own face is loaded.
  LoadWindowFonts();
  QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
  if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf")) <
      0) {
    GTEST_SKIP() << "the window font is not installed";
  }
  const PlayFolder folder;
  GameWindows windows;
  ShowAndWait(windows.form1);
  ASSERT_EQ(windows.form1.devicePixelRatio(), 1.0);
  const std::vector<std::string> unscaled = MainWindowFaces(windows.form1);
  EXPECT_EQ(unscaled[0], "MS Sans Serif");
  MoveTo(windows.form1, "RIGHT");
  ASSERT_EQ(windows.form1.devicePixelRatio(), 2.0);
  for (const std::string& face : MainWindowFaces(windows.form1)) {
    EXPECT_NE(face, "MS Sans Serif");
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(QString::fromStdString(face))) << face;
  }
  MoveTo(windows.form1, "LEFT");
  EXPECT_EQ(MainWindowFaces(windows.form1), unscaled);
}

// The cursor's next frame over the main window is drawn for its monitor's
// scale.
TEST(TwoMonitors, CursorFollowsTheScaleOfTheMainWindowsMonitor) {
  const PlayFolder folder;
  GameWindows windows;
  ShowAndWait(windows.form1);
  AnimatedCursor* cursor = InstalledAnimatedCursor();
  ASSERT_NE(cursor, nullptr);
  for (const auto& [monitor, size] : {std::pair("RIGHT", 64), std::pair("LEFT", 32)}) {
    MoveTo(windows.form1, monitor);
    cursor->Advance();
    EXPECT_EQ(windows.form1.ClientArea()->cursor().pixmap().size(), QSize(size, size)) << monitor;
  }
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  // The offscreen platform lays out the monitors its configuration file
  // names.
  QTemporaryFile monitors;
  if (!monitors.open() || monitors.write(stakko::kMonitors) < 0 || !monitors.flush()) {
    return 1;
  }
  const std::string platform = "offscreen:configfile=" + monitors.fileName().toStdString();
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
