#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "media/voices.h"

// The insides of the audio output (audio.h): its state, its devices
// and the keeper thread that closes a device nobody hears.
namespace stakko::media {

struct MixerLibrary;

enum class Device { None, Sounds, Music };

struct Output {
  // Serialises opening and closing the devices and every call into
  // SDL2_mixer. Taken before `lock`, never by an audio thread.
  std::mutex device_lock;
  // Guards everything below; the audio thread takes it to mix. Nothing calls
  // into SDL while holding it.
  std::mutex lock;
  std::condition_variable wake;  // the keeper's
  VoiceTable voices;
  std::vector<bool> channel_taken;
  const void* music_owner = nullptr;
  // Music started and neither at its end nor halted, paused or not: its
  // place lives in the music device.
  bool music_held = false;
  // Held music that is paused needs no device: once the output has been
  // quiet for the quiet time it is halted and the device closed, like any
  // other quiet; its player starts it again from its beginning.
  bool music_paused = false;
  // Counts the sounds and music started: the quiet time begins again after
  // each, even one that ended before the keeper looked.
  std::uint64_t starts = 0;
  Device device = Device::None;   // the one the sounds are mixed into
  Device closing = Device::None;  // the one whose audio thread is being stopped
  SDL_AudioDeviceID sound_device = 0;
  bool tried = false;
  bool live = false;
  bool stopping = false;
  std::thread keeper;
};

// Never destroyed: players that outlive the exit handler still release
// their channels here.
Output& TheOutput();

bool MusicDeviceOpen(Output& out);

// These three are called with device_lock held, and without lock.
bool OpenSoundDevice(Output& out);
// Opens the music device in place of the sounds' one; false if it cannot
// be opened, when the sounds go on without it.
bool EnsureMusicDevice(Output& out, const MixerLibrary& mixer);
void CloseDevice(Output& out);

// The keeper thread's loop, until `stopping`.
void KeepDevice(Output& out);

}  // namespace stakko::media
