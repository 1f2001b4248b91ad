#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small sound files made in code, so that the player tests need none of the
// game's own media files.
namespace stakko::test {

using Bytes = std::vector<unsigned char>;

// A number appended in little-endian order, as RIFF files keep them.
void Put16(Bytes& out, unsigned v);
void Put32(Bytes& out, std::uint32_t v);
// The little-endian number at `at`, read, or written over.
std::uint32_t Get32(const Bytes& bytes, std::size_t at);
void Set32(Bytes& bytes, std::size_t at, std::uint32_t v);

// A sine tone of 16-bit mono samples.
std::vector<std::int16_t> Tone(double seconds, double amplitude, double hertz, int rate);

// A PCM wave file of 16-bit mono samples.
Bytes WaveFile(const std::vector<std::int16_t>& samples, int rate);

// A one-track MIDI file that holds one piano note for the given time.
Bytes MidiNote(int milliseconds);

// A folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Writes the bytes to a file of that name in the folder; returns its path.
  std::string Write(const std::string& name, const Bytes& bytes) const;
  std::string Path(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace stakko::test
