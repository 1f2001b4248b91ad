#pragma once

#include <vector>

// SDL2_mixer cannot take a MIDI file up at a place, and music that was
// halted while the audio output rested has lost its place in the synth. A
// player that resumes it plays instead the same file cut at the place it
// had reached.
namespace stakko::media {

// A MIDI file that sounds as `bytes` from `seconds` on: every event before
// that place but the notes (programs, controllers, pitch bends, tempos,
// system exclusives) at its start, then the rest at its own times. The
// bytes as they are when they cannot be read that way (they were checked
// before they were first played).
std::vector<unsigned char> MidiFrom(const std::vector<unsigned char>& bytes, double seconds);

}  // namespace stakko::media
