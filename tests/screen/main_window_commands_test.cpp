// The commands of the menu, the buttons and the labels, and the keys, as the
// player meets them on the controls.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "platform/settings.h"
#include "tests/screen/screen_test_support.h"
#include "tests/screen/url_recorder.h"

namespace stakko {
namespace {

using testing::CloseNextModal;
using testing::PlayFolder;
using testing::ShownWindow;

class MainWindowCommands : public ::testing::Test {
 protected:
  void SetUp() override { QCoreApplication::setApplicationName("Velmora Stakko"); }

  PlayFolder folder;
  ShownWindow shown;
  TForm1& form = *shown.form;
};

// Every way to start a game ends in the same playing screen.
TEST_F(MainWindowCommands, EachNewGameControlStartsAGame) {
  const std::function<void(TForm1&)> starts[] = {
      [](TForm1& f) { f.Exit1->trigger(); },
      [](TForm1& f) { f.SpeedButton3->Click(); },
      [](TForm1& f) { QTest::mouseClick(f.Label5, Qt::LeftButton); },
      [](TForm1& f) { QTest::mouseClick(f.Label6, Qt::LeftButton); },
      [](TForm1& f) { QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier); },
  };
  for (const auto& start : starts) {
    ShownWindow fresh;
    TForm1& f = *fresh.form;
    start(f);
    EXPECT_TRUE(f.State().GameActive);
    EXPECT_FALSE(f.Label5->isVisible());
    EXPECT_FALSE(f.Label6->isVisible());
    EXPECT_TRUE(f.Label4->isVisible());  // no picture was chosen
    EXPECT_TRUE(f.Image2->isVisible());
    EXPECT_EQ(f.Image2->height(), 0);
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 500);
    EXPECT_TRUE(f.Timer2->isActive());
    EXPECT_EQ(f.Timer2->interval(), 10);
  }
}

TEST_F(MainWindowCommands, PauseFromInsertAndButtonShowsOnMenuAndButton) {
  form.Exit1->trigger();
  QTest::keyClick(&form, Qt::Key_Insert);
  EXPECT_TRUE(form.PauseGame1->isChecked());
  EXPECT_TRUE(form.SpeedButton1->Down());
  EXPECT_TRUE(form.SpeedButton1->Flat());
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_TRUE(form.Timer2->isActive());
  EXPECT_FALSE(form.State().Running);

  form.SpeedButton1->Click();
  EXPECT_FALSE(form.PauseGame1->isChecked());
  EXPECT_FALSE(form.SpeedButton1->Down());
  EXPECT_TRUE(form.Timer1->isActive());
  EXPECT_TRUE(form.State().Running);

  form.PauseGame1->trigger();
  EXPECT_TRUE(form.PauseGame1->isChecked());
  form.PauseGame1->trigger();
  EXPECT_FALSE(form.PauseGame1->isChecked());
}

// With no game the pause command does nothing, but the button's own toggle
// stays, and it releases the music button without touching the music.
TEST_F(MainWindowCommands, PauseButtonWithoutAGameOnlyToggles) {
  folder.WriteMusic();
  form.MusicOn1->trigger();
  ASSERT_TRUE(form.SpeedButton5->Down());
  form.SpeedButton1->Click();
  EXPECT_TRUE(form.SpeedButton1->Down());
  EXPECT_FALSE(form.SpeedButton5->Down());
  EXPECT_FALSE(form.PauseGame1->isChecked());
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка вкл."));
  form.SpeedButton1->Click();
  EXPECT_FALSE(form.SpeedButton1->Down());
}

TEST_F(MainWindowCommands, MusicTogglesCaptionAndButtonLook) {
  folder.WriteMusic();
  form.SpeedButton5->Click();
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка вкл."));
  EXPECT_TRUE(form.SpeedButton5->Down());
  EXPECT_FALSE(form.SpeedButton5->Flat());
  EXPECT_TRUE(form.MediaPlayer1.IsOpen());

  form.MusicOn1->trigger();
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка выкл."));
  EXPECT_FALSE(form.SpeedButton5->Down());
  EXPECT_TRUE(form.SpeedButton5->Flat());
  EXPECT_TRUE(form.MediaPlayer1.IsOpen());  // stopped, not closed
}

TEST_F(MainWindowCommands, MusicOnReleasesThePauseButtonButNotThePause) {
  folder.WriteMusic();
  form.Exit1->trigger();
  form.PauseGame1->trigger();
  form.SpeedButton5->Click();
  EXPECT_FALSE(form.SpeedButton1->Down());
  EXPECT_TRUE(form.PauseGame1->isChecked());
  EXPECT_FALSE(form.State().Running);
}

TEST_F(MainWindowCommands, MissingMusicIsReportedAndTheMusicStaysOff) {
  QString title;
  QString text;
  CloseNextModal([&](QWidget& box) {
    title = box.windowTitle();
    text = static_cast<QMessageBox&>(box).text();
  });
  form.SpeedButton5->Click();
  EXPECT_EQ(title, "Velmora Stakko");
  EXPECT_TRUE(text.endsWith('.'));
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(form.MusicOn1->text(), QString::fromUtf8("Музыка выкл."));
  EXPECT_FALSE(form.SpeedButton5->Down());
  EXPECT_TRUE(form.SpeedButton5->Flat());
}

TEST_F(MainWindowCommands, MissingRowSoundIsReportedAndNoGameStarts) {
  folder.Remove("menu.wav");
  bool shown_box = false;
  CloseNextModal([&](QWidget& box) { shown_box = box.inherits("QMessageBox"); });
  form.Exit1->trigger();
  EXPECT_TRUE(shown_box);
  EXPECT_FALSE(form.State().GameActive);
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_FALSE(form.Label5->isVisible());  // hidden before the sound was opened
}

TEST_F(MainWindowCommands, HideTwiceRestoresTheCaptionInTheCurrentLanguage) {
  form.Hide1->trigger();
  EXPECT_EQ(form.Hide1->text(), QString::fromUtf8("Показать"));
  form.English1->setText(QString::fromUtf8("Русский"));  // the interface in English
  form.Hide1->trigger();
  EXPECT_EQ(form.Hide1->text(), "Hide");
  form.Hide1->trigger();
  EXPECT_EQ(form.Hide1->text(), "Show");
  form.Hide1->setText("something else");
  form.Hide1->trigger();
  EXPECT_EQ(form.Hide1->text(), "something else");
}

TEST_F(MainWindowCommands, HelpHomePageAndMailOpenThroughTheDesktop) {
  testing::UrlRecorder desktop;
  form.Help2->trigger();
  form.SpeedButton4->Click();
  form.HomePage1->trigger();
  QTest::mouseClick(form.Label4, Qt::LeftButton);
  form.mailtoauthor1->trigger();
  const QUrl help = QUrl::fromLocalFile(QDir::current().absoluteFilePath("vshelp.CHM"));
  const QUrl home(HomePageAddress());
  const QUrl mail("mailto:" + AuthorMailAddress());
  EXPECT_EQ(desktop.opened, (QList<QUrl>{help, help, home, home, mail}));
}

TEST_F(MainWindowCommands, AboutAndChooserAreShownModallyWhileTheGameGoesOn) {
  QDialog about;
  QDialog chooser;
  form.SetAboutWindow(&about);
  form.SetChooserWindow(&chooser);
  form.Exit1->trigger();
  bool fall_timer_running = false;
  CloseNextModal([&](QWidget& modal) {
    EXPECT_EQ(&modal, &about);
    fall_timer_running = form.Timer1->isActive();
  });
  form.About1->trigger();
  EXPECT_TRUE(fall_timer_running);
  CloseNextModal([&](QWidget& modal) { EXPECT_EQ(&modal, &chooser); });
  form.SpeedButton6->Click();
}

// Exit ends the message loop at once, without the close handler: the
// window stays as it is and keeps the bitmaps of its game.
TEST_F(MainWindowCommands, ExitEndsTheLoopWithoutClosingTheWindow) {
  const std::function<void()> exits[] = {
      [&] { form.Exit2->trigger(); },
      [&] { form.SpeedButton2->Click(); },
      [&] { QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier); },
  };
  form.Exit1->trigger();
  for (const auto& exit : exits) {
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(5000);
    QTimer::singleShot(0, exit);
    // The application's own loop, as the program runs it.
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Field().HasBoardBitmaps());
  }
}

TEST_F(MainWindowCommands, ClosingTheWindowReleasesTheGameBitmaps) {
  form.Exit1->trigger();
  ASSERT_TRUE(form.Field().HasBoardBitmaps());
  form.close();
  EXPECT_FALSE(form.Field().HasBoardBitmaps());
}

// The close handler runs from its start to its end with nothing in
// between: while the closing outline shrinks, neither the fall timer nor the
// repaint timer ticks.
TEST_F(MainWindowCommands, NoTickRunsInsideTheCloseHandler) {
  form.Exit1->trigger();
  form.Timer1Timer();  // the figure enters the well
  form.Timer1->setInterval(1);
  int ticks = 0;
  for (SleepingTimer* timer : {form.Timer1, form.Timer2}) {
    QObject::connect(timer, &SleepingTimer::timeout, [&ticks] { ++ticks; });
  }
  const int row = form.State().CurRow;
  form.close();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(form.State().CurRow, row);
}

// The animated cursor shows over the window's client area; the menu bar
// keeps the system's cursor, and so does everything outside the game's
// windows.
TEST_F(MainWindowCommands, AnimatedCursorShowsOverTheClientAreaOnly) {
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form.ClientArea()->cursor().shape(), Qt::BitmapCursor);
  EXPECT_NE(form.menuBar()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(MainWindowCommands, KeysMoveTheFallingFigure) {
  form.Exit1->trigger();  // kind 1, rotation 1 at column offset 3
  form.Timer1Timer();     // the first tick puts it into the well
  QTest::keyClick(&form, Qt::Key_Left);
  EXPECT_EQ(form.State().CurColumn, 2);
  QTest::keyClick(&form, Qt::Key_Right);
  QTest::keyClick(&form, Qt::Key_Right);
  EXPECT_EQ(form.State().CurColumn, 4);
  QTest::keyClick(&form, Qt::Key_Up);
  EXPECT_EQ(form.State().CurRotation, 2);
  QTest::keyClick(&form, Qt::Key_Space);
  EXPECT_GT(form.State().CurRow, 10);
}

TEST_F(MainWindowCommands, AnyKeyPastesTheFigureAndShiftGraveCheats) {
  form.Exit1->trigger();
  ASSERT_TRUE(form.State().JustSpawned);
  QTest::keyClick(&form, Qt::Key_Tab);
  EXPECT_FALSE(form.State().JustSpawned);
  QTest::keyClick(&form, Qt::Key_AsciiTilde, Qt::ShiftModifier);
  EXPECT_EQ(form.State().ScoreCounter, 450);
  EXPECT_EQ(form.State().NextKind, 3);
  QTest::keyClick(&form, Qt::Key_QuoteLeft);  // without Shift: nothing
  EXPECT_EQ(form.State().ScoreCounter, 450);
}

TEST_F(MainWindowCommands, FallTimerLowersTheFigure) {
  form.Exit1->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.State().CurRow == 1; }, 3000));
}

// Ten upright bars side by side clear four rows in one pass: the score box,
// the uncovered picture and the row sound follow on the controls.
TEST_F(MainWindowCommands, ClearedRowsShowInTheScoreBoxAndThePicture) {
  // Every figure is the straight one, upright (kind 3, rotation 2), its
  // cells in mask column 2, so at column offset 3 it stands in column 5.
  shown.random->queue = {2};
  for (int bar = 0; bar <= 10; ++bar) {
    shown.random->queue.insert(shown.random->queue.end(), {2, 1});
  }
  form.GetGame().ConfirmPicture();
  form.Exit1->trigger();
  EXPECT_FALSE(form.Label2->isVisible());
  EXPECT_FALSE(form.Label4->isVisible());
  form.Timer1Timer();  // the first bar enters the well
  for (int column = 1; column <= 10; ++column) {
    const int shifts = column - 5;
    for (int step = 0; step < std::abs(shifts); ++step) {
      QTest::keyClick(&form, shifts < 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    QTest::keyClick(&form, Qt::Key_Space);
    form.Timer1Timer();  // the next bar spawns; its spawn test clears rows
  }
  EXPECT_EQ(form.State().ScoreCounter, 36);
  EXPECT_EQ(form.Edit2->text(), "2000");
  EXPECT_EQ(form.Image2->height(), 20);
  EXPECT_TRUE(form.Image2->isVisible());
  EXPECT_TRUE(form.MediaPlayer2.IsOpen());
}

// Dropping figures into one column until the next cannot move ends the
// game; the score of the cheat brings up the high-score window first.
TEST_F(MainWindowCommands, GameOverShowsScoresAndReturnsToIdle) {
  QDialog scores;
  form.SetHighScoreWindow(&scores);
  form.Exit1->trigger();
  QTest::keyClick(&form, Qt::Key_AsciiTilde, Qt::ShiftModifier);
  bool scores_shown = false;
  CloseNextModal([&](QWidget& modal) { scores_shown = &modal == &scores; });
  for (int figure = 0; figure < 40 && form.State().GameActive; ++figure) {
    QTest::keyClick(&form, Qt::Key_Down);
    form.Timer1Timer();
  }
  ASSERT_FALSE(form.State().GameActive);
  EXPECT_TRUE(scores_shown);
  EXPECT_EQ(form.State().FinalScore, 45000);
  EXPECT_EQ(form.Edit2->text(), "0");
  for (QWidget* label : {form.Label5, form.Label6, form.Label2, form.Label3, form.Label4}) {
    EXPECT_TRUE(label->isVisible());
  }
  EXPECT_FALSE(form.Image2->isVisible());
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_FALSE(form.Timer2->isActive());
}

}  // namespace
}  // namespace stakko
