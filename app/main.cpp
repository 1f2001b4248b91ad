// The program entry: the splash, then the four windows that live for the
// whole run, then the message loop.
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <cstdio>
#include <exception>
#include <malloc.h>
#include <memory>
#include <optional>

#include "app/game_windows.h"
#include "pads/gamepad.h"
#include "platform/display.h"
#include "platform/error_box.h"
#include "platform/help_engine.h"
#include "platform/icon_style.h"
#include "resource_access/resources.h"
#include "scores/score_file.h"
#include "screen/pad_keys.h"
#include "splash/splash_window.h"

namespace {

constexpr char kApplicationTitle[] = "Velmora Stakko";
constexpr char kApplicationHelpFile[] = "vzhelp.chm";
constexpr std::chrono::seconds kResultCheckGrace{5};

// Shows the splash and handles the window messages until it ends.
void ShowSplash(QApplication& app) {
  auto splash = std::make_unique<stakko::TForm2>();
  splash->show();
  splash->repaint();
  while (splash->Showing()) {
    app.processEvents(QEventLoop::WaitForMoreEvents);
  }
  splash->hide();
}

// Start-up after the splash: the four long-lived windows, in their order,
// then the message loop.
int RunGame() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  stakko::SetHelpFileName(QString::fromLatin1(kApplicationHelpFile));

  stakko::GameWindows windows;
  // Gamepads speak to the main window through its own key handler.
  stakko::PadKeys pad_keys(stakko::MainWindowPadTarget(windows.form1));
  stakko::Gamepads pads([&pad_keys](const stakko::PadEvent& event) { pad_keys.Control(event); });

  windows.form1.show();
  const int status = QCoreApplication::exec();
  // A result saved while another copy of the game held the score file's lock
  // too long is checked again once that lock comes free, in the background.
  // The windows are gone by now: the check is given a few seconds more to
  // put the result back, should that copy's late save have taken it out.
  stakko::WaitForResultChecks(kResultCheckGrace);
  return status;
}

// glibc serves blocks of 128 KiB and more with a mapping of their own, but
// each such block freed raises that bound to its size, so that the next
// pictures come from the heap and leave holes in it when they go: the
// splash, the checks of the windows' pictures and the bitmaps of a new
// game are all such blocks. A fixed bound hands every large block back
// the moment it is freed. Measured under Xvfb beside the bound that the
// allocator moves itself: heap 2.0 instead of 2.3 MiB at idle and 2.3
// instead of 3.5 MiB in play (RSS in play 0.6 MiB lower). A malloc_trim(0)
// once the windows are made gave the same at idle, nothing in play, and
// nothing more beside the fixed bound.
void KeepLargeBlocksOutOfTheHeap() {
  constexpr int kLargeBlockBytes = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
}

// The game draws no OpenGL: without the GL integration the window system
// loads no GL drivers. A player's own setting is left as it is.
void SkipOpenGl() {
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  }
}

// The platform chosen for the display is the program's own: once the
// toolkit has started on it, the player's setting (or none) is back, and
// the programs the game starts (the browser, the help viewer) choose
// theirs.
void RestorePlayersPlatform(const std::optional<QByteArray>& players) {
  if (players) {
    qputenv("QT_QPA_PLATFORM", *players);
  } else {
    qunsetenv("QT_QPA_PLATFORM");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display the toolkit would abort with a page of its own text,
  // or wait for ever on one that never answers.
  const stakko::DisplayChoice display = stakko::ChooseDisplay();
  if (!display.problem.empty()) {
    std::fprintf(stderr, "%s\n", display.problem.c_str());
    return 1;
  }
  std::optional<QByteArray> players_platform;
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) players_platform = qgetenv("QT_QPA_PLATFORM");
  if (!display.platform.empty()) qputenv("QT_QPA_PLATFORM", display.platform.c_str());
  SkipOpenGl();
  KeepLargeBlocksOutOfTheHeap();
  stakko::StakkoApplication app(argc, argv);
  if (!display.platform.empty()) RestorePlayersPlatform(players_platform);
  QApplication::setStyle(new stakko::IconOnDrawStyle(QApplication::style()->name()));
  // A damaged built-in picture is the one thing that can stop the start;
  // the player is told why instead of seeing the program vanish.
  try {
    app.setWindowIcon(stakko::LoadMainIcon());
    ShowSplash(app);
    return RunGame();
  } catch (const std::exception& error) {
    stakko::ShowErrorBox(QString::fromUtf8(error.what()));
    return 1;
  }
}
