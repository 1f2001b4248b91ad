/*
 * Fills the two tables of SDL function pointers from shared libraries opened at run time. The
 * first call of Sdl() or Mixer() goes through the loader, and its result, a table or null, is
 * handed out from then on. The loader picks its ResolveAll by the type of the table and returns
 * the table only when every name was resolved, so a caller that has checked it for null need not
 * check the single pointers.
 */
#include "media/sdl.h"

#include <dlfcn.h>

#include "platform/library_functions.h"

namespace stakko::media {
namespace {

constexpr char kSdlName[] = "libSDL2-2.0.so.0";
constexpr char kMixerName[] = "libSDL2_mixer-2.0.so.0";

// The chain stops at the first name that fails and leaves the later pointers null; Load then
// discards the whole table.
bool ResolveAll(void* sdl, SdlLibrary& api) {
  return Resolve(sdl, "SDL_SetHint", api.SetHint) &&
         Resolve(sdl, "SDL_InitSubSystem", api.InitSubSystem) &&
         Resolve(sdl, "SDL_QuitSubSystem", api.QuitSubSystem) &&
         Resolve(sdl, "SDL_RWFromConstMem", api.RWFromConstMem) &&
         Resolve(sdl, "SDL_LoadWAV_RW", api.LoadWAV_RW) &&
         Resolve(sdl, "SDL_FreeWAV", api.FreeWAV) &&
         Resolve(sdl, "SDL_NewAudioStream", api.NewAudioStream) &&
         Resolve(sdl, "SDL_AudioStreamPut", api.AudioStreamPut) &&
         Resolve(sdl, "SDL_AudioStreamFlush", api.AudioStreamFlush) &&
         Resolve(sdl, "SDL_AudioStreamAvailable", api.AudioStreamAvailable) &&
         Resolve(sdl, "SDL_AudioStreamGet", api.AudioStreamGet) &&
         Resolve(sdl, "SDL_FreeAudioStream", api.FreeAudioStream) &&
         Resolve(sdl, "SDL_OpenAudioDevice", api.OpenAudioDevice) &&
         Resolve(sdl, "SDL_PauseAudioDevice", api.PauseAudioDevice) &&
         Resolve(sdl, "SDL_CloseAudioDevice", api.CloseAudioDevice);
}

bool ResolveAll(void* mixer, MixerLibrary& api) {
  return Resolve(mixer, "Mix_OpenAudioDevice", api.OpenAudioDevice) &&
         Resolve(mixer, "Mix_CloseAudio", api.CloseAudio) &&
         Resolve(mixer, "Mix_SetPostMix", api.SetPostMix) &&
         Resolve(mixer, "Mix_HookMusicFinished", api.HookMusicFinished) &&
         Resolve(mixer, "Mix_SetSoundFonts", api.SetSoundFonts) &&
         Resolve(mixer, "Mix_LoadMUSType_RW", api.LoadMUSType_RW) &&
         Resolve(mixer, "Mix_FreeMusic", api.FreeMusic) &&
         Resolve(mixer, "Mix_PlayMusic", api.PlayMusic) &&
         Resolve(mixer, "Mix_PlayingMusic", api.PlayingMusic) &&
         Resolve(mixer, "Mix_PausedMusic", api.PausedMusic) &&
         Resolve(mixer, "Mix_PauseMusic", api.PauseMusic) &&
         Resolve(mixer, "Mix_ResumeMusic", api.ResumeMusic) &&
         Resolve(mixer, "Mix_HaltMusic", api.HaltMusic);
}

template <typename Library>
const Library* Load(const char* name) {
  // RTLD_NOW binds the library's own undefined functions here, so that a missing one fails this
  // call and not a later one in mid-play. RTLD_LOCAL keeps its names out of the symbol lookup of
  // libraries loaded afterwards.
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  auto* api = new Library{};
  if (ResolveAll(handle, *api)) {
    // Kept open for the whole run, like a linked library: the audio thread
    // and the exit handler still call into it.
    return api;
  }
  delete api;
  // This gives back only the reference taken above; a library that something else has open stays
  // mapped.
  dlclose(handle);
  return nullptr;
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(const char* name) { return Load<SdlLibrary>(name); }

const MixerLibrary* LoadMixerLibrary(const char* name) { return Load<MixerLibrary>(name); }

const SdlLibrary* Sdl() {
  // The static is set once even if several threads make the first call together. A null is kept
  // too, so a library installed during the run is not picked up.
  static const SdlLibrary* const library = LoadSdlLibrary(kSdlName);
  return library;
}

const MixerLibrary* Mixer() {
  static const MixerLibrary* const library = LoadMixerLibrary(kMixerName);
  return library;
}

}  // namespace stakko::media
