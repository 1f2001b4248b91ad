// The checks a sound file passes before any of it reaches the mixer: what
// kind of file it is (a FIFO, a device, a file far too large is refused at
// once), and whether its wave header describes a sound that can be played.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "media/file_check.h"
#include "media/player.h"
#include "media/sdl.h"
#include "media/voices.h"
#include "media/wave.h"
#include "tests/common/step_in_child.h"
#include "tests/media/sound_bytes.h"

namespace stakko {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Put16;
using test::Put32;
using Type = MediaPlayer::DeviceType;

constexpr char kUnreadable[] =
    "The specified file cannot be read. Make sure it is a file and that you have "
    "permission to read it.";
constexpr char kDamagedWave[] =
    "The wave audio file is damaged or uses a format that cannot be played.";
constexpr char kDamagedMidi[] = "The MIDI file is damaged and cannot be played.";
constexpr char kWaveTooLong[] =
    "The wave audio file is too long to be played. Use a shorter sound or a lower sample rate.";
constexpr char kMidiTooLarge[] = "The MIDI file holds too many events to be played.";
constexpr char kAccepted[] = "(accepted)";

constexpr unsigned kStepSeconds = 3;
constexpr rlim_t kMemoryLimit = rlim_t(1) << 30;
constexpr off_t kTooLarge = (off_t(64) << 20) + 1;

std::string OpenError(const std::string& path, Type type) {
  try {
    MediaPlayer player;
    player.SetFileName(path);
    player.SetDeviceType(type);
    player.Open();
  } catch (const std::exception& e) {
    return e.what();
  }
  return kAccepted;
}

// The open runs in a child process that an alarm and a memory limit end, so
// that a read that waits for ever or eats memory fails the test and nothing
// else.
std::string OpenErrorWithin(const std::string& path, Type type) {
  return test::StepInChild([&] { return OpenError(path, type); }, kStepSeconds, kMemoryLimit);
}

// A file of the given size that holds the head of a real sound and nothing
// (a hole) after it.
void MakeLargeFile(const std::string& path, const Bytes& head, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, head.data(), head.size()), ssize_t(head.size()));
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

TEST(MediaFileKinds, AFileThatIsNoPlainFileOrFarTooLargeIsRefusedAtOnce) {
  const Bytes wave = test::WaveFile(test::Tone(0.01, 8000, 440, 22050), 22050);
  const Bytes midi = test::MidiNote(100);
  struct Kind {
    const char* label;
    std::function<void(const std::string& path, const Bytes& head)> make;
    bool too_large;
  };
  const Kind kinds[] = {
      {"FIFO", [](const std::string& p, const Bytes&) { ::mkfifo(p.c_str(), 0666); }, false},
      {"link to a FIFO",
       [](const std::string& p, const Bytes&) {
         ::mkfifo((p + ".pipe").c_str(), 0666);
         fs::create_symlink(p + ".pipe", p);
       },
       false},
      {"link to /dev/zero",
       [](const std::string& p, const Bytes&) { fs::create_symlink("/dev/zero", p); }, false},
      {"over 64 MiB",
       [](const std::string& p, const Bytes& head) { MakeLargeFile(p, head, kTooLarge); }, true},
  };
  struct Reader {
    const char* name;
    Type type;
    const Bytes* head;
    const char* too_large_text;
  };
  const Reader readers[] = {
      {"menu.wav", Type::Automatic, &wave, kWaveTooLong},
      {"win.wav", Type::Sequencer, &wave, kWaveTooLong},  // after the music was on
      {"music.MID", Type::Sequencer, &midi, kMidiTooLarge},
  };
  for (const Kind& kind : kinds) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(std::string(kind.label) + ", " + reader.name);
      test::TempFolder folder;
      const std::string path = folder.Path(reader.name);
      kind.make(path, *reader.head);
      EXPECT_EQ(OpenErrorWithin(path, reader.type),
                kind.too_large ? reader.too_large_text : kUnreadable);
    }
  }
}

void PutChunk(Bytes& out, const char* tag, std::uint32_t length, std::size_t body_bytes) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, length);
  out.insert(out.end(), body_bytes, 0);
}

struct WaveShape {
  unsigned tag = 1;  // PCM
  unsigned channels = 1;
  std::uint32_t rate = 22050;
  unsigned bits = 16;
  std::uint32_t data_length = 64;   // what the data chunk says
  std::size_t data_bytes = 64;      // what follows it
  const char* after_tag = nullptr;  // a chunk after the data
  std::uint32_t after_length = 0;
  std::size_t after_bytes = 0;
  std::int64_t riff_excess = 0;   // what the RIFF length claims beyond the file
  std::int64_t riff_length = -1;  // when not -1, the RIFF length as it stands
  bool no_format = false;
};

Bytes Wave(const WaveShape& s) {
  Bytes body{'W', 'A', 'V', 'E'};
  const char* format_tag = s.no_format ? "junk" : "fmt ";
  body.insert(body.end(), format_tag, format_tag + 4);
  Put32(body, 16);
  Put16(body, s.tag);
  Put16(body, s.channels);
  Put32(body, s.rate);
  const unsigned block = s.channels * ((s.bits + 7) / 8);
  Put32(body, s.rate * block);
  Put16(body, block);
  Put16(body, s.bits);
  PutChunk(body, "data", s.data_length, s.data_bytes);
  if (s.after_tag != nullptr) PutChunk(body, s.after_tag, s.after_length, s.after_bytes);
  Bytes out{'R', 'I', 'F', 'F'};
  Put32(out, std::uint32_t(s.riff_length >= 0 ? s.riff_length
                                              : std::int64_t(body.size()) + s.riff_excess));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// The error text, or kAccepted with the number of sample bytes handed on
// (the file is given on as RIFF, fmt of 16 bytes, data).
std::string CheckError(const Bytes& bytes, std::size_t* data_given = nullptr) {
  try {
    const media::SoundFile file = media::CheckSound(bytes, "menu.wav", Type::Automatic);
    if (data_given != nullptr) *data_given = test::Get32(file.bytes, 40);
  } catch (const MediaError& e) {
    return e.what();
  }
  return kAccepted;
}

TEST(WaveHeader, OnlyWhatARealWaveHoldsIsAccepted) {
  struct Case {
    const char* label;
    WaveShape shape;
    bool accepted;
  };
  const auto shape = [](auto change) {
    WaveShape s;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"plain 16-bit mono", WaveShape{}, true},
      {"data chunk claims 4 GiB", shape([](WaveShape& s) { s.data_length = 0xFFFFFFFF; }), true},
      {"data chunk one byte past the end", shape([](WaveShape& s) { s.data_length = 65; }), true},
      {"data chunk claims nothing", shape([](WaveShape& s) { s.data_length = 0; }), false},
      {"data chunk with no bytes left", shape([](WaveShape& s) { s.data_bytes = 0; }), false},
      {"no format chunk", shape([](WaveShape& s) { s.no_format = true; }), false},
      {"RIFF length 0", shape([](WaveShape& s) { s.riff_length = 0; }), true},
      {"RIFF length 0xFFFFFFFF", shape([](WaveShape& s) { s.riff_length = 0xFFFFFFFF; }), true},
      {"RIFF length short of the data", shape([](WaveShape& s) { s.riff_length = 20; }), true},
      {"odd data, pad byte missing at the end", shape([](WaveShape& s) {
         s.bits = 8;
         s.data_length = s.data_bytes = 63;
       }),
       true},
      {"chunk after the data past the end", shape([](WaveShape& s) {
         s.after_tag = "LIST";
         s.after_length = 1000;
         s.after_bytes = 4;
       }),
       true},
      {"whole chunk after the data", shape([](WaveShape& s) {
         s.after_tag = "LIST";
         s.after_length = 4;
         s.after_bytes = 4;
       }),
       true},
      {"RIFF claims more than the file", shape([](WaveShape& s) { s.riff_excess = 1000; }), true},
      {"rate 1 Hz", shape([](WaveShape& s) { s.rate = 1; }), false},
      {"rate 3999 Hz", shape([](WaveShape& s) { s.rate = 3999; }), false},
      {"rate 4000 Hz", shape([](WaveShape& s) { s.rate = 4000; }), true},
      {"rate 192000 Hz", shape([](WaveShape& s) { s.rate = 192000; }), true},
      {"rate 192001 Hz", shape([](WaveShape& s) { s.rate = 192001; }), false},
      {"8 channels", shape([](WaveShape& s) {
         s.channels = 8;
         s.data_length = s.data_bytes = 32;
       }),
       true},
      {"9 channels", shape([](WaveShape& s) { s.channels = 9; }), false},
      {"8 bits", shape([](WaveShape& s) { s.bits = 8; }), true},
      {"24 bits", shape([](WaveShape& s) {
         s.bits = 24;
         s.data_length = s.data_bytes = 60;
       }),
       true},
      {"32-bit float", shape([](WaveShape& s) {
         s.tag = 3;
         s.bits = 32;
       }),
       true},
      {"4-bit ADPCM", shape([](WaveShape& s) {
         s.tag = 0x11;
         s.bits = 4;
       }),
       true},
      {"0 bits", shape([](WaveShape& s) { s.bits = 0; }), false},
      {"7 bits", shape([](WaveShape& s) { s.bits = 7; }), false},
      {"200 bits", shape([](WaveShape& s) { s.bits = 200; }), false},
  };
  for (const Case& c : cases) {
    std::size_t data_given = 0;
    EXPECT_EQ(CheckError(Wave(c.shape), &data_given), c.accepted ? kAccepted : kDamagedWave)
        << c.label;
    // What the mixer gets: the samples the file holds, no more.
    if (c.accepted) {
      EXPECT_EQ(data_given, std::min<std::size_t>(c.shape.data_length, c.shape.data_bytes))
          << c.label;
    }
  }
}

// A file well under the size limit may still describe hours of sound: 8-bit
// samples at 4000 Hz grow 44 times over on their way to the output, 4-bit
// ADPCM four times more. The header says so before anything is decoded.
TEST(WaveHeader, ASoundThatWouldGrowPastTheLimitIsRefusedBeforeItIsDecoded) {
  constexpr off_t kFileSize = off_t(63) << 20;
  Bytes eight_bit = Wave(WaveShape{
      .rate = 4000, .bits = 8, .data_length = std::uint32_t(kFileSize - 44), .data_bytes = 0});
  Bytes adpcm{'R', 'I', 'F', 'F'};
  Put32(adpcm, std::uint32_t(kFileSize - 8));
  adpcm.insert(adpcm.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(adpcm, 20);
  Put16(adpcm, 0x11);  // IMA ADPCM
  Put16(adpcm, 1);
  Put32(adpcm, 22050);
  Put32(adpcm, 11100);
  Put16(adpcm, 512);  // block
  Put16(adpcm, 4);
  Put16(adpcm, 2);     // extra bytes
  Put16(adpcm, 1017);  // samples per block
  adpcm.insert(adpcm.end(), {'d', 'a', 't', 'a'});
  Put32(adpcm, std::uint32_t(kFileSize) - std::uint32_t(adpcm.size() + 4));
  test::TempFolder folder;
  for (const auto& [name, head] :
       {std::pair{"8-bit.wav", &eight_bit}, std::pair{"ima.wav", &adpcm}}) {
    SCOPED_TRACE(name);
    const std::string path = folder.Path(name);
    MakeLargeFile(path, *head, kFileSize);
    EXPECT_EQ(OpenErrorWithin(path, Type::Automatic), kWaveTooLong);
  }
}

// Every plain sound the game can hold plays, however long its file says it
// is: the limit is on what its samples become at the output, and past it the
// sound is called too long, not damaged.
TEST(WaveHeader, APlainSoundIsJudgedByWhatItsSamplesBecome) {
  struct Case {
    const char* label;
    std::uint32_t rate;
    unsigned channels;
    unsigned bits;
    double seconds;
    bool accepted;
  };
  const Case cases[] = {
      {"CD quality, 4 minutes", 44100, 2, 16, 240, true},
      {"CD quality, 6 minutes", 44100, 2, 16, 360, true},
      {"CD quality, 7 minutes", 44100, 2, 16, 420, false},
      {"8 channels at 4000 Hz, 12 MB", 4000, 8, 16, 196, true},
      {"8-bit mono at 4000 Hz, 760 KB", 4000, 1, 8, 190, true},
      {"8-bit mono at 4000 Hz, 1.6 MB", 4000, 1, 8, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto data = std::uint32_t(c.seconds * c.rate) * c.channels * (c.bits / 8);
    const Bytes wave = Wave(WaveShape{.channels = c.channels,
                                      .rate = c.rate,
                                      .bits = c.bits,
                                      .data_length = data,
                                      .data_bytes = data});
    EXPECT_EQ(CheckError(wave), c.accepted ? kAccepted : kWaveTooLong);
  }
}

// The wave is rebuilt where it lies: chunks before, between and after the
// format and the samples, in either order, leave the same file for the mixer.
TEST(WaveHeader, TheMixerGetsTheFormatAndTheSamplesWhateverTheirOrder) {
  Bytes format;
  Put16(format, 1);
  Put16(format, 1);
  Put32(format, 8000);
  Put32(format, 8000);
  Put16(format, 1);
  Put16(format, 8);
  const Bytes samples{1, 2, 3, 4, 5};  // odd: a pad byte follows
  const auto chunk = [](const char* tag, const Bytes& body) {
    Bytes out(tag, tag + 4);
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
    return out;
  };
  const auto riff = [](const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out{'R', 'I', 'F', 'F'};
    Put32(out, std::uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  const Bytes junk = chunk("junk", Bytes(7, 9));
  const Bytes expected = riff({chunk("fmt ", format), chunk("data", samples)});
  const std::vector<std::vector<Bytes>> orders = {
      {chunk("fmt ", format), chunk("data", samples)},
      {chunk("data", samples), chunk("fmt ", format)},
      {junk, chunk("data", samples), junk, chunk("fmt ", format), junk},
      {junk, chunk("fmt ", format), junk, chunk("data", samples)},
  };
  for (std::size_t k = 0; k < orders.size(); ++k) {
    SCOPED_TRACE(k);
    const media::SoundFile file = media::CheckSound(riff(orders[k]), "menu.wav", Type::Automatic);
    EXPECT_EQ(file.bytes, expected);
  }
  // The sound cut short after its last odd byte gets its pad byte too.
  Bytes cut = riff({chunk("fmt ", format), chunk("data", samples)});
  cut.pop_back();
  EXPECT_EQ(media::CheckSound(cut, "menu.wav", Type::Automatic).bytes, expected);
}

// A MIDI file is judged by the events its tracks hold, as the synthesizer
// keeps them: far more than any song is refused as too large.
TEST(MidiFile, MoreEventsThanAnySongAreRefusedAsTooLarge) {
  const auto midi = [](std::uint64_t events, bool running_status) {
    Bytes track;
    for (std::uint64_t n = 0; n < events; ++n) {
      track.push_back(0);  // delta time
      if (n == 0 || !running_status) track.push_back(0x90);
      track.push_back(0x40);
      track.push_back(n % 2 ? 0 : 0x40);
    }
    Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((track.size() >> shift) & 0xFF);
    out.insert(out.end(), track.begin(), track.end());
    return out;
  };
  const auto error = [](const Bytes& bytes) {
    try {
      media::CheckSound(bytes, "music.MID", Type::Sequencer);
    } catch (const MediaError& e) {
      return std::string(e.what());
    }
    return std::string(kAccepted);
  };
  EXPECT_EQ(error(midi(media::kMaxMidiEvents, true)), kAccepted);
  EXPECT_EQ(error(midi(media::kMaxMidiEvents, false)), kAccepted);
  EXPECT_EQ(error(midi(media::kMaxMidiEvents + 1, true)), kMidiTooLarge);
  EXPECT_EQ(error(midi(media::kMaxMidiEvents + 1, false)), kMidiTooLarge);
  // Broken events end the count, not the file's acceptance.
  Bytes broken = midi(10, true);
  broken.push_back(0x00);
  broken[21] += 1;  // the track's length takes the stray byte in
  EXPECT_EQ(error(broken), kAccepted);
}

// The conversion to the output goes piece by piece: the whole sound comes
// out, at the output's rate, with no gap where one piece meets the next and
// its last frames not held back.
TEST(WaveDecode, ALongSoundIsConvertedWholeAcrossItsPieces) {
  ASSERT_NE(media::Sdl(), nullptr);
  constexpr double kSeconds = 3;
  for (const int rate : {8000, 22050, 44100, 48000, 96000}) {
    SCOPED_TRACE(rate);
    const std::vector<std::int16_t> tone = test::Tone(kSeconds, 8000, 440, rate);
    media::SoundFile file =
        media::CheckSound(test::WaveFile(tone, rate), "menu.wav", Type::Automatic);
    const std::shared_ptr<const media::Pcm> pcm = media::DecodeWave(std::move(file.bytes));
    const auto frames = std::int64_t(pcm->size() / media::kOutputChannels);
    EXPECT_EQ(frames, std::int64_t(tone.size()) * media::kOutputRate / rate);
    // A 440 Hz tone crosses zero every 50 frames at the output's rate: a
    // long quiet run is a piece lost.
    std::int64_t quiet = 0;
    std::int64_t longest = 0;
    for (std::int64_t n = 0; n < frames; ++n) {
      quiet = std::abs((*pcm)[std::size_t(n) * media::kOutputChannels]) < 100 ? quiet + 1 : 0;
      longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 20);
  }
}

}  // namespace
}  // namespace stakko
