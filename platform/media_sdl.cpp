/*
 * Fills a table of function pointers from two libraries opened at run time, and callers reach SDL
 * through that table. Sdl() runs the loader once and keeps its answer; the loader opens SDL first,
 * then the mixer, and hands the table out when all lookups in both have succeeded. After a failure
 * it deletes the table and closes what it opened, so a caller gets a complete table or null.
 */
#include "platform/media_sdl.h"

#include <dlfcn.h>

namespace stakko::media {
namespace {

constexpr char kSdlName[] = "libSDL2-2.0.so.0";
constexpr char kMixerName[] = "libSDL2_mixer-2.0.so.0";

// Function is deduced from the table's field, so the cast yields exactly that field's type. The
// compiler cannot check that the name belongs to the field.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool ResolveSdl(void* sdl, SdlLibrary& api) {
  return Resolve(sdl, "SDL_SetHint", api.SetHint) &&
         Resolve(sdl, "SDL_InitSubSystem", api.InitSubSystem) &&
         Resolve(sdl, "SDL_QuitSubSystem", api.QuitSubSystem) &&
         Resolve(sdl, "SDL_RWFromConstMem", api.RWFromConstMem);
}

bool ResolveMixer(void* mixer, SdlLibrary& api) {
  return Resolve(mixer, "Mix_OpenAudio", api.OpenAudio) &&
         Resolve(mixer, "Mix_CloseAudio", api.CloseAudio) &&
         Resolve(mixer, "Mix_SetSoundFonts", api.SetSoundFonts) &&
         Resolve(mixer, "Mix_AllocateChannels", api.AllocateChannels) &&
         Resolve(mixer, "Mix_LoadWAV_RW", api.LoadWAV_RW) &&
         Resolve(mixer, "Mix_LoadMUSType_RW", api.LoadMUSType_RW) &&
         Resolve(mixer, "Mix_FreeChunk", api.FreeChunk) &&
         Resolve(mixer, "Mix_FreeMusic", api.FreeMusic) &&
         Resolve(mixer, "Mix_PlayChannel", api.PlayChannel) &&
         Resolve(mixer, "Mix_PlayMusic", api.PlayMusic) &&
         Resolve(mixer, "Mix_Playing", api.Playing) &&
         Resolve(mixer, "Mix_PlayingMusic", api.PlayingMusic) &&
         Resolve(mixer, "Mix_Pause", api.Pause) &&
         Resolve(mixer, "Mix_PauseMusic", api.PauseMusic) &&
         Resolve(mixer, "Mix_Resume", api.Resume) &&
         Resolve(mixer, "Mix_ResumeMusic", api.ResumeMusic) &&
         Resolve(mixer, "Mix_HaltChannel", api.HaltChannel) &&
         Resolve(mixer, "Mix_HaltMusic", api.HaltMusic);
}

void Unload(void* library) {
  if (library != nullptr) dlclose(library);
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(const char* sdl_name, const char* mixer_name) {
  void* sdl = dlopen(sdl_name, RTLD_NOW | RTLD_LOCAL);
  // Mixer is non-null only if SDL opened too, so the test below needs to look at mixer alone.
  void* mixer = sdl != nullptr ? dlopen(mixer_name, RTLD_NOW | RTLD_LOCAL) : nullptr;
  auto* api = new SdlLibrary{};
  if (mixer != nullptr && ResolveSdl(sdl, *api) && ResolveMixer(mixer, *api)) {
    // Kept open for the whole run, like a linked library: the mixer's thread
    // and the exit handler still call into them.
    return api;
  }
  delete api;
  // Closed in the reverse order of opening; either handle may be null here.
  Unload(mixer);
  Unload(sdl);
  return nullptr;
}

const SdlLibrary* Sdl() {
  // Initialised once, even if threads race to the first call. A null result is kept too, so a
  // failed load is not retried.
  static const SdlLibrary* const library = LoadSdlLibrary(kSdlName, kMixerName);
  return library;
}

}  // namespace stakko::media
