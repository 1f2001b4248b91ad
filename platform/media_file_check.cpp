#include "platform/media_file_check.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/media_texts.h"

namespace stakko::media {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::uint64_t kChunkHeaderSize = 8;   // four-letter id and a 32-bit length
constexpr std::uint64_t kRiffHeaderSize = 12;   // "RIFF", length, "WAVE"
constexpr std::uint64_t kWaveFormatMinSize = 16;
constexpr std::uint64_t kMidiHeaderMinSize = 6;  // format, tracks, division
constexpr unsigned kMidiLastFormat = 2;

bool HasTag(const Bytes& bytes, std::uint64_t at, const char* tag) {
  return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::uint32_t Little32(const Bytes& b, std::uint64_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

unsigned Little16(const Bytes& b, std::uint64_t at) { return b[at] | b[at + 1] << 8; }

std::uint32_t Big32(const Bytes& b, std::uint64_t at) {
  return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
         std::uint32_t(b[at + 2]) << 8 | std::uint32_t(b[at + 3]);
}

unsigned Big16(const Bytes& b, std::uint64_t at) { return b[at] << 8 | b[at + 1]; }

bool LooksLikeWave(const Bytes& b) { return HasTag(b, 0, "RIFF") && HasTag(b, 8, "WAVE"); }

bool LooksLikeMidi(const Bytes& b) { return HasTag(b, 0, "MThd"); }

// A wave file needs a complete format chunk that names channels and a rate,
// and a data chunk. A data chunk cut short is still played as far as it goes.
bool WaveIsSound(const Bytes& b) {
  bool format_ok = false;
  bool data_found = false;
  std::uint64_t at = kRiffHeaderSize;
  while (at + kChunkHeaderSize <= b.size()) {
    const std::uint64_t length = Little32(b, at + 4);
    const std::uint64_t body = at + kChunkHeaderSize;
    if (HasTag(b, at, "fmt ")) {
      if (length < kWaveFormatMinSize || body + length > b.size()) return false;
      const unsigned channels = Little16(b, body + 2);
      const std::uint32_t rate = Little32(b, body + 4);
      format_ok = channels != 0 && rate != 0;
      if (!format_ok) return false;
    } else if (HasTag(b, at, "data")) {
      data_found = true;
    }
    if (format_ok && data_found) return true;
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  return false;
}

// A MIDI file needs a sound header (format 0 to 2, at least one track, a
// time division) followed by at least one whole track chunk header.
bool MidiIsSequence(const Bytes& b) {
  if (b.size() < kChunkHeaderSize + kMidiHeaderMinSize) return false;
  const std::uint64_t header_length = Big32(b, 4);
  if (header_length < kMidiHeaderMinSize) return false;
  const unsigned format = Big16(b, 8);
  const unsigned tracks = Big16(b, 10);
  const unsigned division = Big16(b, 12);
  if (format > kMidiLastFormat || tracks == 0 || division == 0) return false;
  std::uint64_t at = kChunkHeaderSize + header_length;
  while (at + kChunkHeaderSize <= b.size()) {
    if (HasTag(b, at, "MTrk")) return true;
    at += kChunkHeaderSize + Big32(b, at + 4);
  }
  return false;
}

std::string LowerExtension(const std::string& name) {
  const auto dot = name.find_last_of('.');
  const auto slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return ext;
}

// Explains a file that is neither kind by what the player expected of it.
const char* UnknownFileText(const std::string& name, MediaPlayer::DeviceType type) {
  const std::string ext = LowerExtension(name);
  if (type == MediaPlayer::DeviceType::Sequencer || ext == "mid" || ext == "midi" ||
      ext == "rmi") {
    return kNotMidi;
  }
  if (ext == "wav" || ext == "wave") return kNotWave;
  return kUnknownType;
}

const char* OpenErrorText(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EIO:
      return kFileUnreadable;
    default:
      return kUnknownError;
  }
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::string& name) {
  if (name.empty()) throw MediaError(kFileNotFound);
  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
  if (!file) throw MediaError(OpenErrorText(errno));
  Bytes bytes;
  std::size_t got = 0;
  do {
    bytes.resize(bytes.size() + kReadBlock);
    got = std::fread(bytes.data() + bytes.size() - kReadBlock, 1, kReadBlock, file.get());
    bytes.resize(bytes.size() - kReadBlock + got);
  } while (got == kReadBlock);
  // A folder opens for reading on Linux and fails at the first read.
  if (std::ferror(file.get())) throw MediaError(kFileUnreadable);
  return bytes;
}

SoundKind CheckSound(const std::vector<unsigned char>& bytes, const std::string& name,
                     MediaPlayer::DeviceType type) {
  if (LooksLikeMidi(bytes)) {
    if (!MidiIsSequence(bytes)) throw MediaError(kDamagedMidi);
    return SoundKind::Midi;
  }
  if (LooksLikeWave(bytes)) {
    if (!WaveIsSound(bytes)) throw MediaError(kDamagedWave);
    return SoundKind::Wave;
  }
  throw MediaError(UnknownFileText(name, type));
}

SoundFile ReadSoundFile(const std::string& name, MediaPlayer::DeviceType type) {
  SoundFile file{SoundKind::Wave, ReadWholeFile(name)};
  file.kind = CheckSound(file.bytes, name, type);
  return file;
}

}  // namespace stakko::media
