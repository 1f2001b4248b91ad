#include "media/wave.h"

#include <cstring>

#include "media/error.h"
#include "media/sdl.h"
#include "media/texts.h"

namespace stakko::media {
namespace {

// The samples SDL's wave reader hands out, freed by SDL.
class WaveSamples {
 public:
  WaveSamples(const SdlLibrary& sdl, Uint8* samples) : sdl_(sdl), samples_(samples) {}
  ~WaveSamples() { sdl_.FreeWAV(samples_); }
  WaveSamples(const WaveSamples&) = delete;
  WaveSamples& operator=(const WaveSamples&) = delete;

 private:
  const SdlLibrary& sdl_;
  Uint8* samples_;
};

[[noreturn]] void Damaged() { throw MediaError(kDamagedWave); }

}  // namespace

std::shared_ptr<const Pcm> DecodeWave(const std::vector<unsigned char>& bytes) {
  const SdlLibrary& sdl = *Sdl();
  SDL_RWops* source = sdl.RWFromConstMem(bytes.data(), int(bytes.size()));
  if (source == nullptr) Damaged();
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (sdl.LoadWAV_RW(source, 1, &format, &samples, &length) == nullptr) Damaged();
  const WaveSamples owned(sdl, samples);

  SDL_AudioCVT convert{};
  if (sdl.BuildAudioCVT(&convert, format.format, format.channels, format.freq, AUDIO_S16SYS,
                        kOutputChannels, kOutputRate) < 0) {
    Damaged();
  }
  const Uint32 frame_bytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (frame_bytes == 0) Damaged();
  // A last frame cut short is not converted, as the mixer library did.
  const Uint32 whole = length - length % frame_bytes;
  std::vector<Uint8> work(std::size_t(whole) * std::size_t(convert.len_mult));
  if (whole > 0) std::memcpy(work.data(), samples, whole);
  convert.buf = work.data();
  convert.len = int(whole);
  std::size_t converted = whole;
  if (convert.needed) {
    if (sdl.ConvertAudio(&convert) < 0) Damaged();
    converted = std::size_t(convert.len_cvt);
  }
  constexpr std::size_t kOutputFrameBytes = sizeof(std::int16_t) * kOutputChannels;
  converted -= converted % kOutputFrameBytes;
  auto pcm = std::make_shared<Pcm>(converted / sizeof(std::int16_t));
  if (converted > 0) std::memcpy(pcm->data(), work.data(), converted);
  return pcm;
}

}  // namespace stakko::media
