// SDL2 and SDL2_mixer stay out of the process until the first sound file is
// opened. This program does not link SDL, so whatever of it is mapped was
// loaded by the players.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdlib.h>
#include <string>

#include "media/player.h"
#include "media/sdl.h"
#include "tests/media/sound_bytes.h"

namespace stakko {
namespace {

constexpr int kRate = 22050;

// True if a library whose file name starts with the prefix is mapped.
bool Mapped(const std::string& prefix) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/" + prefix) != std::string::npos) return true;
  }
  return false;
}

bool NothingOfSdl() {
  return !Mapped("libSDL2-2.0.so") && !Mapped("libSDL2_mixer") && !Mapped("libfluidsynth");
}

// Each case runs in a fresh process, where nothing of SDL can be left from
// another test.
void RunAlone(void (*check)()) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        check();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(MediaLazyLoad, SdlIsLoadedAtTheFirstPlayableFile) {
  RunAlone([] {
    ASSERT_TRUE(NothingOfSdl()) << "SDL mapped at start";
    test::TempFolder folder;
    MediaPlayer player;
    player.SetFileName(folder.Path("menu.wav"));
    EXPECT_THROW(player.Open(), MediaError);
    const test::Bytes sound = test::WaveFile(test::Tone(0.1, 8000, 440, kRate), kRate);
    test::Bytes damaged = sound;
    damaged.resize(36);
    player.SetFileName(folder.Write("menu.wav", damaged));
    EXPECT_THROW(player.Open(), MediaError);
    EXPECT_THROW(player.Play(), MediaError);
    EXPECT_TRUE(NothingOfSdl()) << "SDL mapped before a playable file";

    player.SetFileName(folder.Write("menu.wav", sound));
    player.Open();
    EXPECT_TRUE(Mapped("libSDL2-2.0.so"));
    EXPECT_NO_THROW({
      player.Play();
      player.Stop();
    });
    EXPECT_TRUE(player.IsOpen());
  });
}

// The WAV sounds need SDL2 alone: SDL2_mixer and FluidSynth's chain come
// with the first MIDI file, and a damaged one is refused before them.
TEST(MediaLazyLoad, TheMixerIsLoadedAtTheFirstMidiFileOnly) {
  RunAlone([] {
    test::TempFolder folder;
    MediaPlayer row;
    MediaPlayer goal;
    row.SetFileName(
        folder.Write("menu.wav", test::WaveFile(test::Tone(0.3, 8000, 440, kRate), kRate)));
    row.Open();
    row.Play();
    goal.SetFileName(
        folder.Write("win.wav", test::WaveFile(test::Tone(0.1, 8000, 660, kRate), kRate)));
    goal.Open();
    goal.Play();
    ASSERT_TRUE(Mapped("libSDL2-2.0.so"));
    EXPECT_FALSE(Mapped("libSDL2_mixer")) << "mixer mapped for WAV sounds";
    EXPECT_FALSE(Mapped("libfluidsynth")) << "FluidSynth mapped for WAV sounds";

    goal.SetDeviceType(MediaPlayer::DeviceType::Sequencer);
    test::Bytes damaged = test::MidiNote(500);
    damaged.resize(14);
    goal.SetFileName(folder.Write("music.MID", damaged));
    EXPECT_THROW(goal.Open(), MediaError);
    EXPECT_FALSE(Mapped("libSDL2_mixer")) << "mixer mapped for a damaged MIDI file";

    goal.SetFileName(folder.Write("music.MID", test::MidiNote(500)));
    goal.Open();
    EXPECT_TRUE(Mapped("libSDL2_mixer-2.0.so"));
    EXPECT_TRUE(Mapped("libfluidsynth"));
  });
}

// A machine without one of the libraries, or with a library that lacks a
// function the players call: nothing is resolved and nothing stays mapped.
TEST(MediaLazyLoad, AnIncompleteInstallationLoadsNothing) {
  RunAlone([] {
    const char* const sdl_cases[] = {
        "libstakko-no-such-sdl.so.0",
        "libz.so.1",  // loads, but has no SDL_ functions
    };
    for (const char* name : sdl_cases) {
      EXPECT_EQ(media::LoadSdlLibrary(name), nullptr) << name;
      EXPECT_TRUE(NothingOfSdl()) << name;
    }
    const char* const mixer_cases[] = {
        "libstakko-no-such-mixer.so.0", "libz.so.1",
        "libSDL2-2.0.so.0",  // SDL2 itself has no Mix_ functions
    };
    for (const char* name : mixer_cases) {
      EXPECT_EQ(media::LoadMixerLibrary(name), nullptr) << name;
      EXPECT_TRUE(NothingOfSdl()) << name;
    }
  });
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  // Set here because the test discovery runs this program outside ctest.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
