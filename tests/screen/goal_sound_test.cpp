// The goal sound shares the music's player: passing the goal with the music
// on ends the music, while the menu and the button still show it as on.
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/speed_button.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::PlayFolder;
using testing::ShownWindow;

// Upright bars (kind 3, rotation 2) in each of the ten columns complete
// four rows, removed at the next spawn test.
void FillFourRows(TForm1& form) {
  for (int column = 1; column <= 10; ++column) {
    const int shifts = column - 5;
    for (int step = 0; step < std::abs(shifts); ++step) {
      QTest::keyClick(&form, shifts < 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    QTest::keyClick(&form, Qt::Key_Space);
    form.Timer1Timer();
  }
}

TEST(GoalSound, PassingTheGoalEndsTheMusicButLeavesItShownAsOn) {
  QCoreApplication::setApplicationName("Velmora Stakko");
  PlayFolder folder;
  folder.WriteMusic();
  std::filesystem::copy_file(folder.Path("menu.wav"), folder.Path("win.wav"));
  ShownWindow shown;
  TForm1& form = *shown.form;
  shown.random->queue = {2};
  for (int bar = 0; bar <= 20; ++bar) shown.random->queue.insert(shown.random->queue.end(), {2, 1});

  form.MusicOn1->trigger();
  ASSERT_EQ(form.MediaPlayer1.FileName(), "music.MID");
  form.Exit1->trigger();
  form.Timer1Timer();
  QTest::keyClick(&form, Qt::Key_QuoteLeft, Qt::ShiftModifier);  // the counter to 450
  ASSERT_EQ(form.State().ScoreCounter, 450);

  FillFourRows(form);  // 450 .. 470, then 16 more: 486
  EXPECT_EQ(form.State().ScoreCounter, 486);
  EXPECT_FALSE(form.State().GoalSoundPlayed);
  EXPECT_EQ(form.MediaPlayer1.FileName(), "music.MID");

  FillFourRows(form);  // 486 .. 501 counted, the fourth row enters at 501
  EXPECT_TRUE(form.State().GoalSoundPlayed);
  EXPECT_EQ(form.State().ScoreCounter, 501 + 16);
  EXPECT_EQ(form.Edit2->text(), "50100");
  EXPECT_EQ(form.MediaPlayer1.FileName(), "win.wav");
  EXPECT_TRUE(form.MediaPlayer1.IsOpen());
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка вкл."));
  EXPECT_TRUE(form.SpeedButton5->Down());

  // The next switch takes the music-on branch: it stops the goal sound and
  // shows the music as off.
  form.SpeedButton5->Click();
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка выкл."));
  EXPECT_FALSE(form.SpeedButton5->Down());
  EXPECT_TRUE(form.SpeedButton5->Flat());
}

}  // namespace
}  // namespace stakko
