// A machine with no audio output: the players keep every rule and stay silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string>

#include "media/player.h"
#include "tests/media/sound_bytes.h"

namespace stakko {
namespace {

using Type = MediaPlayer::DeviceType;
constexpr int kRate = 22050;

class MediaSilent : public ::testing::Test {
 protected:
  void OpenSound(MediaPlayer& player, const char* name, const test::Bytes& bytes, Type type) {
    player.SetFileName(folder_.Write(name, bytes));
    player.SetDeviceType(type);
    player.Open();
  }
  test::Bytes Sound() const { return test::WaveFile(test::Tone(0.2, 8000, 440, kRate), kRate); }
  test::TempFolder folder_;
};

TEST_F(MediaSilent, SoundsAndMusicKeepTheirRulesWithoutOutput) {
  MediaPlayer row;
  MediaPlayer music;
  OpenSound(row, "menu.wav", Sound(), Type::Automatic);
  OpenSound(music, "music.MID", test::MidiNote(500), Type::Sequencer);
  EXPECT_NO_THROW({
    row.Play();
    row.Play();
    row.Stop();
    row.Play();
    music.Play();
    music.Stop();
  });
  EXPECT_TRUE(row.IsOpen());
  EXPECT_TRUE(music.IsOpen());
  OpenSound(music, "win.wav", Sound(), Type::Sequencer);
  EXPECT_NO_THROW(music.Play());
  music.Close();
  EXPECT_FALSE(music.IsOpen());
  EXPECT_THROW(music.Play(), MediaError);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(MediaSilent, FilesAreStillChecked) {
  MediaPlayer row;
  row.SetFileName(folder_.Path("menu.wav"));
  try {
    row.Open();
    ADD_FAILURE() << "a missing file opened";
  } catch (const MediaError& e) {
    EXPECT_STREQ(e.what(),
                 "The specified file was not found. Make sure the path and filename are correct.");
  }
  test::Bytes damaged = Sound();
  damaged.resize(36);
  EXPECT_THROW(OpenSound(row, "menu.wav", damaged, Type::Automatic), MediaError);
  EXPECT_FALSE(row.IsOpen());
}

TEST_F(MediaSilent, TheOutputIsTriedOnlyOnce) {
  MediaPlayer row;
  OpenSound(row, "menu.wav", Sound(), Type::Automatic);
  // Any further attempt to start SDL's audio would replace this error text.
  SDL_SetError("untouched");
  OpenSound(row, "menu.wav", Sound(), Type::Automatic);
  row.Play();
  row.Stop();
  EXPECT_STREQ(SDL_GetError(), "untouched");
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  // No such driver: SDL's audio cannot start, as on a machine without any.
  // Set here because the test discovery runs this program outside ctest.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
