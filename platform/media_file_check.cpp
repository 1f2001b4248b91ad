#include "platform/media_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/media_texts.h"

namespace stakko::media {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::uint64_t kChunkHeaderSize = 8;  // four-letter id and a 32-bit length
constexpr std::uint64_t kRiffHeaderSize = 12;  // "RIFF", length, "WAVE"
constexpr std::uint64_t kWaveFormatMinSize = 16;
constexpr std::uint64_t kMidiHeaderMinSize = 6;  // format, tracks, division
constexpr unsigned kMidiLastFormat = 2;
constexpr std::uint32_t kWaveMinRate = 4000;
constexpr std::uint32_t kWaveMaxRate = 192000;
constexpr unsigned kWaveMaxChannels = 8;
constexpr unsigned kWaveSampleBits[] = {4, 8, 16, 24, 32, 64};
// Far above any sound the game plays; a larger file is never read.
constexpr std::uint64_t kMaxSoundFileSize = std::uint64_t(64) << 20;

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

// What any real wave file holds: a rate the mixer can convert without
// turning a small file into a huge one, a channel count a device has, and a
// sample size that some wave encoding uses (4-bit ADPCM up to 64-bit float).
bool FormatIsPlayable(const Bytes& b, std::uint64_t body) {
  const unsigned channels = Little16(b, body + 2);
  const std::uint32_t rate = Little32(b, body + 4);
  const unsigned bits = Little16(b, body + 14);
  const bool bits_ok = std::find(std::begin(kWaveSampleBits), std::end(kWaveSampleBits), bits) !=
                       std::end(kWaveSampleBits);
  return channels >= 1 && channels <= kWaveMaxChannels && rate >= kWaveMinRate &&
         rate <= kWaveMaxRate && bits_ok;
}

// A wave file needs a complete, playable format chunk and a data chunk, and
// no chunk may claim more than the file holds: the mixer would ask for the
// claimed size before it finds the file short.
bool WaveIsSound(const Bytes& b) {
  const std::uint64_t riff_end = kChunkHeaderSize + Little32(b, 4);
  // Only the pad byte of the last chunk may be missing.
  if (riff_end > b.size() + 1) return false;
  const std::uint64_t end = std::min<std::uint64_t>(riff_end, b.size());
  bool format_ok = false;
  bool data_found = false;
  std::uint64_t at = kRiffHeaderSize;
  while (at + kChunkHeaderSize <= end) {
    const std::uint64_t length = Little32(b, at + 4);
    const std::uint64_t body = at + kChunkHeaderSize;
    if (body + length > b.size()) return false;
    if (HasTag(b, at, "fmt ")) {
      if (length < kWaveFormatMinSize || !FormatIsPlayable(b, body)) return false;
      format_ok = true;
    } else if (HasTag(b, at, "data")) {
      data_found = true;
    }
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  return format_ok && data_found;
}

// A MIDI file needs a sound header (format 0 to 2, at least one track, a
// time division) and at least one track; no chunk may run past the end.
bool MidiIsSequence(const Bytes& b) {
  if (b.size() < kChunkHeaderSize + kMidiHeaderMinSize) return false;
  const std::uint64_t header_length = Big32(b, 4);
  if (header_length < kMidiHeaderMinSize) return false;
  const unsigned format = Big16(b, 8);
  const unsigned tracks = Big16(b, 10);
  const unsigned division = Big16(b, 12);
  if (format > kMidiLastFormat || tracks == 0 || division == 0) return false;
  bool track_found = false;
  std::uint64_t at = kChunkHeaderSize + header_length;
  while (at + kChunkHeaderSize <= b.size()) {
    const std::uint64_t body = at + kChunkHeaderSize;
    const std::uint64_t length = Big32(b, at + 4);
    if (body + length > b.size()) return false;
    track_found = track_found || HasTag(b, at, "MTrk");
    at = body + length;
  }
  return track_found;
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
const char* UnknownFileText(const std::string& name, MediaDeviceType type) {
  const std::string ext = LowerExtension(name);
  if (type == MediaDeviceType::Sequencer || ext == "mid" || ext == "midi" || ext == "rmi") {
    return kNotMidi;
  }
  if (ext == "wav" || ext == "wave") return kNotWave;
  return kUnknownType;
}

// Explains a file too large to be a sound of the game by the kind its name
// or its player expects.
const char* TooLargeText(const std::string& name, MediaDeviceType type) {
  const std::string ext = LowerExtension(name);
  if (ext == "wav" || ext == "wave") return kDamagedWave;
  if (type == MediaDeviceType::Sequencer || ext == "mid" || ext == "midi" || ext == "rmi") {
    return kDamagedMidi;
  }
  return kDamagedWave;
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
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
      return kFileUnreadable;
    default:
      return kUnknownError;
  }
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Only a plain file is a sound: a FIFO would wait for ever and a device
// never ends.
bool IsPlainFile(const struct stat& info) { return S_ISREG(info.st_mode); }

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::string& name, MediaDeviceType type) {
  if (name.empty()) throw MediaError(kFileNotFound);
  struct stat info {};
  // Looked at before it is opened: opening some devices acts on them.
  if (::stat(name.c_str(), &info) == 0 && !IsPlainFile(info)) throw MediaError(kFileUnreadable);
  FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) throw MediaError(OpenErrorText(errno));
  if (::fstat(file.get(), &info) != 0 || !IsPlainFile(info)) throw MediaError(kFileUnreadable);
  if (std::uint64_t(info.st_size) > kMaxSoundFileSize) throw MediaError(TooLargeText(name, type));
  Bytes bytes;
  bytes.reserve(std::size_t(info.st_size));
  // The size may change while it is read: the limit holds for what is read.
  for (;;) {
    const std::size_t old_size = bytes.size();
    bytes.resize(old_size + kReadBlock);
    const ssize_t got = ::read(file.get(), bytes.data() + old_size, kReadBlock);
    if (got < 0 && errno == EINTR) {
      bytes.resize(old_size);
      continue;
    }
    if (got < 0) throw MediaError(kFileUnreadable);
    bytes.resize(old_size + std::size_t(got));
    if (got == 0) return bytes;
    if (bytes.size() > kMaxSoundFileSize) throw MediaError(TooLargeText(name, type));
  }
}

SoundKind CheckSound(const std::vector<unsigned char>& bytes, const std::string& name,
                     MediaDeviceType type) {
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

SoundFile ReadSoundFile(const std::string& name, MediaDeviceType type) {
  SoundFile file{SoundKind::Wave, ReadWholeFile(name, type)};
  file.kind = CheckSound(file.bytes, name, type);
  return file;
}

}  // namespace stakko::media
