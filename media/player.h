#pragma once

#include <memory>
#include <string>

#include "media/error.h"

namespace stakko {

// Plays one file at a time: background music (MIDI) or a sound (WAV).
// Open closes any open device first and then opens FileName(); Play raises
// "No MCI device open" without a device, rewinds a sound that played to its
// end and continues one that is still playing; Stop keeps the device open at
// its position (music stopped for longer than the audio output's quiet time
// lets the output rest, and starts again from its beginning: see
// audio.h). With no audio device on the machine everything succeeds
// silently.
class MediaPlayer {
 public:
  using DeviceType = MediaDeviceType;

  MediaPlayer();
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  void SetFileName(const std::string& name);
  const std::string& FileName() const;
  void SetDeviceType(DeviceType type);
  DeviceType GetDeviceType() const;

  void Open();
  void Play();
  void Stop();
  void Close();
  bool IsOpen() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stakko
