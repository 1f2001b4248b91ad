#include "media/output.h"

#include <chrono>
#include <cstring>

#include "media/sdl.h"

namespace stakko::media {
namespace {

using Clock = std::chrono::steady_clock;
using Lock = std::lock_guard<std::mutex>;

constexpr int kBufferFrames = 1024;  // about 23 ms: a row sound starts at once
// Counted from the end of the last sound: long enough that rows cleared one
// after another keep their device, short enough that a still game soon
// wakes nothing. The device still plays out what it holds (two buffers,
// 46 ms) long before.
constexpr auto kQuietBeforeClosing = std::chrono::seconds(2);
constexpr char kSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool NeedsDevice(const Output& out) {
  return out.voices.Sounding() > 0 || (out.music_held && !out.music_paused);
}

// The sounds added to a buffer that holds the music already (on the music's
// device) or silence (on their own). While a device is being opened or
// closed its buffers get none, and the sounds keep their place for the next.
void MixSounds(Uint8* stream, int length, Device mixing) {
  Output& out = TheOutput();
  bool ended = false;
  {
    Lock hold(out.lock);
    if (out.device != mixing) return;
    ended = out.voices.MixInto(reinterpret_cast<std::int16_t*>(stream),
                               std::size_t(length) / sizeof(std::int16_t));
  }
  if (ended) out.wake.notify_one();
}

void SDLCALL FillSoundDevice(void*, Uint8* stream, int length) {
  std::memset(stream, 0, std::size_t(length));
  MixSounds(stream, length, Device::Sounds);
}

void SDLCALL MixIntoMusic(void*, Uint8* stream, int length) {
  MixSounds(stream, length, Device::Music);
}

// Runs on the audio thread at the music's end, and inside Mix_HaltMusic.
void SDLCALL MusicEnded() {
  Output& out = TheOutput();
  {
    Lock hold(out.lock);
    out.music_held = false;
    out.music_paused = false;
  }
  out.wake.notify_one();
}

bool OpenMusicDevice(Output& out, const MixerLibrary& mixer) {
  // Before every opening: closing the mixer forgets the font, and an opening
  // without it looks through the library's own list of default fonts, while
  // a MIDI file loaded without it would sound with whatever font the library
  // finds, or not at all. Only the name is kept here; each load reads it.
  mixer.SetSoundFonts(kSoundFont);
  // The sounds' format exactly: SDL converts for the card, and the decoded
  // sounds mix into the music's stream as they are.
  if (mixer.OpenAudioDevice(kOutputRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                            0) != 0) {
    return false;
  }
  mixer.SetPostMix(MixIntoMusic, nullptr);
  mixer.HookMusicFinished(MusicEnded);
  Lock hold(out.lock);
  out.device = Device::Music;
  ++out.starts;
  return true;
}

// Opens the sounds' device for a sound started while none was open. If it
// cannot be opened now, the sounds waiting for it end unheard, as without a
// sound card; the next one tries again.
void ReopenForSounds(Output& out) {
  Lock devices(out.device_lock);
  {
    Lock hold(out.lock);
    if (out.stopping || out.device != Device::None || !NeedsDevice(out)) return;
  }
  if (OpenSoundDevice(out)) return;
  Lock hold(out.lock);
  out.voices.EndSounding();
  out.music_held = false;
}

// Closes the device unless something started or music plays since the
// keeper found the output quiet. Paused music is halted first: it would keep
// the device, and SDL's thread feeding it, awake for the rest of the run.
void CloseIfStillQuiet(Output& out, std::uint64_t starts_seen) {
  Lock devices(out.device_lock);
  const bool music = MusicDeviceOpen(out);
  const MixerLibrary* mixer = music ? Mixer() : nullptr;
  if (music && mixer->PlayingMusic() != 0 && mixer->PausedMusic() == 0) {
    // Music playing that the keeper was not told of.
    Lock hold(out.lock);
    out.music_held = true;
    out.music_paused = false;
    return;
  }
  {
    Lock hold(out.lock);
    if (out.stopping || NeedsDevice(out) || out.starts != starts_seen) return;
  }
  if (music && mixer->PlayingMusic() != 0) mixer->HaltMusic();  // runs MusicEnded
  CloseDevice(out);
}

}  // namespace

Output& TheOutput() {
  static Output* output = new Output;
  return *output;
}

bool MusicDeviceOpen(Output& out) {
  Lock hold(out.lock);
  return out.device == Device::Music;
}

bool OpenSoundDevice(Output& out) {
  const SdlLibrary& sdl = *Sdl();
  SDL_AudioSpec wanted{};
  wanted.freq = kOutputRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kOutputChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = FillSoundDevice;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to what the card takes.
  const SDL_AudioDeviceID id = sdl.OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (id == 0) return false;
  {
    Lock hold(out.lock);
    out.device = Device::Sounds;
    out.sound_device = id;
  }
  sdl.PauseAudioDevice(id, 0);  // a device opens paused
  return true;
}

bool EnsureMusicDevice(Output& out, const MixerLibrary& mixer) {
  if (MusicDeviceOpen(out)) return true;
  CloseDevice(out);
  const bool opened = OpenMusicDevice(out, mixer);
  // Without it, sounds still playing need their own device back.
  out.wake.notify_one();
  return opened;
}

void CloseDevice(Output& out) {
  Device closing = Device::None;
  SDL_AudioDeviceID id = 0;
  {
    // From here on the audio thread mixes nothing: a sound started now waits
    // whole for the next device.
    Lock hold(out.lock);
    closing = out.device;
    id = out.sound_device;
    out.closing = closing;
    out.device = Device::None;
    out.sound_device = 0;
  }
  if (closing == Device::Sounds) Sdl()->CloseAudioDevice(id);
  if (closing == Device::Music) Mixer()->CloseAudio();
  Lock hold(out.lock);
  out.closing = Device::None;
}

void KeepDevice(Output& out) {
  std::unique_lock<std::mutex> hold(out.lock);
  bool quiet = false;
  Clock::time_point quiet_since;
  std::uint64_t starts_seen = 0;
  while (!out.stopping) {
    if (NeedsDevice(out)) {
      quiet = false;
      if (out.device == Device::None) {
        hold.unlock();
        ReopenForSounds(out);
        hold.lock();
      } else {
        out.wake.wait(hold);
      }
      continue;
    }
    if (out.device == Device::None) {
      quiet = false;
      out.wake.wait(hold);
      continue;
    }
    if (!quiet || out.starts != starts_seen) {
      quiet = true;
      quiet_since = Clock::now();
      starts_seen = out.starts;
    }
    const Clock::time_point close_at = quiet_since + kQuietBeforeClosing;
    if (Clock::now() < close_at) {
      out.wake.wait_until(hold, close_at);
      continue;
    }
    hold.unlock();
    CloseIfStillQuiet(out, starts_seen);
    hold.lock();
    quiet = false;
  }
}

}  // namespace stakko::media
