#pragma once

// The process's one audio output, shared by every media player. It is opened
// at the first sound file that a player opens, never at start-up, and only
// once: when the machine has no sound card or no audio system the players go
// on silently, without trying again.
namespace stakko::media {

// Opens the audio output on the first call; true while sound can be heard.
bool AudioReady();
// True while the output is open, without opening it: false again once the
// program's exit has closed it, when what is still loaded is left to the exit.
bool AudioOpen();

// Points the MIDI synthesizer at our sound font; done before the first MIDI
// file is loaded, since loading the font costs time and memory.
void PrepareMidi();

// Each player plays its WAV sounds on a mixer channel of its own.
int ClaimChannel();
void ReleaseChannel(int channel);
// Makes sure the mixer has the channel; false if it cannot.
bool EnsureChannel(int channel);

// The mixer has one music stream: the player that last started music owns
// it, and starting music for another player halts the owner's.
void TakeMusic(const void* player);
bool OwnsMusic(const void* player);
// Halts the music if the player owns it and gives the stream up.
void ReleaseMusic(const void* player);

}  // namespace stakko::media
