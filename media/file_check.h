#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/error.h"

// Reading and checking a sound file before it reaches the mixer. SDL_mixer
// says little about a bad file (a missing WAV reads "NULL src", a damaged MIDI
// loads and plays for 10 ms), so the players check the files themselves and
// raise a MediaError with one of the texts of texts.h.
namespace stakko::media {

enum class SoundKind { Wave, Midi };

// A file that passed the checks, in the bytes that the mixer is given.
struct SoundFile {
  SoundKind kind = SoundKind::Wave;
  std::vector<unsigned char> bytes;
};

// The most a wave's samples may take in memory, as SDL's reader decodes them
// and once converted to the output's format: over six minutes of CD-quality
// sound (the game's own sounds take a few hundred KiB). Judged from the
// header, before anything is decoded: a small file of a low rate, or of
// 4-bit ADPCM, would otherwise grow to gigabytes.
inline constexpr std::uint64_t kMaxDecodedSoundBytes = std::uint64_t(64) << 20;

// The most events a MIDI file may hold, far above any real song (a long,
// busy one holds some tens of thousands): the synthesizer keeps each in
// memory while the music plays.
inline constexpr std::uint64_t kMaxMidiEvents = 1'000'000;

// The whole file, or a MediaError: missing, unreadable, no plain file (a
// FIFO, a device: refused at once, never waited on), or larger than any
// sound of the game (the damaged-file text of the kind the name or the
// device type expects; nothing of it is read). The bytes are read into one
// buffer of the file's size.
std::vector<unsigned char> ReadWholeFile(const std::string& name, MediaDeviceType type);

// What the bytes hold, or a MediaError: neither kind, or a damaged file of
// its kind. The device type and the file name's extension only choose which
// text explains an unknown file: the content decides how a file is played.
// A MIDI file is given on as it is. A wave file is given on rebuilt from its
// format chunk and the samples it really holds (a data chunk cut short ends
// at the file's end; the RIFF length is not trusted), under true lengths, so
// the mixer never reads a length that claims more than there is, and in the
// buffer it came in; it is refused as damaged without a whole playable
// format or without samples, and as too long when its samples would grow
// beyond kMaxDecodedSoundBytes. A MIDI file of more than kMaxMidiEvents
// events is refused as too large.
SoundFile CheckSound(std::vector<unsigned char> bytes, const std::string& name,
                     MediaDeviceType type);

// Both of the above.
SoundFile ReadSoundFile(const std::string& name, MediaDeviceType type);

}  // namespace stakko::media
