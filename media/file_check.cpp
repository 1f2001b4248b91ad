#include "media/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>

#include "media/bytes.h"
#include "media/texts.h"
#include "media/voices.h"

namespace stakko::media {
namespace {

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

// Where the format and the samples of a wave file lie.
struct WaveParts {
  std::uint64_t format_at = 0;  // the chunk's body
  std::uint64_t format_length = 0;
  std::uint64_t data_at = 0;
  std::uint64_t data_length = 0;  // as far as the file goes
};

// The first format chunk and the first data chunk. What streaming writers
// and cut copies leave plays as far as it goes: the RIFF length is not read
// (it may be 0, 0xFFFFFFFF or anything), and a data chunk longer than the
// file ends at the file's end. A format chunk must be whole.
std::optional<WaveParts> FindWaveParts(const Bytes& b) {
  WaveParts parts;
  bool format_found = false;
  bool data_found = false;
  std::uint64_t at = kRiffHeaderSize;
  while (at + kChunkHeaderSize <= b.size() && !(format_found && data_found)) {
    const std::uint64_t length = Little32(b, at + 4);
    const std::uint64_t body = at + kChunkHeaderSize;
    const std::uint64_t held = std::min<std::uint64_t>(length, b.size() - body);
    if (HasTag(b, at, "fmt ") && !format_found) {
      if (held < length) return std::nullopt;
      format_found = true;
      parts.format_at = body;
      parts.format_length = length;
    } else if (HasTag(b, at, "data") && !data_found) {
      data_found = true;
      parts.data_at = body;
      parts.data_length = held;
    }
    at = body + length + (length & 1);  // chunks are padded to an even length
  }
  if (!format_found || !data_found) return std::nullopt;
  return parts;
}

std::uint64_t CeilDivide(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

// What SDL's wave reader makes of a sample of that size: 16 bits of ADPCM
// and 8-bit companding, 32 of 24-bit samples.
std::uint64_t DecodedSampleBytes(std::uint64_t bits) {
  if (bits <= 16) return 2;
  return bits <= 32 ? 4 : 8;
}

// What the samples become, judged from the header alone: decoded and
// converted to the output's format. Each sample takes at least `bits` bits
// of the file, so the counts are upper bounds.
bool DecodedSizeIsSane(const Bytes& b, const WaveParts& parts) {
  const std::uint64_t channels = Little16(b, parts.format_at + 2);
  const std::uint64_t rate = Little32(b, parts.format_at + 4);
  const std::uint64_t bits = Little16(b, parts.format_at + 14);
  const std::uint64_t frames = parts.data_length * 8 / (bits * channels);
  const std::uint64_t decoded = frames * channels * DecodedSampleBytes(bits);
  const std::uint64_t output_frames = CeilDivide(frames * kOutputRate, rate);
  const std::uint64_t converted = output_frames * kOutputChannels * sizeof(std::int16_t);
  return decoded <= kMaxDecodedSoundBytes && converted <= kMaxDecodedSoundBytes;
}

void PutChunkHeader(Bytes& out, std::uint64_t at, const char* tag, std::uint64_t length) {
  std::memcpy(out.data() + at, tag, 4);
  SetLittle32(out, at + 4, length);
}

// The file as the mixer gets it: the format and the samples it really holds,
// under lengths that are all true. Rebuilt in the buffer the file came in,
// which never grows past the pad byte of odd samples that the read left
// room for: a sound is never held twice.
void RebuildForMixer(Bytes& b, const WaveParts& parts) {
  const Bytes format(b.begin() + std::ptrdiff_t(parts.format_at),
                     b.begin() + std::ptrdiff_t(parts.format_at + parts.format_length));
  const std::uint64_t format_padded = parts.format_length + (parts.format_length & 1);
  const std::uint64_t data_to =
      kRiffHeaderSize + kChunkHeaderSize + format_padded + kChunkHeaderSize;
  const std::uint64_t size = data_to + parts.data_length + (parts.data_length & 1);
  if (size > b.size()) b.resize(size);
  std::memmove(b.data() + data_to, b.data() + parts.data_at, parts.data_length);
  if (parts.data_length & 1) b[data_to + parts.data_length] = 0;
  std::memcpy(b.data(), "RIFF", 4);
  SetLittle32(b, 4, size - kChunkHeaderSize);
  std::memcpy(b.data() + kChunkHeaderSize, "WAVE", 4);
  PutChunkHeader(b, kRiffHeaderSize, "fmt ", parts.format_length);
  std::copy(format.begin(), format.end(), b.begin() + kRiffHeaderSize + kChunkHeaderSize);
  if (parts.format_length & 1) b[kRiffHeaderSize + kChunkHeaderSize + parts.format_length] = 0;
  PutChunkHeader(b, data_to - kChunkHeaderSize, "data", parts.data_length);
  b.resize(size);
}

// A wave file needs a whole, playable format chunk and some samples, which
// decoded and converted stay within kMaxDecodedSoundBytes.
void CheckAndRebuildWave(Bytes& b) {
  const std::optional<WaveParts> parts = FindWaveParts(b);
  if (!parts || parts->format_length < kWaveFormatMinSize || parts->data_length == 0 ||
      !FormatIsPlayable(b, parts->format_at)) {
    throw MediaError(kDamagedWave);
  }
  if (!DecodedSizeIsSane(b, *parts)) throw MediaError(kWaveTooLarge);
  RebuildForMixer(b, *parts);
}

// A variable-length number of a MIDI file (at most four bytes, seven bits
// each), read at `at` before `end`; false where it breaks off.
bool ReadMidiNumber(const Bytes& b, std::uint64_t& at, std::uint64_t end, std::uint64_t& value) {
  value = 0;
  for (int n = 0; n < 4 && at < end; ++n) {
    const unsigned byte = b[at++];
    value = value << 7 | (byte & 0x7F);
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// The events of one track as a synthesizer reads them: a delta time, then a
// channel message (its status byte may be left out and the last one's used),
// a system exclusive message or a meta event. A track that breaks off counts
// the events before.
std::uint64_t TrackEvents(const Bytes& b, std::uint64_t at, std::uint64_t end) {
  constexpr unsigned kMeta = 0xFF;
  constexpr unsigned kExclusive = 0xF0;
  constexpr unsigned kExclusiveMore = 0xF7;
  std::uint64_t events = 0;
  unsigned running = 0;
  while (at < end) {
    std::uint64_t delta = 0;
    if (!ReadMidiNumber(b, at, end, delta) || at >= end) break;
    unsigned status = b[at];
    if (status & 0x80) {
      ++at;
    } else if (running != 0) {
      status = running;
    } else {
      break;
    }
    std::uint64_t length = 0;
    if (status == kMeta) {
      if (at >= end) break;
      ++at;  // the meta event's type
      if (!ReadMidiNumber(b, at, end, length)) break;
      running = 0;
    } else if (status == kExclusive || status == kExclusiveMore) {
      if (!ReadMidiNumber(b, at, end, length)) break;
      running = 0;
    } else if (status >= 0xF0) {
      break;  // no other system message belongs in a file
    } else {
      running = status;
      const unsigned kind = status & 0xF0;
      length = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;  // program, pressure: one byte
    }
    if (length > end - at) break;
    at += length;
    ++events;
  }
  return events;
}

// A MIDI file needs a sound header (format 0 to 2, at least one track, a
// time division) and at least one track; no chunk may run past the end. Its
// tracks may hold kMaxMidiEvents events at most.
void CheckMidi(const Bytes& b) {
  if (b.size() < kChunkHeaderSize + kMidiHeaderMinSize) throw MediaError(kDamagedMidi);
  const std::uint64_t header_length = Big32(b, 4);
  if (header_length < kMidiHeaderMinSize) throw MediaError(kDamagedMidi);
  const unsigned format = Big16(b, 8);
  const unsigned tracks = Big16(b, 10);
  const unsigned division = Big16(b, 12);
  if (format > kMidiLastFormat || tracks == 0 || division == 0) throw MediaError(kDamagedMidi);
  bool track_found = false;
  std::uint64_t events = 0;
  std::uint64_t at = kChunkHeaderSize + header_length;
  while (at + kChunkHeaderSize <= b.size()) {
    const std::uint64_t body = at + kChunkHeaderSize;
    const std::uint64_t length = Big32(b, at + 4);
    if (body + length > b.size()) throw MediaError(kDamagedMidi);
    if (HasTag(b, at, "MTrk")) {
      track_found = true;
      events += TrackEvents(b, body, body + length);
    }
    at = body + length;
  }
  if (!track_found) throw MediaError(kDamagedMidi);
  if (events > kMaxMidiEvents) throw MediaError(kMidiTooLarge);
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
  if (ext == "wav" || ext == "wave") return kWaveTooLarge;
  if (type == MediaDeviceType::Sequencer || ext == "mid" || ext == "midi" || ext == "rmi") {
    return kMidiTooLarge;
  }
  return kWaveTooLarge;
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
  // One buffer of the file's size and a byte more: room for the pad byte of
  // a wave's odd samples, and the byte that tells a file that grew since it
  // was looked at. Only such a file makes the buffer grow, within the limit.
  Bytes bytes(std::size_t(info.st_size) + 1);
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (done > kMaxSoundFileSize) throw MediaError(TooLargeText(name, type));
      bytes.resize(done + kReadBlock);
    }
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw MediaError(kFileUnreadable);
    if (got == 0) break;
    done += std::size_t(got);
  }
  if (done > kMaxSoundFileSize) throw MediaError(TooLargeText(name, type));
  bytes.resize(done);  // smaller: nothing is moved
  return bytes;
}

SoundFile CheckSound(std::vector<unsigned char> bytes, const std::string& name,
                     MediaDeviceType type) {
  if (LooksLikeMidi(bytes)) {
    CheckMidi(bytes);
    return {SoundKind::Midi, std::move(bytes)};
  }
  if (LooksLikeWave(bytes)) {
    CheckAndRebuildWave(bytes);
    return {SoundKind::Wave, std::move(bytes)};
  }
  throw MediaError(UnknownFileText(name, type));
}

SoundFile ReadSoundFile(const std::string& name, MediaDeviceType type) {
  return CheckSound(ReadWholeFile(name, type), name, type);
}

}  // namespace stakko::media
