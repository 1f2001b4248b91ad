// A pad driving the real main window: plugged in during a game, two at once,
// unplugged in the middle of one, and shut out while a modal window is open.
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/game_windows.h"
#include "chooser/chooser_window.h"
#include "pads/gamepad.h"
#include "scores/high_score_window.h"
#include "screen/pad_keys.h"
#include "tests/pad/virtual_pad.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::kNoRepeatSoon;
using testing::kQuietMs;
using testing::PadSockets;
using testing::VirtualPad;

// Counts the key events that reach any window of the program.
class KeyCounter : public QObject {
 public:
  // A filter on the application object sees the events of every object in its thread, so a key
  // counts whichever window it goes to. It is in place only while the counter lives.
  KeyCounter() { qApp->installEventFilter(this); }
  ~KeyCounter() override { qApp->removeEventFilter(this); }
  int keys = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const auto type = event->type();
    // Qt offers a key as a ShortcutOverride first and may then deliver a Shortcut instead of a
    // KeyPress, so counting presses alone could miss one.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease ||
        type == QEvent::ShortcutOverride || type == QEvent::Shortcut) {
      ++keys;
    }
    // False lets the event go on to its receiver: counting must not change what the windows do.
    return false;
  }
};

class PadMainWindow : public ::testing::Test {
 protected:
  PadMainWindow() {
    form.SetChooserWindow(&chooser, &chooser);
    form.SetHighScoreWindow(&scores, &scores);
    // The fall tick is given by hand, so that the figure stays where the
    // pad put it.
    form.Exit1->trigger();
    form.Timer1->stop();
    form.Timer1Timer();
  }

  std::unique_ptr<VirtualPad> PlugIn(const std::string& node) {
    // Counted before the pad exists, so that its arrival shows as exactly one more. The failure is
    // an EXPECT because ASSERT cannot be used in a function that returns a value.
    const int before = pads.Count();
    auto pad = std::make_unique<VirtualPad>(sockets, node);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Count() == before + 1; })) << "not seen";
    return pad;
  }

  // Presses and lets go one button.
  static void Click(VirtualPad& pad, int button) {
    pad.Button(button, true);
    pad.Button(button, false);
  }

  PadSockets sockets;
  testing::PlayFolder folder;
  testing::ShownWindow shown;
  TForm1& form = *shown.form;
  MainWindowPictures pictures{form};
  TForm8 chooser{&pictures};
  TForm9 scores{[] { return 0; }};
  PadKeys keys{MainWindowPadTarget(form), [] { return kNoRepeatSoon; }};
  // Declared last, so it is built when the sockets and keys are ready and destroyed before them;
  // its callback uses keys, which in turn acts on the form.
  Gamepads pads{[this](const PadEvent& event) { keys.Control(event); }, sockets.Options()};
};

TEST_F(PadMainWindow, PadsPluggedInDuringAGamePlayIt) {
  // A reference to the live state: the checks below see each change without asking again.
  const GameState& state = form.State();
  const int column = state.CurColumn;
  const auto first = PlugIn("js0");
  Click(*first, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(state.CurColumn, column - 1);
  Click(*first, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(state.CurRotation, 2);

  const auto second = PlugIn("event3");
  Click(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  Click(*second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // The first pad went one column left, so two steps right from there end one column right of the
  // start. Both pads move the same figure.
  EXPECT_EQ(state.CurColumn, column + 1);

  // Pulled out in the middle of the game: the game goes on untouched.
  first->Unplug();
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Count() == 1; }));
  // The count has already dropped; the further wait gives a late pause or message box time to show
  // up before the checks.
  QTest::qWait(kQuietMs);
  EXPECT_TRUE(state.GameActive);
  EXPECT_FALSE(form.PauseChecked());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(state.CurColumn, column + 1);

  Click(*second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(form.PauseChecked());
  Click(*second, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(state.CurColumn, column + 1) << "moved while paused";
  Click(*second, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(form.PauseChecked());

  Click(*second, SDL_CONTROLLER_BUTTON_B);
  EXPECT_GT(state.CurRow, 10) << "not dropped";
  Click(*second, SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(state.JustSpawned) << "no new game";
  // The drop had taken the row past 10, so row 0 can only belong to a new figure.
  EXPECT_EQ(state.CurRow, 0);
}

TEST_F(PadMainWindow, NoPadInputReachesTheChooserOrTheHighScoreWindow) {
  const auto pad = PlugIn("js0");
  const std::pair<const char*, std::function<void()>> windows[] = {
      {"chooser", [this] { form.SpeedButton6Click(); }},
      {"high scores", [this] { form.ShowHighScores(); }},
  };
  const GameState& state = form.State();
  for (const auto& [window, open] : windows) {
    // A plain variable, which a lambda can capture in any standard; structured bindings can be
    // captured only since C++20.
    const char* const name = window;
    // Read afresh for each window, since the step left at the end of the previous pass has moved
    // the figure.
    const int column = state.CurColumn;
    const int rotation = state.CurRotation;
    bool inspected = false;
    // Arranged before open(), because a modal window keeps the call from returning until it is
    // closed. The pad is tried from inside that wait.
    testing::CloseNextModal([&](QWidget& modal) {
      KeyCounter counter;
      for (int button :
           {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
            SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK}) {
        Click(*pad, button);
      }
      pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
      // Back to the centre, so that no direction is still held when the window closes.
      pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
      QTest::qWait(kQuietMs);
      EXPECT_EQ(counter.keys, 0) << name;
      EXPECT_TRUE(modal.isVisible()) << name;
      inspected = true;
    });
    open();
    // Without this the test would pass if no modal window came up, as none of the checks in the
    // callback would have run.
    EXPECT_TRUE(inspected) << name;
    EXPECT_EQ(state.CurColumn, column) << name;
    EXPECT_EQ(state.CurRotation, rotation) << name;
    EXPECT_FALSE(form.PauseChecked()) << name;
    EXPECT_TRUE(state.GameActive) << name;

    // Back at the main window the pad plays again.
    QApplication::setActiveWindow(&form);
    // Presses count only while the main window is active, so going on without it would make the
    // next check meaningless.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Click(*pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(state.CurColumn, column - 1) << name;
  }
}

}  // namespace
}  // namespace stakko
