#pragma once

#include <stdexcept>

// What a media player and the checks of its files both speak of: the device
// type a player is told to open a file with, and the error it raises.
namespace stakko {

// A device error of a media player; what() is the text shown to the player.
class MediaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Automatic: the file's content chooses how it is played. Sequencer: the
// player expects a MIDI file.
enum class MediaDeviceType { Automatic, Sequencer };

}  // namespace stakko
