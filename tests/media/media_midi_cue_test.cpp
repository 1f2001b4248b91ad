// A MIDI file cut at a place: what came before it sets the instruments and
// the tempo at the start, and the notes after it keep their times.
#include "platform/media_midi_cue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace stakko {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kDivision[] = {0x01, 0xE0};  // 480 ticks a quarter note

Bytes File(const Bytes& track) {
  const unsigned char header[] = {'M',
                                  'T',
                                  'h',
                                  'd',
                                  0,
                                  0,
                                  0,
                                  6,
                                  0,
                                  0,
                                  0,
                                  1,
                                  kDivision[0],
                                  kDivision[1],
                                  'M',
                                  'T',
                                  'r',
                                  'k',
                                  0,
                                  0,
                                  std::uint8_t(track.size() >> 8),
                                  std::uint8_t(track.size() & 0xFF)};
  Bytes out(sizeof header + track.size());
  std::copy(std::begin(header), std::end(header), out.begin());
  std::copy(track.begin(), track.end(), out.begin() + sizeof header);
  return out;
}

Bytes TrackOf(const Bytes& file) { return Bytes(file.begin() + 22, file.end()); }

TEST(MidiCue, TheFileFromAPlace) {
  // 480 ticks = 0.5 s at the default tempo; 0x83 0x60 is 480 as a delta.
  const Bytes notes = File({0x00, 0xC0, 0x05,            // program 5
                            0x00, 0x90, 60,   100,       // note on
                            0x83, 0x60, 0x80, 60,  0,    // off at 0.5 s
                            0x00, 0xB0, 7,    90,        // volume
                            0x83, 0x60, 0x90, 64,  100,  // note on at 1 s
                            0x83, 0x60, 64,   0,         // off at 1.5 s, running status
                            0x00, 0xFF, 0x2F, 0x00});
  struct Case {
    const char* label;
    Bytes file;
    double seconds;
    Bytes track;
  };
  const Case cases[] = {
      {"from the start", notes, 0, {0x00, 0xC0, 0x05, 0x00, 0x90, 60, 100,  0x83, 0x60, 0x80,
                                    60,   0,    0x00, 0xB0, 7,    90, 0x83, 0x60, 0x90, 64,
                                    100,  0x83, 0x60, 0x90, 64,   0,  0x00, 0xFF, 0x2F, 0x00}},
      // 0.75 s: the first note is gone, the program and the volume stay, the
      // second note comes 0.25 s (240 ticks, 0x81 0x70) after the start.
      {"between the notes", notes, 0.75, {0x00, 0xC0, 0x05, 0x00, 0xB0, 7,    90,
                                          0x81, 0x70, 0x90, 64,   100,  0x83, 0x60,
                                          0x90, 64,   0,    0x00, 0xFF, 0x2F, 0x00}},
      // A tempo twice as fast from the start: 0.75 s is 1440 ticks.
      {"at another tempo",
       File({0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 250000 us a quarter
             0x00, 0x90, 60,   100,  0x8F, 0x00, 0x80,
             60,   0,    0x00, 0xFF, 0x2F, 0x00}),  // off at 1920
       0.75,
       {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}},
      {"past the end", notes, 10, {0x00, 0xC0, 0x05, 0x00, 0xB0, 7, 90, 0x00, 0xFF, 0x2F, 0x00}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrackOf(media::MidiFrom(c.file, c.seconds)), c.track) << c.label;
  }
}

TEST(MidiCue, BytesItCannotReadAreGivenBackAsTheyAre) {
  const Bytes cases[] = {
      {},
      {'M', 'T', 'h', 'd'},
      File({0x00, 0x40, 60, 100}),  // data with no status before it
      File({0x00, 0x90, 60}),       // an event cut short
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(media::MidiFrom(bytes, 1.0), bytes);
}

}  // namespace
}  // namespace stakko
