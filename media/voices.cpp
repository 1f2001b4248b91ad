/*
 * Keeps one voice for each channel number and adds the sounding ones into the output's samples. A
 * voice runs as long as its sound pointer is set: halting, ending and playing out all put back an
 * empty voice, so that pointer alone tells running from finished. Start is what makes the table
 * grow; the other calls that take a channel look it up through Find and pass over one it does not
 * know.
 */
#include "media/voices.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace stakko::media {
namespace {

// What SDL's own mixing does at full volume: add, and clip at the limits.
std::int16_t AddClipped(std::int16_t a, std::int16_t b) {
  // The sum is taken as int, where two 16-bit values cannot overflow: 30000 + 10000 gives 40000,
  // which is clipped to 32767 instead of wrapping to a negative sample.
  const int sum = int(a) + int(b);
  return std::int16_t(std::clamp(sum, int(std::numeric_limits<std::int16_t>::min()),
                                 int(std::numeric_limits<std::int16_t>::max())));
}

}  // namespace

VoiceTable::Voice* VoiceTable::Find(int channel) {
  if (channel < 0 || std::size_t(channel) >= voices_.size()) return nullptr;
  return &voices_[std::size_t(channel)];
}

const VoiceTable::Voice* VoiceTable::Find(int channel) const {
  return const_cast<VoiceTable*>(this)->Find(channel);
}

void VoiceTable::Start(int channel, std::shared_ptr<const Pcm> sound) {
  if (channel < 0) return;
  // Channel 3 on an empty table makes four voices, the first three empty. Growing may move the
  // voices, so a pointer from Find holds only until the next Start.
  if (std::size_t(channel) >= voices_.size()) voices_.resize(std::size_t(channel) + 1);
  Voice& voice = voices_[std::size_t(channel)];
  voice.position = 0;
  voice.paused = false;
  // An empty sound is over as soon as it starts.
  voice.sound = sound != nullptr && !sound->empty() ? std::move(sound) : nullptr;
}

void VoiceTable::Pause(int channel) {
  // A voice without a sound may get the flag as well; it counts for nothing there, and Start
  // clears it.
  if (Voice* voice = Find(channel)) voice->paused = true;
}

void VoiceTable::Resume(int channel) {
  if (Voice* voice = Find(channel)) voice->paused = false;
}

void VoiceTable::Halt(int channel) {
  if (Voice* voice = Find(channel)) *voice = Voice{};
}

void VoiceTable::EndSounding() {
  for (Voice& voice : voices_) {
    if (voice.sound != nullptr && !voice.paused) voice = Voice{};
  }
}

bool VoiceTable::Running(int channel) const {
  const Voice* voice = Find(channel);
  return voice != nullptr && voice->sound != nullptr;
}

int VoiceTable::Sounding() const {
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.sound != nullptr && !v.paused; }));
}

int VoiceTable::Paused() const {
  return int(std::count_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.sound != nullptr && v.paused; }));
}

bool VoiceTable::MixInto(std::int16_t* samples, std::size_t count) {
  bool ended = false;
  for (Voice& voice : voices_) {
    if (voice.sound == nullptr || voice.paused) continue;
    const Pcm& sound = *voice.sound;
    // The position stays below the size here, because Start takes no empty sound and a finished
    // voice is reset below, so the subtraction cannot wrap. With 1500 samples, position 1000 and a
    // count of 1024, n is 500 and the remaining samples stay as they were.
    const std::size_t n = std::min(count, sound.size() - voice.position);
    const std::int16_t* from = sound.data() + voice.position;
    for (std::size_t i = 0; i < n; ++i) samples[i] = AddClipped(samples[i], from[i]);
    voice.position += n;
    if (voice.position == sound.size()) {
      // The player still holds the sound, so this frees nothing here.
      voice = Voice{};
      ended = true;
    }
  }
  return ended;
}

}  // namespace stakko::media
