/*
 * Builds small wave and MIDI files byte by byte in memory and writes them to a temporary folder.
 * Wave files go through the little-endian helpers and MIDI files through the big-endian ones, as
 * the two formats store their numbers in opposite orders. Sizes stand in front of the data they
 * count, so WaveFile works out its data size first and MidiNote builds the whole track before the
 * header. The folder is deleted with its TempFolder, which must therefore outlive any use of the
 * paths it returns.
 */
#include "tests/media/sound_bytes.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace stakko::test {

void Put16(Bytes& out, unsigned v) {
  out.push_back(v & 0xff);
  out.push_back(v >> 8 & 0xff);
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
  // shifted into the sign bit. The caller sees to it that at + 3 is still inside the bytes.
  return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
         std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

void Set32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = (v >> (8 * i)) & 0xff;
}

namespace {

void PutBig16(Bytes& out, unsigned v) {
  out.push_back(v >> 8 & 0xff);
  out.push_back(v & 0xff);
}

void PutBig32(Bytes& out, std::uint32_t v) {
  PutBig16(out, v >> 16);
  PutBig16(out, v & 0xffff);
}

void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// A MIDI delta time as a variable-length number.
void PutDelta(Bytes& out, std::uint32_t ticks) {
  // The lowest seven bits come last with a clear top bit; each higher group goes in front with
  // 0x80 set, meaning that more follows. 480 = 3 * 128 + 96 becomes 0x83 0x60.
  Bytes groups{static_cast<unsigned char>(ticks & 0x7f)};
  while ((ticks >>= 7) != 0) groups.insert(groups.begin(), 0x80 | (ticks & 0x7f));
  out.insert(out.end(), groups.begin(), groups.end());
}

}  // namespace

std::vector<std::int16_t> Tone(double seconds, double amplitude, double hertz, int rate) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2 * std::numbers::pi * hertz * double(i) / rate;
    samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
  }
  return samples;
}

Bytes WaveFile(const std::vector<std::int16_t>& samples, int rate) {
  const std::uint32_t data_size = std::uint32_t(samples.size() * 2);
  Bytes out;
  PutTag(out, "RIFF");
  // The size counts all that follows it: "WAVE", the fmt chunk with its 8-byte header, and the
  // data chunk with its own. 4410 samples make 8820 data bytes and a size of 8856.
  Put32(out, 4 + 8 + 16 + 8 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, data_size);
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

Bytes MidiNote(int milliseconds) {
  constexpr unsigned kDivision = 480;  // ticks per quarter note, 500 ms at the default tempo
  Bytes track;
  PutDelta(track, 0);
  track.insert(track.end(), {0xC0, 0x00});  // piano
  PutDelta(track, 0);
  track.insert(track.end(), {0x90, 60, 110});  // middle C on
  // Multiplying before dividing keeps the fraction lost below one tick; 500 ms gives 480 ticks.
  PutDelta(track, std::uint32_t(milliseconds) * kDivision / 500);
  track.insert(track.end(), {0x80, 60, 0});  // and off
  PutDelta(track, 0);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});  // end of track

  Bytes out;
  PutTag(out, "MThd");
  PutBig32(out, 6);
  PutBig16(out, 0);  // format 0
  PutBig16(out, 1);  // one track
  PutBig16(out, kDivision);
  PutTag(out, "MTrk");
  PutBig32(out, std::uint32_t(track.size()));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stakko-media-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so the path is taken from the pattern only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which in a destructor
  // would end the program.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Path(const std::string& name) const { return path_ + "/" + name; }

std::string TempFolder::Write(const std::string& name, const Bytes& bytes) const {
  const std::string path = Path(name);
  // The stream is a temporary that closes at the end of this statement, so the file is flushed
  // before its path is returned.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

}  // namespace stakko::test
