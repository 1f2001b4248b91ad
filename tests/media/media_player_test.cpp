// The player's rules on SDL's dummy audio driver, which mixes in real time
// and plays nothing aloud, and the error texts of files it cannot open.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "media/audio.h"
#include "media/player.h"
#include "tests/media/sound_bytes.h"

namespace stakko {
namespace {

using test::Bytes;
using Type = MediaPlayer::DeviceType;

// The same rate goes to the tone and to the file that holds it, so that the seconds asked for are
// the seconds it plays.
constexpr int kRate = 22050;
constexpr char kNoDevice[] = "No MCI device open";

Bytes ShortSound() { return test::WaveFile(test::Tone(0.05, 8000, 440, kRate), kRate); }
// Three seconds outlast the checks made right after Play, so a count of one channel there cannot
// be spoiled by the sound running out.
Bytes LongSound() { return test::WaveFile(test::Tone(3.0, 8000, 440, kRate), kRate); }

// Polls every 10 ms and asks the condition before the clock, so a condition that already holds
// returns at once. Giving up returns false instead of hanging; callers assert on it where the
// following steps depend on the wait.
bool WaitUntil(const std::function<bool()>& done, int seconds = 5) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

int ChannelsHeard() { return media::Status().sounds_heard; }
int ChannelsPaused() { return media::Status().sounds_paused; }
// A paused sound still counts here, so zero means that the sounds have ended or were closed, not
// merely stopped.
int ChannelsRunning() { return ChannelsHeard() + ChannelsPaused(); }
// Either flag keeps this true. A wait for it to turn false therefore covers both outputs, which
// the thread checks after it rely on.
bool DeviceOpen() {
  const media::OutputStatus status = media::Status();
  return status.sound_device_open || status.music_device_open;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A thread may end between the listing of its folder and this read. The stream then fails to open
// and the text comes back empty, which both callers take as no match.
std::string ThreadFile(const std::filesystem::path& task, const char* name) {
  std::ifstream in(task / name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text;
}

// SDL names the thread that feeds a device "SDLAudioP2" and the like.
int AudioThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    // rfind with position 0 can match at the very start alone, which makes it a prefix test:
    // "SDLAudioP2" counts, a name with SDLAudio further in does not.
    if (ThreadFile(task.path(), "comm").rfind("SDLAudio", 0) == 0) ++count;
  }
  return count;
}

// How often each thread but this one has gone to sleep and been woken.
std::map<std::string, long> OtherThreadsWakeUps() {
  std::map<std::string, long> wake_ups;
  // gettid gives the kernel's thread number, the same one that names the folders under
  // /proc/self/task. The calling thread must be left out, because its own Sleep between two
  // snapshots would raise its count.
  const std::string self = std::to_string(gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    const std::string tid = task.path().filename();
    if (tid == self) continue;
    const std::string status = ThreadFile(task.path(), "status");
    // The newline ties the match to the start of a line; without it the text would also fit inside
    // "nonvoluntary_ctxt_switches:".
    const std::string field = "\nvoluntary_ctxt_switches:";
    const auto at = status.find(field);
    // stol skips the blank space after the colon and stops at the end of the line. A thread whose
    // status could not be read gets no entry.
    if (at != std::string::npos) wake_ups[tid] = std::stol(status.substr(at + field.size()));
  }
  return wake_ups;
}

// SDL_mixer goes on reporting paused music as playing, so the second condition is what tells heard
// music from stopped music.
bool MusicHeard() { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

// A step that throws nothing yields a text that matches no expected message, so a missing error
// shows up as a plain mismatch. Exceptions other than MediaError pass through and fail the test.
std::string ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const MediaError& e) {
    return e.what();
  }
  return "(no error)";
}

// Name and type are both set again on every call, so one player can go through several cases
// without keeping the type of the last.
std::string OpenError(MediaPlayer& player, const std::string& path, Type type) {
  player.SetFileName(path);
  player.SetDeviceType(type);
  return ErrorOf([&] { player.Open(); });
}

Bytes Text(const char* text) { return Bytes(text, text + std::strlen(text)); }

// The bytes are taken by value, so the caller's sound stays whole and can serve for the next
// damaged variant.
Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The position must lie inside the bytes; it is not checked here.
Bytes WithByte(Bytes bytes, std::size_t at, unsigned char value) {
  bytes[at] = value;
  return bytes;
}

// Content that is no sound gets the text of the kind its name or device type points to, and a
// third text when neither points anywhere. A file with a recognisable header but broken contents
// is reported as damaged instead.
TEST(MediaPlayerErrors, EachFaultOfAFileHasItsOwnText) {
  const Bytes wave = ShortSound();
  const Bytes midi = test::MidiNote(100);
  struct Case {
    const char* label;
    const char* name;
    Bytes content;
    Type type;
    const char* text;
  };
  // The cut sizes follow the file layouts. In the wave, 12 bytes of RIFF header and 24 of format
  // chunk make 36, so that cut ends just before the data chunk, and 30 ends inside the format
  // chunk; byte 22 is the low byte of the channel count. In the MIDI file, 8 bytes of chunk head
  // and 6 of header data make 14, and byte 11 is the low byte of the track count.
  const Case cases[] = {
      {"text named .wav", "menu.wav", Text("not a sound"), Type::Automatic,
       "The specified file is not a wave audio file. Make sure it is a WAV file."},
      {"empty file",
       "win.wav",
       {},
       Type::Automatic,
       "The specified file is not a wave audio file. Make sure it is a WAV file."},
      {"text on the sequencer", "music.MID", Text("not a sound"), Type::Sequencer,
       "The specified file is not a MIDI file. Make sure it is a MIDI sequence."},
      {"text named .mid", "tune.mid", Text("not a sound"), Type::Automatic,
       "The specified file is not a MIDI file. Make sure it is a MIDI sequence."},
      {"text of no sound kind", "notes.txt", Text("not a sound"), Type::Automatic,
       "The specified file is neither a wave audio file nor a MIDI file."},
      {"wave with no data chunk", "a.wav", Truncated(wave, 36), Type::Automatic,
       "The wave audio file is damaged or uses a format that cannot be played."},
      {"wave format chunk cut short", "b.wav", Truncated(wave, 30), Type::Automatic,
       "The wave audio file is damaged or uses a format that cannot be played."},
      {"wave with no channels", "c.wav", WithByte(wave, 22, 0), Type::Automatic,
       "The wave audio file is damaged or uses a format that cannot be played."},
      {"MIDI header only", "a.mid", Truncated(midi, 14), Type::Sequencer,
       "The MIDI file is damaged and cannot be played."},
      {"MIDI with no tracks", "b.mid", WithByte(midi, 11, 0), Type::Sequencer,
       "The MIDI file is damaged and cannot be played."},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new player for each case, so the closed state checked below cannot be left over from an
    // earlier failure.
    MediaPlayer player;
    EXPECT_EQ(OpenError(player, folder.Write(c.name, c.content), c.type), c.text);
    EXPECT_FALSE(player.IsOpen());
  }
}

TEST(MediaPlayerErrors, MissingAndUnreadableFiles) {
  const std::string not_found =
      "The specified file was not found. Make sure the path and filename are correct.";
  const std::string unreadable =
      "The specified file cannot be read. Make sure it is a file and that you have "
      "permission to read it.";
  test::TempFolder folder;
  MediaPlayer player;
  EXPECT_EQ(OpenError(player, folder.Path("menu.wav"), Type::Automatic), not_found);
  EXPECT_EQ(OpenError(player, folder.Path("no/such/music.MID"), Type::Sequencer), not_found);
  // An empty name is reported like a missing file, not as an error of its own.
  EXPECT_EQ(OpenError(player, "", Type::Automatic), not_found);
  // A folder with a sound's name exists but cannot be read as a file, so it must give the second
  // text and not the first.
  std::filesystem::create_directory(folder.Path("win.wav"));
  EXPECT_EQ(OpenError(player, folder.Path("win.wav"), Type::Automatic), unreadable);
  if (geteuid() != 0) {  // permissions do not bind root
    const std::string locked = folder.Write("locked.wav", ShortSound());
    chmod(locked.c_str(), 0);
    EXPECT_EQ(OpenError(player, locked, Type::Automatic), unreadable);
  }
}

TEST(MediaPlayerErrors, ANameIsOpenedFromTheCurrentFolder) {
  test::TempFolder folder;
  folder.Write("menu.wav", ShortSound());
  const auto previous = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it has to be put back before other tests
  // run.
  std::filesystem::current_path(folder.Path(""));
  MediaPlayer player;
  player.SetFileName("menu.wav");
  // EXPECT rather than ASSERT: a failed ASSERT would return here and leave the process in the
  // temporary folder.
  EXPECT_NO_THROW(player.Open());
  std::filesystem::current_path(previous);
  EXPECT_TRUE(player.IsOpen());
}

// A player that was not opened yet and one that was closed again must answer with the same error.
TEST(MediaPlayerErrors, PlayAndStopNeedAnOpenDevice) {
  test::TempFolder folder;
  MediaPlayer player;
  EXPECT_EQ(ErrorOf([&] { player.Play(); }), kNoDevice);
  EXPECT_EQ(ErrorOf([&] { player.Stop(); }), kNoDevice);
  player.SetFileName(folder.Write("menu.wav", ShortSound()));
  player.Open();
  player.Close();
  EXPECT_EQ(ErrorOf([&] { player.Play(); }), kNoDevice);
  EXPECT_EQ(ErrorOf([&] { player.Stop(); }), kNoDevice);
}

TEST(MediaPlayerErrors, AFailedOpenLeavesNoDeviceAndNoSound) {
  test::TempFolder folder;
  MediaPlayer player;
  player.SetFileName(folder.Write("menu.wav", LongSound()));
  player.Open();
  player.Play();
  // Makes sure that a sound was really running, or the zero expected after the failed Open would
  // prove nothing.
  ASSERT_EQ(ChannelsHeard(), 1);
  player.SetFileName(folder.Path("gone.wav"));
  EXPECT_THROW(player.Open(), MediaError);
  EXPECT_FALSE(player.IsOpen());
  // The old sound had almost three seconds left, so zero means that the failed Open ended it.
  EXPECT_EQ(ChannelsRunning(), 0);
  EXPECT_EQ(ErrorOf([&] { player.Play(); }), kNoDevice);
}

// The folder is a member of the fixture and the players are locals of the test bodies, so the
// files outlive the players that opened them.
class MediaPlayerSound : public ::testing::Test {
 protected:
  // The device type is left as it stands: a test that wants the sequencer sets it before this
  // call.
  void OpenSound(MediaPlayer& player, const Bytes& bytes, const char* name = "menu.wav") {
    player.SetFileName(folder_.Write(name, bytes));
    player.Open();
  }
  test::TempFolder folder_;
};

TEST_F(MediaPlayerSound, StopPausesAndPlayGoesOnFromThere) {
  MediaPlayer player;
  OpenSound(player, LongSound());
  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
  player.Play();  // still playing: goes on
  // One channel shows that the second Play did not start a second copy of the sound.
  EXPECT_EQ(ChannelsHeard(), 1);
  player.Stop();
  EXPECT_TRUE(player.IsOpen());
  EXPECT_EQ(ChannelsHeard(), 0);
  // The stopped sound moves from one count to the other, so it is held and not dropped.
  EXPECT_EQ(ChannelsPaused(), 1);
  player.Stop();  // stopping twice is harmless
  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
  player.Close();
  EXPECT_EQ(ChannelsRunning(), 0);
}

TEST_F(MediaPlayerSound, PlayAfterTheEndStartsAgain) {
  MediaPlayer player;
  OpenSound(player, ShortSound());
  player.Play();
  ASSERT_TRUE(WaitUntil([] { return ChannelsRunning() == 0; }));
  // Stop must not throw here, and the Play after it must still start the sound.
  player.Stop();  // after the end there is nothing to stop
  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
}

TEST_F(MediaPlayerSound, TwoPlayersSoundTogether) {
  MediaPlayer row;
  MediaPlayer goal;
  OpenSound(row, LongSound(), "menu.wav");
  OpenSound(goal, LongSound(), "win.wav");
  row.Play();
  goal.Play();
  EXPECT_EQ(ChannelsHeard(), 2);
  // Stopping one player must leave the other's sound alone.
  row.Stop();
  EXPECT_EQ(ChannelsHeard(), 1);
}

TEST_F(MediaPlayerSound, MusicPausesResumesAndGivesWayToTheGoalSound) {
  MediaPlayer player;
  player.SetDeviceType(Type::Sequencer);
  OpenSound(player, test::MidiNote(3000), "music.MID");
  player.Play();
  EXPECT_TRUE(MusicHeard());
  player.Stop();
  EXPECT_TRUE(player.IsOpen());
  EXPECT_FALSE(MusicHeard());
  player.Play();
  EXPECT_TRUE(MusicHeard());
  // The goal sound opens on the same player, which still names the sequencer.
  OpenSound(player, LongSound(), "win.wav");
  // Paused music would still give a nonzero answer, so zero shows that opening the wave ended the
  // music and did not just pause it.
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
}

TEST_F(MediaPlayerSound, MusicSwitchedOnAgainPlays) {
  MediaPlayer player;
  player.SetDeviceType(Type::Sequencer);
  // The second round opens the file on a player that still holds the stopped music of the first.
  for (int round = 0; round < 2; ++round) {
    OpenSound(player, test::MidiNote(3000), "music.MID");
    player.Play();
    EXPECT_TRUE(MusicHeard()) << "round " << round;
    player.Stop();
  }
}

// A still game wakes nothing: once the sounds are over, the device stays
// open a little for the next row and is then closed with SDL's thread; the
// next sound opens it again and plays through.
TEST_F(MediaPlayerSound, TheDeviceClosesWhenQuietAndOpensAgainForTheNextSound) {
  MediaPlayer player;
  OpenSound(player, ShortSound());
  player.Play();
  ASSERT_TRUE(WaitUntil([] { return ChannelsRunning() == 0; }));
  EXPECT_TRUE(DeviceOpen()) << "closed at once after a sound";
  // The quiet time has to fit within the five seconds that WaitUntil allows.
  ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  // Looks at the process itself, so the closed device is confirmed by more than the player's own
  // status.
  EXPECT_EQ(AudioThreads(), 0);
  // Taken after the device has closed, so that the wake-ups of the closing itself are not counted.
  const auto before = OtherThreadsWakeUps();
  Sleep(1000);
  // The whole maps are compared, so a thread that appeared or ended during the second fails the
  // test as well as one that woke.
  EXPECT_EQ(OtherThreadsWakeUps(), before) << "a thread woke with nothing to play";

  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
  ASSERT_TRUE(WaitUntil([] { return ChannelsRunning() == 0; }));
  EXPECT_TRUE(DeviceOpen());
}

// A paused sound keeps its place in our own table, not in the device.
TEST_F(MediaPlayerSound, APausedSoundGoesOnAfterTheDeviceClosed) {
  MediaPlayer player;
  OpenSound(player, LongSound());
  player.Play();
  // One of the three seconds is played before the stop, which leaves about two for the end of the
  // test.
  Sleep(1000);
  player.Stop();
  ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  EXPECT_EQ(ChannelsPaused(), 1);
  player.Play();
  EXPECT_EQ(ChannelsHeard(), 1);
  // The clock starts once Play has returned, so the time Play takes is not counted as part of the
  // rest.
  const auto resumed = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitUntil([] { return ChannelsRunning() == 0; }));
  const auto rest = std::chrono::steady_clock::now() - resumed;
  // With about 2000 ms left, 1600 allows for timing slack below, and 2600 stays under the 3000 ms
  // that a restart would take.
  EXPECT_GT(rest, std::chrono::milliseconds(1600)) << "the rest was cut short";
  EXPECT_LT(rest, std::chrono::milliseconds(2600)) << "it started again from the start";
}

// Music switched off wakes nothing once the quiet time is over: the device
// and SDL's thread go, while the player stays open and stopped. Played
// again, the music is heard (media_output_test hears it from its start).
TEST_F(MediaPlayerSound, StoppedMusicLetsTheOutputRestAndThePlayerStaysOpen) {
  MediaPlayer player;
  player.SetDeviceType(Type::Sequencer);
  OpenSound(player, test::MidiNote(6000), "music.MID");
  player.Play();
  Sleep(200);
  player.Stop();
  EXPECT_TRUE(media::Status().music_device_open) << "closed at once after the stop";
  ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  EXPECT_EQ(AudioThreads(), 0);
  const auto before = OtherThreadsWakeUps();
  Sleep(1000);
  EXPECT_EQ(OtherThreadsWakeUps(), before) << "a thread woke with the music off";
  EXPECT_TRUE(player.IsOpen());
  // Stopping again with the device already closed must be accepted, since the player still counts
  // as open.
  EXPECT_NO_THROW(player.Stop());

  player.Play();
  EXPECT_TRUE(MusicHeard());
  // Closing while the music is heard must also let the device go.
  player.Close();
  EXPECT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
}

// Closing SDL2_mixer's device forgets the sound font: each opening sets it
// again, or music loaded after a rest would sound with another font or not
// at all.
TEST_F(MediaPlayerSound, TheMusicHasItsSoundFontAtEveryOpeningOfTheOutput) {
  constexpr char kFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  MediaPlayer player;
  player.SetDeviceType(Type::Sequencer);
  // The second round is the one that matters: a font set just once would pass the first.
  for (int round = 0; round < 2; ++round) {
    OpenSound(player, test::MidiNote(500), "music.MID");
    EXPECT_STREQ(Mix_GetSoundFonts(), kFont) << "round " << round;
    player.Close();
    // Without this wait the next round could find the output still open and would not test a new
    // opening.
    ASSERT_TRUE(WaitUntil([] { return !DeviceOpen(); }));
  }
}

TEST(MediaPlayerStart, TheAudioOutputOpensAtTheFirstPlayableFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, audio untouched
  // The child reports through its exit code: 0 if audio was untouched after the missing file and
  // running after the good one, 1 otherwise.
  EXPECT_EXIT(
      {
        test::TempFolder folder;
        MediaPlayer player;
        player.SetFileName(folder.Path("menu.wav"));
        try {
          // The file does not exist, so the error is expected and swallowed; what counts is that
          // SDL's audio is still not started afterwards.
          player.Open();
        } catch (const MediaError&) {
        }
        const bool idle_before = SDL_WasInit(SDL_INIT_AUDIO) == 0;
        player.SetFileName(folder.Write("menu.wav", ShortSound()));
        player.Open();
        const bool open_after = SDL_WasInit(SDL_INIT_AUDIO) != 0;
        std::exit(idle_before && open_after ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace stakko

// The threadsafe death test starts this program anew for its child, which passes through here and
// so gets the same driver.
int main(int argc, char** argv) {
  // Chosen here rather than through ctest: the test discovery runs this
  // program at build time too, and SDL reads the driver once per process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
