// What the pads cost a player who has none: the device folder is watched,
// SDL is not loaded and nothing is polled. This program links no SDL, so
// whatever of it is mapped, the pads loaded.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "pads/gamepad.h"
#include "pads/gamepad_sdl.h"
#include "pads/joystick_devices.h"

namespace stakko {
namespace {

constexpr int kSettleMs = 200;
constexpr int kWatchMs = 300;

bool SdlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/libSDL2-2.0.so") != std::string::npos) return true;
  }
  return false;
}

// The kernel's button list with these buttons set, in 64-bit words.
QString ButtonList(std::initializer_list<int> buttons) {
  std::vector<qulonglong> words(12, 0);
  for (int button : buttons) words[button / 64] |= 1ULL << (button % 64);
  QStringList text;
  for (auto word = words.rbegin(); word != words.rend(); ++word) {
    text << QString::number(*word, 16);
  }
  return text.join(u' ');
}

constexpr int kBtnLeft = 0x110;     // a mouse
constexpr int kBtnTrigger = 0x120;  // a joystick
constexpr int kBtnSouth = 0x130;    // a gamepad
constexpr int kBtnThumbR = 0x13e;   // the last gamepad button
constexpr int kBtnDigi = 0x140;     // a drawing tablet's pen
constexpr int kKeyA = 30;           // a keyboard

// A device folder and the kernel's descriptions beside it.
class FakeDevices {
 public:
  pad::DevicePlaces Places() const {
    return {dir_.filePath(QStringLiteral("input")), dir_.filePath(QStringLiteral("class"))};
  }
  void MakeFolder() const { QDir(dir_.path()).mkpath(QStringLiteral("input")); }
  void AddNode(const QString& name) const {
    MakeFolder();
    QFile node(Places().device_folder + u'/' + name);
    ASSERT_TRUE(node.open(QIODevice::WriteOnly));
  }
  // An event node of a device with these buttons.
  void AddEventDevice(const QString& name, std::initializer_list<int> buttons) const {
    const QString capabilities =
        Places().device_classes + u'/' + name + QStringLiteral("/device/capabilities");
    ASSERT_TRUE(QDir().mkpath(capabilities));
    QFile key(capabilities + QStringLiteral("/key"));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write(ButtonList(buttons).toLatin1() + '\n');
    key.close();
    AddNode(name);
  }

 private:
  QTemporaryDir dir_;
};

TEST(JoystickDevices, JoysticksAndGamepadsAreToldByTheirButtons) {
  struct Case {
    std::initializer_list<int> buttons;
    bool joystick;
  };
  const Case cases[] = {
      {{kBtnSouth}, true},        {{kBtnTrigger}, true},      {{kBtnThumbR}, true},
      {{kKeyA, kBtnSouth}, true}, {{kKeyA}, false},           {{kBtnLeft}, false},
      {{kBtnDigi}, false},        {{kBtnTrigger - 1}, false}, {{}, false},
  };
  for (const Case& c : cases) {
    const QString list = ButtonList(c.buttons);
    EXPECT_EQ(pad::HasJoystickButtons(list), c.joystick) << list.toStdString();
  }
  for (const char* odd : {"", "\n", "zz", "0"}) {
    EXPECT_FALSE(pad::HasJoystickButtons(QString::fromLatin1(odd))) << odd;
  }
}

TEST(JoystickDevices, AJoystickIsAJsNodeOrAnEventNodeWithJoystickButtons) {
  {
    FakeDevices devices;
    EXPECT_FALSE(pad::HasJoystickDevice(devices.Places())) << "no folder";
    devices.AddEventDevice(QStringLiteral("event0"), {kKeyA});
    devices.AddEventDevice(QStringLiteral("event1"), {kBtnLeft});
    devices.AddNode(QStringLiteral("mice"));
    devices.AddNode(QStringLiteral("event7"));  // no description: not a joystick
    EXPECT_FALSE(pad::HasJoystickDevice(devices.Places()));
    devices.AddEventDevice(QStringLiteral("event2"), {kBtnSouth});
    EXPECT_TRUE(pad::HasJoystickDevice(devices.Places()));
  }
  FakeDevices devices;
  devices.AddNode(QStringLiteral("js0"));
  EXPECT_TRUE(pad::HasJoystickDevice(devices.Places()));
}

TEST(GamepadStart, WithoutAJoystickNothingIsLoadedAndNothingPolled) {
  FakeDevices devices;
  devices.AddEventDevice(QStringLiteral("event0"), {kKeyA});
  devices.AddEventDevice(QStringLiteral("event1"), {kBtnLeft});
  Gamepads pads([](const PadEvent&) {}, {devices.Places(), kWatchMs});
  QTest::qWait(kSettleMs);
  EXPECT_FALSE(pads.LayerLoaded());
  EXPECT_FALSE(pads.Polling());
  EXPECT_FALSE(SdlMapped());

  // A keyboard coming along changes nothing.
  devices.AddEventDevice(QStringLiteral("event2"), {kKeyA});
  QTest::qWait(kSettleMs);
  EXPECT_FALSE(pads.LayerLoaded());
  EXPECT_FALSE(SdlMapped());

  // A gamepad plugged in: SDL comes, and is read only while a pad may be on
  // its way (this one is no pad SDL can open).
  devices.AddEventDevice(QStringLiteral("event3"), {kBtnSouth});
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.LayerLoaded(); }));
  EXPECT_TRUE(SdlMapped());
  EXPECT_TRUE(pads.Polling());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pads.Polling(); }));
  EXPECT_EQ(pads.Count(), 0);
}

TEST(GamepadStart, AJoystickPresentAtStartIsTakenUpOnceTheLoopRuns) {
  FakeDevices devices;
  devices.AddNode(QStringLiteral("js0"));
  Gamepads pads([](const PadEvent&) {}, {devices.Places(), kWatchMs});
  EXPECT_FALSE(SdlMapped()) << "loaded before the first window";
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.LayerLoaded(); }));
  EXPECT_TRUE(SdlMapped());
}

// A controller layer that has nothing to tell: counts how often it is read.
int polls = 0;
const pad::GamepadSdl* QuietLayer() {
  static const pad::GamepadSdl layer{nullptr,
                                     nullptr,
                                     [](SDL_Event*) {
                                       ++polls;
                                       return 0;
                                     },
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};
  return &layer;
}

TEST(GamepadStart, ADeviceFolderThatAppearsLaterIsWatched) {
  FakeDevices devices;
  Gamepads pads([](const PadEvent&) {}, {devices.Places(), kWatchMs, QuietLayer});
  QTest::qWait(kSettleMs);
  devices.MakeFolder();
  QTest::qWait(kSettleMs);
  EXPECT_FALSE(pads.LayerLoaded());
  devices.AddNode(QStringLiteral("js0"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.LayerLoaded(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pads.Polling(); }));

  // Once no pad may be on its way, the layer is not read at all.
  const int polls_when_stopped = polls;
  QTest::qWait(kSettleMs);
  EXPECT_EQ(polls, polls_when_stopped);
  // Until the next device comes.
  devices.AddNode(QStringLiteral("event4"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.Polling(); }));
}

// The device folder removed and made again (a new /dev, a sandbox's own):
// the pads plugged in after it are seen.
TEST(GamepadStart, ADeviceFolderMadeAgainIsWatchedAgain) {
  FakeDevices devices;
  devices.MakeFolder();
  Gamepads pads([](const PadEvent&) {}, {devices.Places(), kWatchMs, QuietLayer});
  QTest::qWait(kSettleMs);
  ASSERT_TRUE(QDir(devices.Places().device_folder).removeRecursively());
  QTest::qWait(kSettleMs);
  devices.MakeFolder();
  QTest::qWait(kSettleMs);
  EXPECT_FALSE(pads.LayerLoaded());
  devices.AddNode(QStringLiteral("js0"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return pads.LayerLoaded(); }));
}

// A system without SDL: counts the tries to load it.
int tries = 0;
const pad::GamepadSdl* MissingLayer() {
  ++tries;
  return nullptr;
}

TEST(GamepadStart, NoSdlMeansNoPadsAndNoFurtherTries) {
  FakeDevices devices;
  Gamepads pads([](const PadEvent&) {}, {devices.Places(), kWatchMs, MissingLayer});
  devices.AddNode(QStringLiteral("js0"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return tries == 1; }));
  devices.AddNode(QStringLiteral("js1"));
  QTest::qWait(kSettleMs);
  EXPECT_EQ(tries, 1);
  EXPECT_FALSE(pads.LayerLoaded());
  EXPECT_FALSE(pads.Polling());
}

}  // namespace
}  // namespace stakko
