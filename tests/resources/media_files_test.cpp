// The music and the sounds in the play folder are real, playable files of
// the expected length, neither silent nor clipped.

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

// A file that can't be opened comes back empty; the callers' first ASSERT then stops the test
// before any fixed offset is read.
QByteArray ReadPlayFile(const char* name) {
  QFile file(QString(STAKKO_PLAY_FOLDER) + "/" + name);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Low byte first, as in RIFF. The top byte is widened before the shift, since 0x80 or more shifted
// by 24 doesn't fit a signed int. The caller sees to it that four bytes follow at.
std::uint32_t U32(const QByteArray& d, qsizetype at) {
  const auto* b = reinterpret_cast<const unsigned char*>(d.constData()) + at;
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
// High byte first, as in MIDI files, for up to four bytes.
std::uint32_t Big(const QByteArray& d, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(d[at + i]);
  return v;
}

struct WavCase {
  const char* name;
  double shortest_s;
  double longest_s;
};

TEST(MediaFiles, SoundsAre16BitPcmOfTheirLengthAudibleAndUnclipped) {
  for (const WavCase& c : {WavCase{"menu.wav", 0.2, 0.4}, WavCase{"win.wav", 1.5, 2.5}}) {
    SCOPED_TRACE(c.name);
    const QByteArray wav = ReadPlayFile(c.name);
    ASSERT_GT(wav.size(), 44);
    ASSERT_TRUE(wav.startsWith("RIFF") && wav.mid(8, 8) == "WAVEfmt ");
    EXPECT_EQ(U32(wav, 4), static_cast<std::uint32_t>(wav.size() - 8));
    // The format, channel count and sample width are 16-bit fields, so only the low half of what
    // U32 reads belongs to them.
    EXPECT_EQ(U32(wav, 20) & 0xffff, 1u) << "PCM";
    const int channels = static_cast<int>(U32(wav, 22) & 0xffff);
    const std::uint32_t rate = U32(wav, 24);
    EXPECT_EQ(U32(wav, 34) & 0xffff, 16u);
    ASSERT_EQ(wav.mid(36, 4), "data");
    const std::uint32_t bytes = U32(wav, 40);
    // Ties the data size to the file size, which also keeps the sample loop below inside the
    // buffer.
    ASSERT_EQ(bytes + 44, static_cast<std::uint32_t>(wav.size()));
    // Two bytes a sample: 11025 bytes of mono at 22050 Hz last 0.25 s.
    const double seconds = bytes / (2.0 * channels * rate);
    EXPECT_GE(seconds, c.shortest_s);
    EXPECT_LE(seconds, c.longest_s);
    const auto* samples = reinterpret_cast<const std::int16_t*>(wav.constData() + 44);
    double square_sum = 0;
    int peak = 0;
    for (std::uint32_t i = 0; i < bytes / 2; ++i) {
      square_sum += double(samples[i]) * samples[i];
      peak = std::max(peak, std::abs(int(samples[i])));
    }
    // The root mean square over the whole sound, so one loud click can't make a silent file pass.
    EXPECT_GT(std::sqrt(square_sum / (bytes / 2)), 1000) << "audible";
    EXPECT_LT(peak, 32000) << "headroom, no clipping";
  }
}

// Plays the file through in our heads: the last event's time with every
// tempo change taken into account.
double MidiSeconds(const QByteArray& mid, int* notes) {
  const int division = static_cast<int>(Big(mid, 12, 2));
  // Microseconds per quarter note, keyed by absolute tick. MIDI starts at 500000 (120 beats a
  // minute) until told otherwise; a tempo event at tick 0 replaces this entry.
  std::map<std::uint64_t, std::uint32_t> tempo{{0, 500000}};
  std::uint64_t last_tick = 0;
  *notes = 0;
  qsizetype at = 14;
  while (at + 8 <= mid.size() && mid.mid(at, 4) == "MTrk") {
    const qsizetype end = at + 8 + Big(mid, at + 4, 4);
    at += 8;
    // Tracks run side by side, so time and running status start afresh in each one.
    std::uint64_t tick = 0;
    unsigned char status = 0;
    while (at < end) {
      std::uint32_t delta = 0;
      unsigned char b;
      // Seven bits a byte, the high bit meaning that more follow: 0x81 0x48 gives 1 * 128 + 72 =
      // 200 ticks.
      do {
        b = static_cast<unsigned char>(mid[at++]);
        delta = (delta << 7) | (b & 0x7f);
      } while (b & 0x80);
      tick += delta;
      // A byte below 0x80 here is already data, and the previous status applies again (running
      // status).
      if (static_cast<unsigned char>(mid[at]) & 0x80)
        status = static_cast<unsigned char>(mid[at++]);
      if (status == 0xff) {
        const unsigned char type = static_cast<unsigned char>(mid[at++]);
        const int length = static_cast<unsigned char>(mid[at++]);
        if (type == 0x51) tempo[tick] = Big(mid, at, 3);
        at += length;
      } else {
        // A note-on with velocity 0 is a note-off by convention and isn't counted.
        if ((status & 0xf0) == 0x90 && mid[at + 1] != 0) ++*notes;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        at += ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) ? 1 : 2;
      }
      last_tick = std::max(last_tick, tick);
    }
    at = end;
  }
  double seconds = 0;
  for (auto it = tempo.begin(); it != tempo.end(); ++it) {
    const auto next = std::next(it);
    const std::uint64_t until = next == tempo.end() ? last_tick : std::min(last_tick, next->first);
    // A tempo holds until the next change or the last event. With 480 ticks to a quarter note, 960
    // ticks at 500000 make 1 s.
    if (until > it->first) seconds += double(until - it->first) / division * it->second / 1e6;
  }
  return seconds;
}

TEST(MediaFiles, MusicIsAGeneralMidiPieceOfOneToTwoAndAHalfMinutes) {
  const QByteArray mid = ReadPlayFile("music.MID");
  ASSERT_TRUE(mid.startsWith("MThd"));
  // MidiSeconds takes the first track to begin at byte 14, which holds only for a header body of
  // six bytes.
  EXPECT_EQ(Big(mid, 4, 4), 6u);
  EXPECT_EQ(Big(mid, 8, 2), 1u) << "format 1";
  EXPECT_GE(Big(mid, 10, 2), 3u) << "tune, bass and chords at least";
  int notes = 0;
  const double seconds = MidiSeconds(mid, &notes);
  EXPECT_GE(seconds, 60);
  EXPECT_LE(seconds, 150);
  EXPECT_GT(notes, 300);
}

}  // namespace
