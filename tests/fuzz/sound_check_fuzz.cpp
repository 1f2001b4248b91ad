// The sound file checks: CheckSound on the fuzz bytes, named as the row
// sound and as the music. A refusal gives one of the players' texts; a wave
// it passes goes on to SDL's own wave loader, as the row sound would, which
// must load it or refuse it within the fuzzer's memory limit (a chunk that
// claims gigabytes never gets that far).
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/media_file_check.h"
#include "platform/media_texts.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace media = stakko::media;
using Type = stakko::MediaDeviceType;

bool StartsWith(const std::vector<unsigned char>& bytes, std::size_t at, const char* tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void LoadWithSdl(const std::vector<unsigned char>& bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  FUZZ_CHECK(source != nullptr);
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(source, 1, &format, &samples, &length) != nullptr) SDL_FreeWAV(samples);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::set<std::string> kTexts{media::kNotWave, media::kNotMidi, media::kUnknownType,
                                            media::kDamagedWave, media::kDamagedMidi};
  const std::vector<unsigned char> bytes(data, data + size);
  for (const auto& [name, type] :
       {std::pair{"menu.wav", Type::Automatic}, std::pair{"music.MID", Type::Sequencer}}) {
    media::SoundKind kind;
    try {
      kind = media::CheckSound(bytes, name, type);
    } catch (const stakko::MediaError& error) {
      FUZZ_CHECK(kTexts.count(error.what()) == 1);
      continue;
    }
    if (kind == media::SoundKind::Midi) {
      FUZZ_CHECK(StartsWith(bytes, 0, "MThd"));
    } else {
      FUZZ_CHECK(StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"));
      if (type == Type::Automatic) LoadWithSdl(bytes);
    }
  }
  return 0;
}
