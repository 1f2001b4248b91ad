// Sound really comes out: SDL's disk driver writes the mixed output (44.1 kHz,
// 16-bit stereo) to a file, which these tests measure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <stdlib.h>
#include <thread>

#include "media/audio.h"
#include "media/player.h"
#include "tests/media/sound_bytes.h"

namespace stakko {
namespace {

std::string output_file;  // set by main before SDL starts

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kWindowFrames = kOutputRate / 100;  // 10 ms
constexpr int kWaveRate = 22050;
constexpr double kMarkerLevel = 10000;  // RMS of the loud opening of the test sound
constexpr double kAudibleLevel = 500;

using Samples = std::vector<std::int16_t>;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool WaitUntil(const std::function<bool()>& done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    Sleep(5);
  }
  return true;
}

bool SoundsOver() {
  const media::OutputStatus status = media::Status();
  return status.sounds_heard + status.sounds_paused == 0;
}

std::uintmax_t OutputSize() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(output_file, ec);
  return ec ? 0 : size;
}

// The output written since the given size, in whole frames.
Samples OutputSince(std::uintmax_t from) {
  std::ifstream in(output_file, std::ios::binary);
  in.seekg(std::streamoff(from));
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Samples samples(raw.size() / (2 * kOutputChannels) * kOutputChannels);
  std::memcpy(samples.data(), raw.data(), samples.size() * 2);
  return samples;
}

double Rms(const Samples& s, std::size_t begin, std::size_t end) {
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += double(s[i]) * s[i];
  return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// The loudness of every 10 ms of the output.
std::vector<double> WindowLevels(const Samples& s) {
  const std::size_t window = kWindowFrames * kOutputChannels;
  std::vector<double> levels;
  for (std::size_t at = 0; at + window <= s.size(); at += window) {
    levels.push_back(Rms(s, at, at + window));
  }
  return levels;
}

// A second of sound that opens loud for 150 ms and goes on quietly, so that
// every start from the beginning shows in the output as a loud burst.
test::Bytes MarkedSound(double seconds = 1.0) {
  Samples samples = test::Tone(0.15, 24000, 440, kWaveRate);
  const Samples rest = test::Tone(seconds - 0.15, 3000, 440, kWaveRate);
  samples.insert(samples.end(), rest.begin(), rest.end());
  return test::WaveFile(samples, kWaveRate);
}

struct Loudness {
  int bursts = 0;   // loud openings of the marked sound
  int audible = 0;  // 10 ms windows with anything to hear
  int audible_before_burst = 0;
  double first_audible = 0;
};

Loudness Measure(const Samples& output) {
  Loudness found;
  bool loud_before = false;
  for (double level : WindowLevels(output)) {
    const bool loud = level > kMarkerLevel;
    if (loud && !loud_before) ++found.bursts;
    loud_before = loud;
    if (level > kAudibleLevel && found.audible++ == 0) found.first_audible = level;
    if (level > kAudibleLevel && found.bursts == 0) ++found.audible_before_burst;
  }
  return found;
}

bool DeviceOpen() {
  const media::OutputStatus status = media::Status();
  return status.sound_device_open || status.music_device_open;
}

class MediaOutput : public ::testing::Test {
 protected:
  std::string Write(const char* name, const test::Bytes& bytes) {
    return folder_.Write(name, bytes);
  }
  test::TempFolder folder_;
};

TEST_F(MediaOutput, AWaveStartsOnceStopsInPlaceAndStartsAgainAfterItsEnd) {
  MediaPlayer player;
  player.SetFileName(Write("menu.wav", MarkedSound()));
  player.Open();
  const auto from = OutputSize();
  player.Play();
  Sleep(400);
  player.Play();  // still playing: must not restart
  Sleep(200);
  player.Stop();
  Sleep(300);
  player.Play();  // goes on from where it stopped
  ASSERT_TRUE(WaitUntil(SoundsOver));
  player.Play();  // played to its end: starts again
  ASSERT_TRUE(WaitUntil(SoundsOver));
  Sleep(200);  // let the driver write out the tail

  const std::vector<double> levels = WindowLevels(OutputSince(from));
  int bursts = 0;
  int audible = 0;
  int silent_between_bursts = 0;
  bool loud_before = false;
  for (double level : levels) {
    const bool loud = level > kMarkerLevel;
    if (loud && !loud_before) ++bursts;
    loud_before = loud;
    if (level > kAudibleLevel) ++audible;
    if (bursts == 1 && level < kAudibleLevel) ++silent_between_bursts;
  }
  EXPECT_EQ(bursts, 2);
  EXPECT_NEAR(audible, 200, 12);         // two whole passes of one second, nothing more
  EXPECT_GE(silent_between_bursts, 20);  // the stop held the sound for 300 ms
}

// The device closes only after the sounds are over: a sound longer than the
// quiet time is heard to its end.
TEST_F(MediaOutput, ASoundLongerThanTheQuietTimeIsHeardWhole) {
  MediaPlayer player;
  player.SetFileName(Write("win.wav", MarkedSound(3.5)));
  player.Open();
  const auto from = OutputSize();
  player.Play();
  ASSERT_TRUE(WaitUntil(SoundsOver));
  Sleep(200);
  const Loudness heard = Measure(OutputSince(from));
  EXPECT_EQ(heard.bursts, 1);
  EXPECT_NEAR(heard.audible, 350, 12);
}

// A sound played once the device has been closed opens it again and is
// heard from its first sample. (The disk driver starts its file afresh at
// each opening.)
TEST_F(MediaOutput, ASoundAfterTheDeviceClosedIsHeardFromItsStart) {
  MediaPlayer player;
  player.SetFileName(Write("menu.wav", MarkedSound()));
  player.Open();
  ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  player.Play();
  ASSERT_TRUE(WaitUntil(SoundsOver));
  Sleep(200);
  const Loudness heard = Measure(OutputSince(0));
  EXPECT_EQ(heard.bursts, 1);
  EXPECT_NEAR(heard.audible, 100, 6);
  EXPECT_GT(heard.first_audible, kMarkerLevel) << "the start of the sound is missing";
}

// What streaming writers and cut copies leave: lengths that disagree with
// the file. Each plays the samples the file really holds.
TEST_F(MediaOutput, AWaveWithLengthsThatDisagreeWithTheFilePlaysWhatItHolds) {
  constexpr std::size_t kRiffLength = 4;
  constexpr std::size_t kDataLength = 40;
  constexpr std::size_t kHeader = 44;
  constexpr std::size_t kHalf = kWaveRate;  // bytes of 16-bit mono: half a second
  struct Case {
    const char* label;
    std::function<void(test::Bytes&)> change;
    int audible;  // 10 ms windows
  };
  const Case cases[] = {
      {"RIFF length 0", [](test::Bytes& b) { test::Set32(b, kRiffLength, 0); }, 100},
      {"RIFF length 0xFFFFFFFF", [](test::Bytes& b) { test::Set32(b, kRiffLength, 0xFFFFFFFF); },
       100},
      {"RIFF length short of the data", [](test::Bytes& b) { test::Set32(b, kRiffLength, 36); },
       100},
      {"streamed: both lengths 0xFFFFFFFF",
       [](test::Bytes& b) {
         test::Set32(b, kRiffLength, 0xFFFFFFFF);
         test::Set32(b, kDataLength, 0xFFFFFFFF);
       },
       100},
      {"cut copy: half the samples under the whole header",
       [](test::Bytes& b) { b.resize(kHeader + kHalf); }, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::Bytes bytes = MarkedSound();
    c.change(bytes);
    MediaPlayer player;
    player.SetFileName(Write("menu.wav", bytes));
    ASSERT_NO_THROW(player.Open());
    const auto from = OutputSize();
    player.Play();
    ASSERT_TRUE(WaitUntil(SoundsOver));
    Sleep(200);
    const Loudness heard = Measure(OutputSince(from));
    EXPECT_EQ(heard.bursts, 1);
    EXPECT_NEAR(heard.audible, c.audible, 6);
  }
}

// Sounds go on over the music, mixed into its stream.
TEST_F(MediaOutput, ASoundIsHeardOverTheMusic) {
  MediaPlayer music;
  MediaPlayer row;
  music.SetDeviceType(MediaPlayer::DeviceType::Sequencer);
  music.SetFileName(Write("music.MID", test::MidiNote(3000)));
  music.Open();
  row.SetFileName(Write("menu.wav", MarkedSound()));
  row.Open();
  const auto from = OutputSize();
  music.Play();
  Sleep(300);
  row.Play();
  ASSERT_TRUE(WaitUntil(SoundsOver));
  EXPECT_TRUE(media::Status().music_device_open);
  const Loudness heard = Measure(OutputSince(from));
  EXPECT_EQ(heard.bursts, 1);
  EXPECT_GE(heard.audible_before_burst, 15) << "no music before the sound";
  EXPECT_GE(heard.audible, heard.audible_before_burst + 95) << "the sound not heard whole";
}

// Two notes, the second 1.5 s after the first.
test::Bytes TwoNotes() {
  constexpr unsigned kDivision = 480;  // ticks a quarter note, 500 ms at the default tempo
  const auto ticks = [](int ms) { return std::uint32_t(ms) * kDivision / 500; };
  test::Bytes track{0x00, 0xC0, 0x00};  // piano
  const auto event = [&track](std::uint32_t delta, std::initializer_list<unsigned char> bytes) {
    test::Bytes groups{static_cast<unsigned char>(delta & 0x7F)};
    while ((delta >>= 7) != 0) groups.insert(groups.begin(), 0x80 | (delta & 0x7F));
    track.insert(track.end(), groups.begin(), groups.end());
    track.insert(track.end(), bytes);
  };
  event(0, {0x90, 60, 110});
  event(ticks(300), {0x80, 60, 0});
  event(ticks(1200), {0x90, 67, 110});
  event(ticks(300), {0x80, 67, 0});
  event(ticks(200), {0xFF, 0x2F, 0x00});
  test::Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back((track.size() >> shift) & 0xFF);
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

// Music stopped long enough for the output to rest starts again from its
// beginning when played again: both notes are heard, where music that went
// on from its place would give the second alone.
TEST_F(MediaOutput, StoppedMusicStartsAgainFromItsBeginningAfterTheOutputRested) {
  MediaPlayer player;
  player.SetDeviceType(MediaPlayer::DeviceType::Sequencer);
  player.SetFileName(Write("music.MID", TwoNotes()));
  player.Open();
  player.Play();
  Sleep(900);
  player.Stop();
  ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  player.Play();  // the disk driver's file starts afresh with the device
  const auto notes_heard = [] {
    int notes = 0;
    bool sounding = false;
    for (double level : WindowLevels(OutputSince(0))) {
      if (level > 1000 && !sounding) ++notes;
      if (level > 1000) sounding = true;
      if (level < 300) sounding = false;
    }
    return notes;
  };
  EXPECT_TRUE(WaitUntil([&] { return notes_heard() >= 2; }))
      << "heard " << notes_heard() << " note(s): the music went on from where it stopped";
}

TEST_F(MediaOutput, MidiMusicIsHeardAndFallsSilentWhenStopped) {
  MediaPlayer player;
  player.SetDeviceType(MediaPlayer::DeviceType::Sequencer);
  player.SetFileName(Write("music.MID", test::MidiNote(3000)));
  player.Open();
  auto from = OutputSize();
  Sleep(200);
  const Samples before = OutputSince(from);
  EXPECT_EQ(Rms(before, 0, before.size()), 0) << "opening alone plays nothing";

  from = OutputSize();
  player.Play();
  Sleep(800);
  const Samples playing = OutputSince(from);
  EXPECT_GT(Rms(playing, 0, playing.size()), 300);

  player.Stop();
  Sleep(100);  // what the driver had mixed before the stop
  from = OutputSize();
  Sleep(300);
  const Samples stopped = OutputSince(from);
  ASSERT_FALSE(stopped.empty());
  EXPECT_EQ(Rms(stopped, 0, stopped.size()), 0);
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  // SDL reads its driver once per process, and the test discovery runs this
  // program at build time, outside ctest's environment.
  std::string folder = (std::filesystem::temp_directory_path() / "stakko-out-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return 1;
  stakko::output_file = folder + "/out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", stakko::output_file.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::filesystem::remove_all(folder);
  return result;
}
