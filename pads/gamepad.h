#pragma once

#include <QDeadlineTimer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "pads/joystick_devices.h"

union SDL_Event;

namespace stakko {

// From gamepad_sdl.h, repeated so that SDL's headers stay out of this one.
namespace pad {
struct GamepadSdl;
const GamepadSdl* SystemGamepadSdl();
}  // namespace pad

// A control of a pad as the game reads it; each direction of the left stick
// is a control of its own.
enum class PadControl : std::uint8_t {
  kDpadLeft,
  kDpadRight,
  kDpadUp,
  kDpadDown,
  kStickLeft,
  kStickRight,
  kStickUp,
  kStickDown,
  kSouth,
  kEast,
  kStart,
  kBack,
};
inline constexpr int kPadControlCount = 12;

// A control going down or up on one pad; pads are told apart by a number
// that SDL never gives twice in a run.
struct PadEvent {
  int pad = 0;
  PadControl control = PadControl::kSouth;
  bool down = false;
};

// How often SDL is read while it may have something to say; how long it is
// asked for a new pad after a device came, which udev sets up some time
// after the device node appears.
inline constexpr int kPadPollMs = 10;
inline constexpr int kHotPlugWatchMs = 3000;

// Gamepads through SDL's game-controller layer, which knows most pads by its
// mapping database. Until the system has a joystick device only the device
// folder is watched: SDL is not loaded and nothing runs. Afterwards SDL is
// read only while a pad is open or one may be arriving.
class Gamepads {
 public:
  // Where the devices are, how long a new one is waited for, and what
  // opens the controller layer; tests give their own.
  struct Options {
    pad::DevicePlaces places;
    int hot_plug_watch_ms = kHotPlugWatchMs;
    const pad::GamepadSdl* (*load)() = pad::SystemGamepadSdl;
  };

  // The handler is called with every control that goes down or up, from the
  // message loop.
  explicit Gamepads(std::function<void(const PadEvent&)> handler);
  Gamepads(std::function<void(const PadEvent&)> handler, Options options);
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool LayerLoaded() const { return sdl_ != nullptr; }
  bool Polling() const { return poll_timer_.isActive(); }
  int Count() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad;

  void DevicesChanged();
  void WatchForNewPads();
  void Poll();
  void Handle(const SDL_Event& event);
  void Open(int device_index);
  void Close(int pad);
  void Button(int pad, int button, bool down);
  void Axis(int pad, int axis, int value);
  void Set(int pad, PadControl control, bool down);

  std::function<void(const PadEvent&)> handler_;
  Options options_;
  const pad::GamepadSdl* sdl_ = nullptr;
  bool load_failed_ = false;
  std::map<int, std::unique_ptr<Pad>> pads_;
  std::vector<PadEvent> pending_;
  QTimer poll_timer_;
  QDeadlineTimer watch_until_;
  std::optional<pad::DeviceFolderWatch> folder_watch_;
};

}  // namespace stakko
