#include "pads/gamepad.h"

#include <array>
#include <bitset>
#include <utility>

#include "pads/gamepad_sdl.h"
#include "pads/stick.h"

namespace stakko {

namespace {

struct ButtonControl {
  int button;
  PadControl control;
};

constexpr std::array<ButtonControl, 8> kButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::kDpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::kDpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::kDpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::kDpadDown},
    {SDL_CONTROLLER_BUTTON_A, PadControl::kSouth},
    {SDL_CONTROLLER_BUTTON_B, PadControl::kEast},
    {SDL_CONTROLLER_BUTTON_START, PadControl::kStart},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::kBack},
}};

// The controls at the negative and the positive end of each stick axis.
struct AxisControls {
  PadControl negative;
  PadControl positive;
};
constexpr std::array<AxisControls, 2> kStickAxes{{
    {PadControl::kStickLeft, PadControl::kStickRight},
    {PadControl::kStickUp, PadControl::kStickDown},
}};

std::optional<PadControl> ControlAt(const AxisControls& ends, pad::StickAxis::Side side) {
  switch (side) {
    case pad::StickAxis::Side::kNegative:
      return ends.negative;
    case pad::StickAxis::Side::kPositive:
      return ends.positive;
    case pad::StickAxis::Side::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

struct Gamepads::Pad {
  SDL_GameController* controller = nullptr;
  std::array<pad::StickAxis, 2> stick;
  std::bitset<kPadControlCount> held;
};

Gamepads::Gamepads(std::function<void(const PadEvent&)> handler)
    : Gamepads(std::move(handler), Options{}) {}

Gamepads::Gamepads(std::function<void(const PadEvent&)> handler, Options options)
    : handler_(std::move(handler)), options_(std::move(options)) {
  poll_timer_.setInterval(kPadPollMs);
  QObject::connect(&poll_timer_, &QTimer::timeout, [this] { Poll(); });
  folder_watch_.emplace(options_.places.device_folder, [this] { DevicesChanged(); });
  // A pad already plugged in is taken up once the message loop runs, so
  // that loading SDL never delays the first window.
  QTimer::singleShot(0, &poll_timer_, [this] { DevicesChanged(); });
}

Gamepads::~Gamepads() {
  for (const auto& [id, pad] : pads_) sdl_->GameControllerClose(pad->controller);
}

void Gamepads::DevicesChanged() {
  if (sdl_ == nullptr) {
    if (load_failed_ || !pad::HasJoystickDevice(options_.places)) return;
    sdl_ = options_.load();
    load_failed_ = sdl_ == nullptr;
    if (load_failed_) return;
  }
  WatchForNewPads();
}

void Gamepads::WatchForNewPads() {
  watch_until_.setRemainingTime(options_.hot_plug_watch_ms);
  if (!poll_timer_.isActive()) poll_timer_.start();
  Poll();
}

void Gamepads::Poll() {
  SDL_Event event;
  while (sdl_->PollEvent(&event) != 0) Handle(event);
  // With no pad open and none on its way SDL has nothing to say: the game
  // goes back to sleeping until the device folder changes.
  if (pads_.empty() && watch_until_.hasExpired()) poll_timer_.stop();
  // The presses are handed on only now that the pads' state is settled: a
  // press may end a game, and the high-score window then runs its own
  // message loop, in which this is called again.
  std::vector<PadEvent> events;
  events.swap(pending_);
  for (const PadEvent& pad_event : events) handler_(pad_event);
}

void Gamepads::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis.which, event.caxis.axis, event.caxis.value);
      break;
    default:
      break;
  }
}

void Gamepads::Open(int device_index) {
  const int id = sdl_->JoystickGetDeviceInstanceID(device_index);
  if (id < 0 || pads_.contains(id) || !sdl_->IsGameController(device_index)) return;
  SDL_GameController* controller = sdl_->GameControllerOpen(device_index);
  if (controller == nullptr) return;
  auto pad = std::make_unique<Pad>();
  pad->controller = controller;
  pads_.emplace(id, std::move(pad));
}

void Gamepads::Close(int id) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  // What the pad held is let go, so that nothing goes on repeating; the game
  // itself is told nothing else.
  for (int c = 0; c < kPadControlCount; ++c) {
    if (found->second->held.test(c)) Set(id, static_cast<PadControl>(c), false);
  }
  sdl_->GameControllerClose(found->second->controller);
  pads_.erase(found);
}

void Gamepads::Button(int id, int button, bool down) {
  for (const auto& [sdl_button, control] : kButtons) {
    if (sdl_button == button) Set(id, control, down);
  }
}

void Gamepads::Axis(int id, int axis, int value) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  const bool stick_axis = axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY;
  if (!stick_axis) return;
  const int index = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
  pad::StickAxis& stick = found->second->stick[index];
  const auto before = ControlAt(kStickAxes[index], stick.Held());
  const auto after = ControlAt(kStickAxes[index], stick.Update(value));
  if (before == after) return;
  if (before) Set(id, *before, false);
  if (after) Set(id, *after, true);
}

void Gamepads::Set(int id, PadControl control, bool down) {
  const auto found = pads_.find(id);
  if (found == pads_.end()) return;
  auto& held = found->second->held;
  const auto bit = static_cast<std::size_t>(control);
  if (held.test(bit) == down) return;
  held.set(bit, down);
  pending_.push_back({id, control, down});
}

}  // namespace stakko
