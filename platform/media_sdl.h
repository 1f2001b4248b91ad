#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// SDL2 and SDL2_mixer are opened with dlopen when the first sound file is
// opened, not linked: with FluidSynth they bring in some 45 shared libraries,
// which would otherwise all be loaded before the splash. Their headers still
// give the types, and each pointer below has the type of the function it
// stands for.
namespace stakko::media {

struct SdlLibrary {
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_RWFromConstMem) RWFromConstMem;

  decltype(&::Mix_OpenAudio) OpenAudio;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_SetSoundFonts) SetSoundFonts;
  decltype(&::Mix_AllocateChannels) AllocateChannels;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&::Mix_LoadMUSType_RW) LoadMUSType_RW;
  decltype(&::Mix_FreeChunk) FreeChunk;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayChannel) PlayChannel;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_Playing) Playing;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_Pause) Pause;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_Resume) Resume;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_HaltChannel) HaltChannel;
  decltype(&::Mix_HaltMusic) HaltMusic;
};

// The two libraries by these names with every function above resolved, or
// null when either library or any function is missing; then nothing stays
// loaded. Each call loads afresh: the players use Sdl() below.
const SdlLibrary* LoadSdlLibrary(const char* sdl_name, const char* mixer_name);

// The system's SDL2 and SDL2_mixer, loaded on the first call only; null when
// they are not installed, as if there were no sound card.
const SdlLibrary* Sdl();

}  // namespace stakko::media
