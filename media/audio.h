#pragma once

#include <memory>
#include <vector>

#include "media/voices.h"

typedef struct _Mix_Music Mix_Music;

// The process's one audio output, shared by every media player. SDL's audio
// starts at the first sound file that a player opens, never at start-up, and
// only once: when the machine has no sound card or no audio system the
// players go on silently, without trying again.
//
// One device is open at a time, and only while it is needed. The WAV sounds
// play on a device of SDL2's own, mixed by us; SDL2_mixer and its device are
// opened at the first MIDI file, and while that device is open the sounds
// are mixed into the music's stream. Once nothing has sounded for a short
// quiet time, a keeper thread closes the device, so that a still game is
// never woken by an audio thread; the next sound opens it again from that
// thread and is heard from its first sample. Paused music counts as quiet
// too: when the device closes it is halted, and as SDL2_mixer cannot take a
// MIDI file up again at a place, the player starts it again from its
// beginning.
namespace stakko::media {

// Starts SDL's audio and opens the output on the first call; true while
// sound can be heard.
bool AudioReady();
// True while sound can be heard, without starting anything: false again once
// the program's exit has closed the output, when what is still loaded is
// left to the exit.
bool AudioLive();

// Each player plays its WAV sounds on a channel of its own.
int ClaimChannel();
void ReleaseChannel(int channel);

// The WAV sound of a channel. None of these calls into SDL: they are safe
// after the exit has closed the output too.
void StartSound(int channel, std::shared_ptr<const Pcm> sound);
void PauseSound(int channel);
void ResumeSound(int channel);
void HaltSound(int channel);
// Started and not yet played to its end, paused or not.
bool SoundRunning(int channel);

// A MIDI file loaded by SDL2_mixer, which is loaded and opened for it.
// Without SDL2_mixer or its device the music is silent: no music and not
// refused; refused when the mixer cannot read the file.
struct LoadedMusic {
  Mix_Music* music = nullptr;
  bool refused = false;
};
LoadedMusic LoadMusic(const std::vector<unsigned char>& bytes);
void FreeMusic(Mix_Music* music);

// The mixer has one music stream: the player that last started music owns
// it, and starting music for another player halts the owner's.
void StartMusic(const void* player, Mix_Music* music);
void PauseMusic(const void* player);
// False if the music lost its place (halted while the output rested, or
// taken by another player): nothing is resumed.
bool ResumeMusic(const void* player);
// The player's music started and not yet at its end, paused or not.
bool MusicRunning(const void* player);
bool OwnsMusic(const void* player);
// Halts the music if the player owns it and gives the stream up.
void ReleaseMusic(const void* player);

// What the output is doing now.
struct OutputStatus {
  int sounds_heard = 0;
  int sounds_paused = 0;
  bool sound_device_open = false;
  bool music_device_open = false;
};
OutputStatus Status();

}  // namespace stakko::media
