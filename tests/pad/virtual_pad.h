#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "pads/gamepad.h"
#include "pads/joystick_devices.h"
#include "pads/key_repeat.h"

namespace stakko::testing {

// So long that nothing repeats within a test that does not ask for it.
inline constexpr KeyRepeatTiming kNoRepeatSoon{60000, 60000, true};
// How long a test waits to see that nothing more happens.
inline constexpr int kQuietMs = 150;

inline constexpr int kPadWatchMs = 300;

// A device folder of the test's own, in which plugging a pad in adds a node
// as the kernel would; SDL's controller layer is started here so that
// virtual pads can be made.
class PadSockets {
 public:
  PadSockets() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    QDir(dir_.path()).mkpath(QStringLiteral("input"));
  }
  ~PadSockets() { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
  PadSockets(const PadSockets&) = delete;
  PadSockets& operator=(const PadSockets&) = delete;

  pad::DevicePlaces Places() const {
    return {dir_.filePath(QStringLiteral("input")), dir_.filePath(QStringLiteral("class"))};
  }
  Gamepads::Options Options() const { return {Places(), kPadWatchMs}; }

 private:
  QTemporaryDir dir_;
};

// A pad made up by SDL (a virtual joystick that SDL maps as a standard
// controller), with a node of its own in the device folder.
class VirtualPad {
 public:
  VirtualPad(const PadSockets& sockets, const std::string& node) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Stakko test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
    node_ = sockets.Places().device_folder + u'/' + QString::fromStdString(node);
    QFile file(node_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
    QFile::remove(node_);
  }

  // Sets a button and waits until the game has read it: SDL takes the
  // state over when it is read, so the handler has run by then.
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return SDL_JoystickGetButton(joystick_, button) == down; }))
        << "button " << button << " not read";
  }
  void Axis(int axis, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
    EXPECT_TRUE(QTest::qWaitFor([&] { return SDL_JoystickGetAxis(joystick_, axis) == value; }))
        << "axis " << axis << " not read";
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
  QString node_;
};

}  // namespace stakko::testing
