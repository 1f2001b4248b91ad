#include "media/wave.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "media/error.h"
#include "media/file_check.h"
#include "media/sdl.h"
#include "media/texts.h"

namespace stakko::media {
namespace {

// What the converter is given at a time: its own buffers grow with the
// piece, never with the sound.
constexpr Uint32 kPieceBytes = 64 * 1024;
// The converter holds the last frames back for its filter until more come:
// a quarter of a second of silence after the sound brings them out.
constexpr int kTailDivisor = 4;
constexpr std::uint64_t kOutputFrameBytes = sizeof(std::int16_t) * kOutputChannels;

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

// SDL's converter for a stream of samples, freed by SDL.
class Converter {
 public:
  Converter(const SdlLibrary& sdl, SDL_AudioStream* stream) : sdl_(sdl), stream_(stream) {}
  ~Converter() {
    if (stream_ != nullptr) sdl_.FreeAudioStream(stream_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  SDL_AudioStream* get() const { return stream_; }

 private:
  const SdlLibrary& sdl_;
  SDL_AudioStream* stream_;
};

[[noreturn]] void Damaged() { throw MediaError(kDamagedWave); }

// Moves what the converter has ready to the end of `pcm`, up to the
// sound's length; what comes after it (the silence that brought out the
// last frames) is let go.
void TakeConverted(const SdlLibrary& sdl, SDL_AudioStream* stream, Pcm& pcm, std::size_t most) {
  std::int16_t rest[4096];
  for (int ready; (ready = sdl.AudioStreamAvailable(stream)) > 0;) {
    const std::size_t at = pcm.size();
    int got = 0;
    if (at < most) {
      const std::size_t take = std::min(most - at, std::size_t(ready) / sizeof(std::int16_t));
      pcm.resize(at + take);
      got = sdl.AudioStreamGet(stream, pcm.data() + at, int(take * sizeof(std::int16_t)));
      if (got >= 0) pcm.resize(at + std::size_t(got) / sizeof(std::int16_t));
    } else {
      got = sdl.AudioStreamGet(stream, rest, int(std::min(std::size_t(ready), sizeof rest)));
    }
    if (got < 0) Damaged();
    if (got == 0) break;
  }
}

}  // namespace

std::shared_ptr<const Pcm> DecodeWave(std::vector<unsigned char> bytes) {
  const SdlLibrary& sdl = *Sdl();
  SDL_RWops* source = sdl.RWFromConstMem(bytes.data(), int(bytes.size()));
  if (source == nullptr) Damaged();
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (sdl.LoadWAV_RW(source, 1, &format, &samples, &length) == nullptr) Damaged();
  const WaveSamples owned(sdl, samples);
  // The file is no longer needed once its samples are out.
  std::vector<unsigned char>().swap(bytes);

  const Uint32 frame_bytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (frame_bytes == 0 || format.freq <= 0) Damaged();
  // A last frame cut short is not converted, as the mixer library did.
  const Uint32 whole = length - length % frame_bytes;
  const std::uint64_t frames = whole / frame_bytes;
  // The converted sound, as long as the rates make it, is bounded before
  // anything is allocated for it.
  const std::uint64_t out_frames = frames * kOutputRate / std::uint64_t(format.freq);
  if (out_frames * kOutputFrameBytes > kMaxDecodedSoundBytes) throw MediaError(kWaveTooLarge);
  const auto most = std::size_t(out_frames * kOutputChannels);
  auto pcm = std::make_shared<Pcm>();
  pcm->reserve(most);
  const Converter converter(sdl, sdl.NewAudioStream(format.format, format.channels, format.freq,
                                                    AUDIO_S16SYS, kOutputChannels, kOutputRate));
  if (converter.get() == nullptr) Damaged();
  const Uint32 piece = kPieceBytes - kPieceBytes % frame_bytes;
  for (Uint32 at = 0; at < whole; at += piece) {
    const Uint32 size = std::min(piece, whole - at);
    if (sdl.AudioStreamPut(converter.get(), samples + at, int(size)) != 0) Damaged();
    TakeConverted(sdl, converter.get(), *pcm, most);
  }
  // Silence in the sound's own format: zero, or the middle for unsigned
  // 8-bit samples.
  const std::vector<Uint8> silence(piece, format.format == AUDIO_U8 ? 0x80 : 0);
  const std::uint64_t tail_bytes = std::uint64_t(format.freq / kTailDivisor + 1) * frame_bytes;
  for (std::uint64_t put = 0; put < tail_bytes && pcm->size() < most; put += piece) {
    if (sdl.AudioStreamPut(converter.get(), silence.data(), int(piece)) != 0) Damaged();
    TakeConverted(sdl, converter.get(), *pcm, most);
  }
  if (sdl.AudioStreamFlush(converter.get()) != 0) Damaged();
  TakeConverted(sdl, converter.get(), *pcm, most);
  pcm->resize(pcm->size() - pcm->size() % kOutputChannels);
  return pcm;
}

}  // namespace stakko::media
