#include "media/audio.h"

#include <cstdlib>
#include <pthread.h>
#include <utility>

#include "media/output.h"
#include "media/sdl.h"

namespace stakko::media {
namespace {

constexpr int kPlayOnce = 0;  // the mixer's loop count for a single pass
constexpr char kAppName[] = "Velmora Stakko";
constexpr char kKeeperName[] = "stakko-audio";

using Lock = std::lock_guard<std::mutex>;

// Without SDL's library installed the game is silent, as without a sound card.
bool StartAudio(Output& out) {
  const SdlLibrary* sdl = Sdl();
  if (sdl == nullptr) return false;
  // Without this hint SDL takes over SIGINT and SIGTERM, and the game could
  // no longer be ended by kill or timeout.
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kAppName);
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The device is tried once here: a machine that has none stays silent. If
  // nothing plays, the keeper closes it again after the quiet time.
  Lock devices(out.device_lock);
  if (!OpenSoundDevice(out)) {
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// Stops the keeper and the audio thread before the process's own teardown
// begins, so that nothing is mixed from memory that exit is freeing.
void CloseAudioSystem() {
  Output& out = TheOutput();
  {
    Lock hold(out.lock);
    if (!out.live) return;
    out.stopping = true;
  }
  out.wake.notify_all();
  out.keeper.join();
  Lock devices(out.device_lock);
  CloseDevice(out);
  {
    Lock hold(out.lock);
    out.live = false;
    out.music_owner = nullptr;
    out.music_held = false;
    out.music_paused = false;
  }
  Sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

void StartKeeper(Output& out) {
  out.keeper = std::thread([&out] {
    pthread_setname_np(pthread_self(), kKeeperName);
    KeepDevice(out);
  });
}

// Lets the keeper see what changed: a sound that starts keeps the device,
// one that stops may begin the quiet time.
template <typename Change>
void ChangeSounds(Change change) {
  Output& out = TheOutput();
  {
    Lock hold(out.lock);
    change(out);
  }
  out.wake.notify_one();
}

}  // namespace

bool AudioReady() {
  Output& out = TheOutput();
  if (!out.tried) {
    out.tried = true;
    const bool live = StartAudio(out);
    {
      Lock hold(out.lock);
      out.live = live;
    }
    if (live) {
      StartKeeper(out);
      std::atexit(CloseAudioSystem);
    }
  }
  return AudioLive();
}

bool AudioLive() {
  Output& out = TheOutput();
  Lock hold(out.lock);
  return out.live;
}

int ClaimChannel() {
  Output& out = TheOutput();
  Lock hold(out.lock);
  std::vector<bool>& taken = out.channel_taken;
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
  ChangeSounds([channel](Output& out) {
    out.voices.Halt(channel);
    std::vector<bool>& taken = out.channel_taken;
    if (channel >= 0 && std::size_t(channel) < taken.size()) taken[std::size_t(channel)] = false;
  });
}

void StartSound(int channel, std::shared_ptr<const Pcm> sound) {
  ChangeSounds([&](Output& out) {
    out.voices.Start(channel, std::move(sound));
    ++out.starts;
  });
}

void PauseSound(int channel) {
  ChangeSounds([channel](Output& out) { out.voices.Pause(channel); });
}

void ResumeSound(int channel) {
  ChangeSounds([channel](Output& out) {
    out.voices.Resume(channel);
    ++out.starts;
  });
}

void HaltSound(int channel) {
  ChangeSounds([channel](Output& out) { out.voices.Halt(channel); });
}

bool SoundRunning(int channel) {
  Output& out = TheOutput();
  Lock hold(out.lock);
  return out.voices.Running(channel);
}

LoadedMusic LoadMusic(const std::vector<unsigned char>& bytes) {
  Output& out = TheOutput();
  const MixerLibrary* mixer = AudioLive() ? Mixer() : nullptr;
  if (mixer == nullptr) return {};
  Lock devices(out.device_lock);
  if (!EnsureMusicDevice(out, *mixer)) return {};
  SDL_RWops* source = Sdl()->RWFromConstMem(bytes.data(), int(bytes.size()));
  Mix_Music* music = source != nullptr ? mixer->LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
  return {music, music == nullptr};
}

void FreeMusic(Mix_Music* music) {
  Output& out = TheOutput();
  // Once the exit has closed the output, what is left loaded goes with the
  // process.
  if (music == nullptr || !AudioLive()) return;
  Lock devices(out.device_lock);
  Mixer()->FreeMusic(music);
}

void StartMusic(const void* player, Mix_Music* music) {
  Output& out = TheOutput();
  const MixerLibrary& mixer = *Mixer();
  Lock devices(out.device_lock);
  if (!EnsureMusicDevice(out, mixer)) return;
  const void* previous = nullptr;
  {
    Lock hold(out.lock);
    previous = out.music_owner;
    out.music_owner = player;
  }
  if (previous != nullptr && previous != player) mixer.HaltMusic();
  {
    // Held before it starts: a file that ends at once ends after this.
    Lock hold(out.lock);
    out.music_held = true;
    out.music_paused = false;
    ++out.starts;
  }
  if (mixer.PlayMusic(music, kPlayOnce) != 0) {
    Lock hold(out.lock);
    out.music_held = false;
  }
  out.wake.notify_one();
}

void PauseMusic(const void* player) {
  Output& out = TheOutput();
  {
    Lock devices(out.device_lock);
    if (!OwnsMusic(player) || !MusicDeviceOpen(out)) return;
    Mixer()->PauseMusic();
  }
  // The quiet time begins: paused music does not keep the device.
  ChangeSounds([](Output& changed) { changed.music_paused = true; });
}

bool ResumeMusic(const void* player) {
  Output& out = TheOutput();
  {
    Lock devices(out.device_lock);
    if (!OwnsMusic(player) || !MusicDeviceOpen(out) || Mixer()->PlayingMusic() == 0) return false;
    Mixer()->ResumeMusic();
  }
  ChangeSounds([](Output& changed) {
    changed.music_paused = false;
    ++changed.starts;
  });
  return true;
}

bool MusicRunning(const void* player) {
  Output& out = TheOutput();
  Lock devices(out.device_lock);
  return OwnsMusic(player) && MusicDeviceOpen(out) && Mixer()->PlayingMusic() != 0;
}

bool OwnsMusic(const void* player) {
  Output& out = TheOutput();
  Lock hold(out.lock);
  return out.live && out.music_owner == player;
}

void ReleaseMusic(const void* player) {
  Output& out = TheOutput();
  Lock devices(out.device_lock);
  {
    Lock hold(out.lock);
    if (out.music_owner != player) return;
    out.music_owner = nullptr;
  }
  if (MusicDeviceOpen(out)) Mixer()->HaltMusic();
  {
    Lock hold(out.lock);
    out.music_held = false;
    out.music_paused = false;
  }
  out.wake.notify_one();
}

OutputStatus Status() {
  Output& out = TheOutput();
  Lock hold(out.lock);
  const auto open = [&out](Device device) { return out.device == device || out.closing == device; };
  return {out.voices.Sounding(), out.voices.Paused(), open(Device::Sounds), open(Device::Music)};
}

}  // namespace stakko::media
