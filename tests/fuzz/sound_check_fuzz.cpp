// The sound file checks: CheckSound on the fuzz bytes, named as the row
// sound and as the music. A refusal gives one of the players' texts. A wave
// it passes is handed on rebuilt: every length in it, the RIFF's included,
// is true to the bytes given, so no chunk claims more than there is. Those
// bytes go on to SDL's own wave loader, as the row sound's would, which must
// load them or refuse them within the fuzzer's memory limit, and what it
// decodes stays within the checks' limit.
#include <SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "media/bytes.h"
#include "media/file_check.h"
#include "media/texts.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace media = stakko::media;
using Type = stakko::MediaDeviceType;

// RIFF, WAVE, a format chunk and a data chunk, each length exactly what
// follows it.
void CheckTrueLengths(const std::vector<unsigned char>& bytes) {
  FUZZ_CHECK(media::HasTag(bytes, 0, "RIFF") && media::HasTag(bytes, 8, "WAVE"));
  FUZZ_CHECK(media::Little32(bytes, 4) == bytes.size() - 8);
  std::size_t at = 12;
  for (const char* tag : {"fmt ", "data"}) {
    FUZZ_CHECK(media::HasTag(bytes, at, tag) && at + 8 <= bytes.size());
    const std::size_t length = media::Little32(bytes, at + 4);
    at += 8 + length + (length & 1);
    FUZZ_CHECK(at <= bytes.size() + (length & 1));
  }
  FUZZ_CHECK(at >= bytes.size());
}

void LoadWithSdl(const std::vector<unsigned char>& bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  FUZZ_CHECK(source != nullptr);
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, 1, &format, &samples, &length) != nullptr) {
    SDL_FreeWAV(samples);
    FUZZ_CHECK(length <= media::kMaxDecodedSoundBytes);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> kTexts{
      media::kNotWave,     media::kNotMidi,      media::kUnknownType, media::kDamagedWave,
      media::kDamagedMidi, media::kWaveTooLarge, media::kMidiTooLarge};
  const std::vector<unsigned char> bytes(data, data + size);
  for (const auto& [name, type] :
       {std::pair{"menu.wav", Type::Automatic}, std::pair{"music.MID", Type::Sequencer}}) {
    media::SoundFile file;
    try {
      file = media::CheckSound(bytes, name, type);
    } catch (const stakko::MediaError& error) {
      FUZZ_CHECK(kTexts.count(error.what()) == 1);
      continue;
    }
    if (file.kind == media::SoundKind::Midi) {
      FUZZ_CHECK(media::HasTag(bytes, 0, "MThd") && file.bytes == bytes);
    } else {
      FUZZ_CHECK(media::HasTag(bytes, 0, "RIFF") && media::HasTag(bytes, 8, "WAVE"));
      CheckTrueLengths(file.bytes);
      if (type == Type::Automatic) LoadWithSdl(file.bytes);
    }
  }
  return 0;
}
