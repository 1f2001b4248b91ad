#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

// SDL2 and SDL2_mixer are opened with dlopen, not linked: SDL2 when the first
// sound file is opened, SDL2_mixer only when the first MIDI file is. Debian's
// SDL2_mixer brings FluidSynth and its chain (some 13 libraries more than
// SDL2's own), which the WAV sounds do not need. The headers still give the
// types, and each pointer below has the type of the function it stands for.
namespace stakko::media {

// What the WAV sounds need: SDL2's audio output, its wave reader and its
// format converter, which converts a sound piece by piece.
struct SdlLibrary {
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_RWFromConstMem) RWFromConstMem;
  decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
  decltype(&::SDL_FreeWAV) FreeWAV;
  decltype(&::SDL_NewAudioStream) NewAudioStream;
  decltype(&::SDL_AudioStreamPut) AudioStreamPut;
  decltype(&::SDL_AudioStreamFlush) AudioStreamFlush;
  decltype(&::SDL_AudioStreamAvailable) AudioStreamAvailable;
  decltype(&::SDL_AudioStreamGet) AudioStreamGet;
  decltype(&::SDL_FreeAudioStream) FreeAudioStream;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
};

// What the MIDI music needs of SDL2_mixer.
struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice;
  decltype(&::Mix_CloseAudio) CloseAudio;
  decltype(&::Mix_SetPostMix) SetPostMix;
  decltype(&::Mix_HookMusicFinished) HookMusicFinished;
  decltype(&::Mix_SetSoundFonts) SetSoundFonts;
  decltype(&::Mix_LoadMUSType_RW) LoadMUSType_RW;
  decltype(&::Mix_FreeMusic) FreeMusic;
  decltype(&::Mix_PlayMusic) PlayMusic;
  decltype(&::Mix_PlayingMusic) PlayingMusic;
  decltype(&::Mix_PausedMusic) PausedMusic;
  decltype(&::Mix_PauseMusic) PauseMusic;
  decltype(&::Mix_ResumeMusic) ResumeMusic;
  decltype(&::Mix_HaltMusic) HaltMusic;
};

// The library by that name with every function of its table resolved, or
// null when the library or any function is missing; then nothing of it stays
// loaded. Each call loads afresh: the players use Sdl() and Mixer() below.
const SdlLibrary* LoadSdlLibrary(const char* name);
const MixerLibrary* LoadMixerLibrary(const char* name);

// The system's SDL2, loaded on the first call only; null when it is not
// installed, as if there were no sound card.
const SdlLibrary* Sdl();

// The system's SDL2_mixer, loaded on the first call only; null when it is
// not installed: the music is then silent, the WAV sounds are still heard.
const MixerLibrary* Mixer();

}  // namespace stakko::media
