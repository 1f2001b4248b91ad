// Pad controls through SDL's game-controller layer to the key codes and
// commands the main window receives: the table of controls, the stick's dead
// zone, the repeat of held controls and unplugging.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "pads/gamepad.h"
#include "screen/pad_keys.h"
#include "tests/pad/virtual_pad.h"

namespace stakko {
namespace {

using testing::kNoRepeatSoon;
using testing::kQuietMs;
using testing::PadSockets;
using testing::VirtualPad;

// The delay is five times the interval, so a first repeat that came after only 30 ms would be
// noticed.
constexpr KeyRepeatTiming kQuickRepeat{150, 30, true};
// Timers never fire early; a millisecond of rounding is allowed.
constexpr qint64 kTimerSlackMs = 1;

std::string Name(PadControl control) {
  // The names stand in the order of PadControl's values, which index them, so a new control needs
  // its name at the same place. A name too many does not compile, but one too few leaves a null
  // pointer at the end.
  static constexpr std::array<const char*, kPadControlCount> kNames{
      "dpad left", "dpad right", "dpad up", "dpad down", "stick left", "stick right",
      "stick up",  "stick down", "south",   "east",      "start",      "back"};
  return kNames[static_cast<std::size_t>(control)];
}

// Writes down what reaches the window, and when.
class RecordingTarget : public PadKeyTarget {
 public:
  // Only references are kept: the window and both lists must outlive the target, which PadKeys
  // owns. The fixture declares them before keys for that reason.
  RecordingTarget(QWidget& window, std::vector<std::string>& log, std::vector<qint64>& times)
      : window_(window), log_(log), times_(times) {
    clock_.start();
  }
  const QWidget& Window() const override { return window_; }
  void KeyDown(std::uint16_t key) override { Note("key " + std::to_string(key)); }
  void NewGame() override { Note("new game"); }
  void Pause() override { Note("pause"); }

 private:
  // Entry i of both lists belongs to the same call only until a test clears the log, which leaves
  // the times alone. Times must therefore be checked before the first clear.
  void Note(std::string what) {
    log_.push_back(std::move(what));
    times_.push_back(clock_.elapsed());
  }

  QWidget& window_;
  std::vector<std::string>& log_;
  std::vector<qint64>& times_;
  QElapsedTimer clock_;
};

class PadControls : public ::testing::Test {
 protected:
  // Presses are dropped while the window is inactive, so every test starts with it active.
  PadControls() {
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  std::unique_ptr<VirtualPad> PlugIn(const std::string& node) {
    const int before = pads.Count();
    auto pad = std::make_unique<VirtualPad>(sockets, node);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Count() == before + 1; })) << "not seen";
    return pad;
  }

  PadSockets sockets;
  QWidget window;
  std::vector<std::string> log;
  std::vector<qint64> times;
  std::vector<std::string> events;
  KeyRepeatTiming timing = kNoRepeatSoon;
  // The timing is handed over as a function that reads the member when called, so a test can set
  // it although keys is already built.
  PadKeys keys{std::make_unique<RecordingTarget>(window, log, times), [this] { return timing; }};
  // Built last and destroyed first, as the callback writes to events and keys. Each change is
  // noted before PadKeys sees it: events holds what the pad did, log what the window received of
  // it.
  Gamepads pads{[this](const PadEvent& event) {
                  events.push_back(Name(event.control) + (event.down ? " down" : " up"));
                  keys.Control(event);
                },
                sockets.Options()};
};

TEST_F(PadControls, EachControlGivesItsKeyOrCommand) {
  struct Row {
    bool axis;
    int index;
    int value;  // for an axis
    const char* received;
  };
  // Several controls share a code: up on the pad, up on the stick and A all give 38, while down on
  // either and B give 32.
  const Row rows[] = {
      {false, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, "key 37"},
      {false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0, "key 39"},
      {false, SDL_CONTROLLER_BUTTON_DPAD_UP, 0, "key 38"},
      {false, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, "key 32"},
      {false, SDL_CONTROLLER_BUTTON_A, 0, "key 38"},
      {false, SDL_CONTROLLER_BUTTON_B, 0, "key 32"},
      {false, SDL_CONTROLLER_BUTTON_START, 0, "pause"},
      {false, SDL_CONTROLLER_BUTTON_BACK, 0, "new game"},
      {true, SDL_CONTROLLER_AXIS_LEFTX, -32768, "key 37"},
      {true, SDL_CONTROLLER_AXIS_LEFTX, 32767, "key 39"},
      {true, SDL_CONTROLLER_AXIS_LEFTY, -32768, "key 38"},
      {true, SDL_CONTROLLER_AXIS_LEFTY, 32767, "key 32"},
      // Controls the game leaves alone.
      {false, SDL_CONTROLLER_BUTTON_X, 0, nullptr},
      {false, SDL_CONTROLLER_BUTTON_Y, 0, nullptr},
      {false, SDL_CONTROLLER_BUTTON_GUIDE, 0, nullptr},
      {false, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, nullptr},
      {false, SDL_CONTROLLER_BUTTON_LEFTSTICK, 0, nullptr},
      {true, SDL_CONTROLLER_AXIS_RIGHTX, -32768, nullptr},
      {true, SDL_CONTROLLER_AXIS_RIGHTY, 32767, nullptr},
      {true, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, nullptr},
  };
  const auto pad = PlugIn("js0");
  for (const Row& row : rows) {
    log.clear();
    if (row.axis) {
      pad->Axis(row.index, row.value);
      // Each control is let go within its row, since one pad serves the whole table. The log must
      // then hold a single entry, which also shows that a release sends nothing; the timing set
      // here keeps repeats out.
      pad->Axis(row.index, 0);
    } else {
      pad->Button(row.index, true);
      pad->Button(row.index, false);
    }
    const std::vector<std::string> expected = row.received != nullptr
                                                  ? std::vector<std::string>{row.received}
                                                  : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << (row.axis ? "axis " : "button ") << row.index << " " << row.value;
  }
}

TEST_F(PadControls, TheStickHasADeadZoneAndDoesNotChatter) {
  struct Step {
    int x;
    std::vector<std::string> events;
  };
  // The steps build on each other. A direction goes down at 16000 and comes up only below 10000;
  // in between it keeps its state, so 15000 is still held after a press, but 14000 does nothing
  // after a release. From -16000 to 20000 the left is let go before the right goes down.
  const Step steps[] = {
      {9000, {}},   // resting off-centre
      {15999, {}},  // not quite far enough
      {16000, {"stick right down"}},
      {12000, {}},  // trembling back: still held
      {15000, {}},
      {17000, {}},  // and forth: no second press
      {10000, {}},
      {9999, {"stick right up"}},  // back in the dead zone
      {14000, {}},
      {-16000, {"stick left down"}},
      {20000, {"stick left up", "stick right down"}},  // straight across
      {0, {"stick right up"}},
  };
  const auto pad = PlugIn("js0");
  for (const Step& step : steps) {
    events.clear();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, step.x);
    EXPECT_EQ(events, step.events) << "x " << step.x;
  }
  // Only the three presses reach the window, at 16000, -16000 and 20000; the releases appear in
  // events alone.
  EXPECT_EQ(log, (std::vector<std::string>{"key 39", "key 37", "key 39"}));
}

// Checks the gaps between what was received: the first repeat after the
// delay, the others at the interval.
void ExpectRepeatTiming(const std::vector<qint64>& times, const KeyRepeatTiming& timing) {
  // Entry 0 is the press itself, so gap 1 is the delay and the rest are intervals: at least 149 ms
  // and 29 ms with the quick repeat. There is no upper limit, because a busy machine can make a
  // timer late.
  for (std::size_t i = 1; i < times.size(); ++i) {
    const qint64 least = i == 1 ? timing.delay_ms : timing.interval_ms;
    EXPECT_GE(times[i] - times[i - 1], least - kTimerSlackMs) << "repeat " << i;
  }
}

TEST_F(PadControls, AHeldControlRepeatsLikeAHeldKey) {
  timing = kQuickRepeat;
  const auto pad = PlugIn("js0");
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  // Five entries are the press and four repeats, which take at least about 150 + 3 * 30 = 240 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 5; }));
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // Counted after the release, as another repeat may have come since the wait ended; the expected
  // list is therefore made from this number and not from five.
  const std::size_t received = log.size();
  QTest::qWait(kQuietMs);
  EXPECT_EQ(log.size(), received) << "went on after the release";
  EXPECT_EQ(log, std::vector<std::string>(received, "key 37"));
  ExpectRepeatTiming(times, timing);

  // The last control pressed takes the repeat over, as the last key does;
  // letting it go ends the repeat although the first is still held.
  log.clear();
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 3; }));
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  // The stick's key came first, so a last entry of key 38 shows that A has taken over, and the
  // size that the log kept growing.
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() >= 6 && log.back() == "key 38"; }));
  pad->Button(SDL_CONTROLLER_BUTTON_A, false);
  const std::size_t after_a = log.size();
  // Longer than a whole delay, so a repeat of the stick that started over after A's release would
  // be caught too.
  QTest::qWait(kQuietMs + timing.delay_ms);
  EXPECT_EQ(log.size(), after_a);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);

  // The commands act once however long they are held.
  log.clear();
  pad->Button(SDL_CONTROLLER_BUTTON_START, true);
  // 150 + 3 * 30 = 240 ms, time enough for a held movement key to repeat.
  QTest::qWait(timing.delay_ms + 3 * timing.interval_ms);
  pad->Button(SDL_CONTROLLER_BUTTON_START, false);
  EXPECT_EQ(log, std::vector<std::string>{"pause"});
}

TEST_F(PadControls, NothingRepeatsWhereTheDesktopTurnedRepeatOff) {
  // The same times as the quick repeat with only the flag off, so the silence below comes from the
  // flag and not from a long delay.
  timing = {kQuickRepeat.delay_ms, kQuickRepeat.interval_ms, false};
  const auto pad = PlugIn("js0");
  pad->Button(SDL_CONTROLLER_BUTTON_B, true);
  QTest::qWait(timing.delay_ms + 3 * timing.interval_ms);
  EXPECT_EQ(log, std::vector<std::string>{"key 32"});
}

TEST_F(PadControls, TwoPadsBothWorkAndUnpluggingOneLetsGoWhatItHeld) {
  timing = kQuickRepeat;
  auto first = PlugIn("js0");
  const auto second = PlugIn("event5");
  first->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  second->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  second->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  // Stops here if nothing came, since front() of an empty log is undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "key 37");
  // Searched for and not compared with the whole log, because repeats of the first pad's key may
  // stand in between.
  EXPECT_NE(std::find(log.begin(), log.end(), "key 39"), log.end());

  log.clear();
  events.clear();
  first->Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  first->Unplug();
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Count() == 1; }));
  // Both held controls are let go, in whatever order SDL reports them.
  ASSERT_EQ(events.size(), 3U);
  EXPECT_EQ(events[0], "dpad up down");
  // The press stays in front and only the two releases are sorted, which makes the checks
  // independent of their order.
  std::sort(events.begin() + 1, events.end());
  EXPECT_EQ(events[1], "dpad left up");
  EXPECT_EQ(events[2], "dpad up up");
  const std::size_t received = log.size();
  // Up was pressed last and had the repeat when the pad went, so a repeat left running would add
  // to the log within this wait.
  QTest::qWait(kQuietMs + timing.delay_ms);
  EXPECT_EQ(log.size(), received) << "a pad that is gone repeats nothing";

  second->Button(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_EQ(log.back(), "new game");
}

TEST_F(PadControls, PressesCountOnlyWhileTheWindowIsActive) {
  const auto pad = PlugIn("js0");
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad->Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  // The commands are held back as well, not only the movement keys.
  pad->Button(SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace stakko
