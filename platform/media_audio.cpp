#include "platform/media_audio.h"

#include <cstdlib>
#include <vector>

#include "platform/media_sdl.h"

namespace stakko::media {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;  // stereo
constexpr int kBufferFrames = 1024;  // about 23 ms: a row sound starts at once
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr char kAppName[] = "Velmora Stakko";

struct AudioState {
  bool tried = false;
  bool ready = false;
  bool midi_prepared = false;
  std::vector<bool> channel_taken;
  const void* music_owner = nullptr;
};

// Never destroyed: players that outlive the exit handler still release
// their channels here.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

// Without SDL's libraries installed the game is silent, as without a sound card.
bool OpenAudioSystem() {
  const SdlLibrary* sdl = Sdl();
  if (sdl == nullptr) return false;
  // Without this hint SDL takes over SIGINT and SIGTERM, and the game could
  // no longer be ended by kill or timeout.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kAppName);
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (sdl->OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Stops the mixer's thread before the process's own teardown begins, so that
// nothing is mixed from memory that exit is freeing.
void CloseAudioSystem() {
  AudioState& state = State();
  if (!state.ready) return;
  state.ready = false;
  state.music_owner = nullptr;
  const SdlLibrary& sdl = *Sdl();
  sdl.HaltMusic();
  sdl.HaltChannel(-1);
  sdl.CloseAudio();
  sdl.QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

bool AudioReady() {
  AudioState& state = State();
  if (!state.tried) {
    state.tried = true;
    state.ready = OpenAudioSystem();
    if (state.ready) std::atexit(CloseAudioSystem);
  }
  return state.ready;
}

bool AudioOpen() { return State().ready; }

void PrepareMidi() {
  AudioState& state = State();
  if (state.midi_prepared || !state.ready) return;
  state.midi_prepared = true;
  Sdl()->SetSoundFonts(kSoundFont);
}

int ClaimChannel() {
  std::vector<bool>& taken = State().channel_taken;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) {
      taken[i] = true;
      return int(i);
    }
  }
  taken.push_back(true);
  return int(taken.size()) - 1;
}

void ReleaseChannel(int channel) {
  std::vector<bool>& taken = State().channel_taken;
  if (channel >= 0 && std::size_t(channel) < taken.size()) taken[channel] = false;
}

bool EnsureChannel(int channel) {
  if (!State().ready) return false;
  const SdlLibrary& sdl = *Sdl();
  const int allocated = sdl.AllocateChannels(-1);
  if (channel < allocated) return true;
  return sdl.AllocateChannels(channel + 1) > channel;
}

void TakeMusic(const void* player) {
  AudioState& state = State();
  if (state.ready && state.music_owner != nullptr && state.music_owner != player) {
    Sdl()->HaltMusic();
  }
  state.music_owner = player;
}

bool OwnsMusic(const void* player) { return State().ready && State().music_owner == player; }

void ReleaseMusic(const void* player) {
  AudioState& state = State();
  if (state.music_owner != player) return;
  state.music_owner = nullptr;
  if (state.ready) Sdl()->HaltMusic();
}

}  // namespace stakko::media
