#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The WAV sounds heard at once: one voice for each player's channel, each a
// decoded sound and the place it has reached. The output mixes them into its
// stream; a sound's place lives here, not in the device, so the device can
// be closed while nothing sounds and a paused sound still goes on from where
// it stopped. The table has no lock of its own: the audio output's guards it.
namespace stakko::media {

// The output's format, which every sound is converted to once, at its load.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;  // stereo

// A decoded sound: interleaved 16-bit stereo frames at kOutputRate.
using Pcm = std::vector<std::int16_t>;

class VoiceTable {
 public:
  // From the sound's first sample; replaces what the channel played.
  void Start(int channel, std::shared_ptr<const Pcm> sound);
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  // Every sound still sounding ends, as if played out; paused ones stay.
  void EndSounding();

  // Started and not yet at its end, paused or not.
  bool Running(int channel) const;
  int Sounding() const;
  int Paused() const;

  // Adds every sounding voice to the samples (clipped to 16 bits), as far as
  // each reaches; true if a voice reached its end. Runs on the audio thread.
  bool MixInto(std::int16_t* samples, std::size_t count);

 private:
  struct Voice {
    std::shared_ptr<const Pcm> sound;  // null: nothing running
    std::size_t position = 0;
    bool paused = false;
  };
  Voice* Find(int channel);
  const Voice* Find(int channel) const;

  std::vector<Voice> voices_;
};

}  // namespace stakko::media
