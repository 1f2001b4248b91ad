#pragma once

#include <string>
#include <vector>

#include "platform/media_error.h"

// Reading and checking a sound file before it reaches the mixer. SDL_mixer
// says little about a bad file (a missing WAV reads "NULL src", a damaged MIDI
// loads and plays for 10 ms), so the players check the files themselves and
// raise a MediaError with one of the texts of media_texts.h.
namespace stakko::media {

enum class SoundKind { Wave, Midi };

struct SoundFile {
  SoundKind kind;
  std::vector<unsigned char> bytes;
};

// The whole file, or a MediaError: missing, unreadable, no plain file (a
// FIFO, a device: refused at once, never waited on), or larger than any
// sound of the game (the damaged-file text of the kind the name or the
// device type expects; nothing of it is read).
std::vector<unsigned char> ReadWholeFile(const std::string& name, MediaDeviceType type);

// What the bytes hold, or a MediaError: neither kind, or a damaged file of
// its kind. The device type and the file name's extension only choose which
// text explains an unknown file: the content decides how a file is played.
SoundKind CheckSound(const std::vector<unsigned char>& bytes, const std::string& name,
                     MediaDeviceType type);

// Both of the above.
SoundFile ReadSoundFile(const std::string& name, MediaDeviceType type);

}  // namespace stakko::media
