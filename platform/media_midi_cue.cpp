/*
 * Rewrites a MIDI file so that it begins a given number of seconds into the piece. MidiFrom reads
 * each track chunk into events with absolute ticks, TickAt turns the seconds into a tick by the
 * tempos of all tracks, and WriteTrack writes each track again from that tick. Notes before the
 * cue are dropped, while the other earlier events move to the start, so that tempo, programs and
 * controllers are set as they would be there. Input that cannot be parsed comes back unchanged.
 */
#include "platform/media_midi_cue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/media_bytes.h"

namespace stakko::media {
namespace {

constexpr std::size_t kHeaderEnd = 14;  // "MThd", length 6, format, tracks, division
// The tempo that holds until the first tempo event: 120 quarters a minute.
constexpr double kDefaultQuarterSeconds = 0.5;
constexpr unsigned char kMeta = 0xFF;
constexpr unsigned char kTempo = 0x51;
constexpr unsigned char kEndOfTrack = 0x2F;

struct Event {
  std::uint64_t tick = 0;
  Bytes bytes;  // with its status byte, never a running status
};

struct Track {
  std::vector<Event> events;
};

// Reads forward within [at, end) and keeps only a reference, so the bytes must outlive it. The
// position never passes the end.
class Reader {
 public:
  Reader(const Bytes& bytes, std::size_t at, std::size_t end) : b_(bytes), at_(at), end_(end) {}
  bool Done() const { return at_ >= end_; }
  std::optional<unsigned char> Byte() {
    if (at_ >= end_) return std::nullopt;
    return b_[at_++];
  }
  // Seven bits a byte, high bit set on all but the last: 0x81 0x48 gives 1 * 128 + 72 = 200. A
  // fourth byte that still has the high bit set is refused.
  std::optional<std::uint32_t> Number() {  // a variable-length number
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = Byte();
      if (!byte) return std::nullopt;
      value = value << 7 | (*byte & 0x7F);
      if ((*byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }
  bool Take(std::size_t count, Bytes& to) {
    // Compared with what is left, so that a huge count cannot overflow the position.
    if (count > end_ - at_) return false;
    to.insert(to.end(), b_.begin() + std::ptrdiff_t(at_), b_.begin() + std::ptrdiff_t(at_ + count));
    at_ += count;
    return true;
  }

 private:
  const Bytes& b_;
  std::size_t at_;
  std::size_t end_;
};

// The reverse of Reader::Number, built from the lowest group up: 200 gives 0x48, then 0x81 is put
// before it.
void PutNumber(Bytes& out, std::uint64_t value) {
  Bytes groups{static_cast<unsigned char>(value & 0x7F)};
  while ((value >>= 7) != 0) groups.insert(groups.begin(), 0x80 | (value & 0x7F));
  out.insert(out.end(), groups.begin(), groups.end());
}

// Program change and channel pressure carry one data byte, the other channel messages two.
std::size_t ChannelDataBytes(unsigned char status) {
  const unsigned kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

std::optional<Track> ReadTrack(const Bytes& b, std::size_t at, std::size_t end) {
  Track track;
  Reader in(b, at, end);
  std::uint64_t tick = 0;
  unsigned char running = 0;
  while (!in.Done()) {
    const auto delta = in.Number();
    auto first = in.Byte();
    if (!delta || !first) return std::nullopt;
    tick += *delta;
    Event event{tick, {}};
    unsigned char status = *first;
    if (status < 0x80) {  // running status: the byte read is data
      if (running == 0) return std::nullopt;
      status = running;
      // The status is written out, so that WriteTrack can drop any event without changing the
      // meaning of the next.
      event.bytes = {status, *first};
      if (ChannelDataBytes(status) == 2 && !in.Take(1, event.bytes)) return std::nullopt;
    } else if (status == kMeta) {
      const auto type = in.Byte();
      const auto length = in.Number();
      if (!type || !length) return std::nullopt;
      event.bytes = {status, *type};
      PutNumber(event.bytes, *length);
      if (!in.Take(*length, event.bytes)) return std::nullopt;
      // The end mark is not stored, since WriteTrack adds its own; bytes after it are ignored.
      if (*type == kEndOfTrack) break;
    } else if (status == 0xF0 || status == 0xF7) {
      const auto length = in.Number();
      if (!length) return std::nullopt;
      event.bytes = {status};
      PutNumber(event.bytes, *length);
      if (!in.Take(*length, event.bytes)) return std::nullopt;
    } else if (status < 0xF0) {
      running = status;
      event.bytes = {status};
      if (!in.Take(ChannelDataBytes(status), event.bytes)) return std::nullopt;
    } else {
      return std::nullopt;  // no other system message belongs in a file
    }
    track.events.push_back(std::move(event));
  }
  return track;
}

bool IsTempo(const Event& e) {
  // Six bytes are 0xFF, 0x51, the length 3 and three bytes of microseconds a quarter.
  return e.bytes.size() == 6 && e.bytes[0] == kMeta && e.bytes[1] == kTempo;
}

// Note off, note on and key pressure, which mean nothing before the cue.
bool IsNote(const Event& e) {
  const unsigned kind = e.bytes[0] & 0xF0;
  return e.bytes[0] < 0xF0 && (kind == 0x80 || kind == 0x90 || kind == 0xA0);
}

// The tick reached after `seconds`, by the tempos of every track (format 1
// keeps them in the first; format 0 has one track).
std::uint64_t TickAt(const std::vector<Track>& tracks, unsigned division, double seconds) {
  if ((division & 0x8000) != 0) {  // frames a second and ticks a frame
    // The high byte is the negated frame rate: 0xE728 gives 256 - 231 = 25 frames of 40 ticks,
    // 1000 ticks a second whatever the tempo.
    const double frames = double(256 - (division >> 8));
    return std::uint64_t(seconds * frames * double(division & 0xFF));
  }
  std::vector<std::pair<std::uint64_t, double>> tempos;  // tick, seconds a quarter
  for (const Track& track : tracks) {
    for (const Event& e : track.events) {
      if (IsTempo(e)) {
        tempos.emplace_back(e.tick, double(e.bytes[3] << 16 | e.bytes[4] << 8 | e.bytes[5]) / 1e6);
      }
    }
  }
  // Stable, so that of several tempos at one tick the last one read takes effect.
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::uint64_t tick = 0;
  double quarter = kDefaultQuarterSeconds;
  double left = seconds;
  for (const auto& [at, next_quarter] : tempos) {
    // With division 480 and a tempo of 1 s a quarter at tick 960, the first span lasts 960 * 0.5 /
    // 480 = 1 s; for 2.5 s, 1.5 s are left and the result is 960 + 720 = 1680.
    const double span = double(at - tick) * quarter / division;
    if (span >= left) break;
    left -= span;
    tick = at;
    quarter = next_quarter;
  }
  return tick + std::uint64_t(left / quarter * division);
}

Bytes WriteTrack(const Track& track, std::uint64_t cue) {
  Bytes body;
  std::uint64_t last = cue;
  for (const Event& e : track.events) {
    if (e.tick < cue && IsNote(e)) continue;
    // With the cue at 1000, a program change at 400 gets delta 0 and a note at 1200 gets delta
    // 200.
    const std::uint64_t tick = std::max(e.tick, cue);
    PutNumber(body, tick - last);
    last = tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  PutNumber(body, 0);
  body.insert(body.end(), {kMeta, kEndOfTrack, 0});
  Bytes out{'M', 'T', 'r', 'k'};
  PutBig32(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace

Bytes MidiFrom(const Bytes& bytes, double seconds) {
  if (bytes.size() < kHeaderEnd || Big32(bytes, 4) < 6) return bytes;
  const unsigned division = Big16(bytes, 12);
  if (division == 0) return bytes;
  std::vector<Track> tracks;
  std::size_t at = 8 + Big32(bytes, 4);
  while (at + 8 <= bytes.size()) {
    const std::size_t length = Big32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap.
    if (length > bytes.size() - body) return bytes;
    if (HasTag(bytes, at, "MTrk")) {
      auto track = ReadTrack(bytes, body, body + length);
      if (!track) return bytes;
      tracks.push_back(std::move(*track));
    }
    at = body + length;
  }
  if (tracks.empty()) return bytes;
  const std::uint64_t cue = TickAt(tracks, division, std::max(0.0, seconds));
  // The header is written with length 6, so extra bytes of a longer one are left out, and the
  // track count is that of the tracks read, as other chunks are not copied.
  Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, bytes[8], bytes[9]};  // its format
  out.push_back(static_cast<unsigned char>(tracks.size() >> 8 & 0xFF));
  out.push_back(static_cast<unsigned char>(tracks.size() & 0xFF));
  out.insert(out.end(), {bytes[12], bytes[13]});  // its division
  for (const Track& track : tracks) {
    const Bytes written = WriteTrack(track, cue);
    out.insert(out.end(), written.begin(), written.end());
  }
  return out;
}

}  // namespace stakko::media
