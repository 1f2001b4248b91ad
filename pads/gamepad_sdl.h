#pragma once

#include <SDL.h>

// SDL2's game-controller layer, opened with dlopen only once the system shows
// a joystick device: a player without a pad never loads it for the pads. The
// library is the one the sounds open; loading it twice shares one copy.
namespace stakko::pad {

struct GamepadSdl {
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_PollEvent) PollEvent;
  decltype(&::SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID;
  decltype(&::SDL_IsGameController) IsGameController;
  decltype(&::SDL_GameControllerOpen) GameControllerOpen;
  decltype(&::SDL_GameControllerClose) GameControllerClose;
};

// The library by this name with every function above resolved and its
// game-controller layer started, or null when the library, a function or the
// start fails; then nothing stays loaded that this call loaded.
const GamepadSdl* LoadGamepadSdl(const char* sdl_name);

// The system's SDL2, loaded on the first call only; null where it is missing
// or its controller layer does not start.
const GamepadSdl* SystemGamepadSdl();

}  // namespace stakko::pad
