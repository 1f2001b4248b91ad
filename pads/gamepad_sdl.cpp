#include "pads/gamepad_sdl.h"

#include <dlfcn.h>

#include "platform/library_functions.h"

namespace stakko::pad {
namespace {

constexpr char kSdlName[] = "libSDL2-2.0.so.0";

bool ResolveAll(void* sdl, GamepadSdl& api) {
  return Resolve(sdl, "SDL_SetHint", api.SetHint) &&
         Resolve(sdl, "SDL_InitSubSystem", api.InitSubSystem) &&
         Resolve(sdl, "SDL_PollEvent", api.PollEvent) &&
         Resolve(sdl, "SDL_JoystickGetDeviceInstanceID", api.JoystickGetDeviceInstanceID) &&
         Resolve(sdl, "SDL_IsGameController", api.IsGameController) &&
         Resolve(sdl, "SDL_GameControllerOpen", api.GameControllerOpen) &&
         Resolve(sdl, "SDL_GameControllerClose", api.GameControllerClose);
}

bool StartControllerLayer(const GamepadSdl& api) {
  // SDL would otherwise take SIGINT and SIGTERM for its own quit event, and
  // the game could no longer be stopped by a signal.
  api.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return api.InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace

const GamepadSdl* LoadGamepadSdl(const char* sdl_name) {
  void* sdl = dlopen(sdl_name, RTLD_NOW | RTLD_LOCAL);
  if (sdl == nullptr) return nullptr;
  auto* api = new GamepadSdl{};
  if (ResolveAll(sdl, *api) && StartControllerLayer(*api)) {
    // Open for the rest of the run, like a linked library: SDL keeps its
    // device watch and its open controllers.
    return api;
  }
  delete api;
  dlclose(sdl);
  return nullptr;
}

const GamepadSdl* SystemGamepadSdl() {
  static const GamepadSdl* const library = LoadGamepadSdl(kSdlName);
  return library;
}

}  // namespace stakko::pad
