#include "scores/high_score_window.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <utility>

#include "controls/placement.h"
#include "resource_access/resources.h"
#include "scores/ranking.h"
#include "tests/scores/recorded_errors.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

using test::AsOrdinaryUser;
using test::ReadBytes;
using test::RecordedErrors;
using test::TempFolder;
using test::WriteBytes;

class HighScoreWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window keeps "score.hi" in the current folder, as the game does.
    old_folder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder_.path().string()));
    RecordedErrors().clear();
  }
  void TearDown() override { QDir::setCurrent(old_folder_); }

  QLabel* Label(const char* name) { return window_.findChild<QLabel*>(name); }
  QLabel* PlaceLabel(int place) {
    return window_.findChild<QLabel*>(QStringLiteral("Label%1").arg(place));
  }
  QLineEdit* Edit1() { return window_.findChild<QLineEdit*>("Edit1"); }
  QToolButton* CloseButton() { return window_.findChild<QToolButton*>("RxSpeedButton1"); }

  void EnterName(const QString& name) {
    Edit1()->setText(name);
    QTest::keyClick(Edit1(), Qt::Key_Return);
  }
  void ClickClose() { QTest::mouseClick(CloseButton(), Qt::LeftButton); }
  ScoreTable FileTable() {
    ScoreTable table{};
    LoadScores(table, folder_.ScoreFile());
    return table;
  }

  TempFolder folder_;
  QString old_folder_;
  std::int32_t final_score_ = 700;
  TForm9 window_{[this] { return final_score_; }};
};

TEST_F(HighScoreWindowTest, FormCreatePutsTheEntryRowAtTheFoot) {
  EXPECT_EQ(window_.size(), QSize(296, 500));
  EXPECT_TRUE(window_.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window_.windowTitle(), QString::fromUtf8("Таблица рекордов"));
  EXPECT_EQ(Label("Label7")->geometry().topLeft(), QPoint(13, 448));
  EXPECT_EQ(Label("Label6")->geometry().topLeft(), QPoint(13, 472));
  EXPECT_EQ(Label("Label8")->geometry().topLeft(), QPoint(74, 469));
  EXPECT_EQ(Edit1()->geometry(), QRect(72, 448, 98, 14));
  EXPECT_EQ(CloseButton()->geometry(), QRect(216, 465, 60, 25));
  EXPECT_EQ(Label("Label6")->text(), QString::fromUtf8("Ваши очки:"));
  EXPECT_EQ(Label("Label7")->text(), QString::fromUtf8("Ваше имя:"));
}

TEST_F(HighScoreWindowTest, FirstShowingCreatesTheFileAndShowsTheBestFiveCentred) {
  window_.show();

  EXPECT_TRUE(RecordedErrors().empty());
  EXPECT_EQ(ReadBytes(folder_.ScoreFile()).size(), 260u);
  EXPECT_EQ(Label("Label8")->text(), "700");
  for (int place = 1; place <= 5; ++place) {
    QLabel* label = PlaceLabel(place);
    EXPECT_EQ(label->text(),
              QStringLiteral("%1 :  Kuzya Shurupkin.....%2").arg(place).arg(1100 - 100 * place));
    EXPECT_EQ(label->x(), HalfToEven(296 - label->width())) << place;
  }
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(window_.geometry().center().x(), desktop.center().x());
}

TEST_F(HighScoreWindowTest, EnterRanksThePlayerOnceAndCloseSavesTheBestTen) {
  final_score_ = 601;
  window_.show();
  EnterName(QString::fromUtf8("Василий Иванович Чапаев"));  // 23 characters

  EXPECT_EQ(PlaceLabel(5)->text(), QString::fromUtf8("5 :  Василий Иванович Чап.....601"));
  for (const char* name : {"Label6", "Label7", "Label8"}) EXPECT_FALSE(Label(name)->isEnabled());
  EXPECT_FALSE(Edit1()->isEnabled());

  ClickClose();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(window_.result(), QDialog::Accepted);
  const ScoreTable saved = FileTable();
  EXPECT_EQ(saved[4].Name(), "Василий Иванович Чап");
  EXPECT_EQ(saved[4].Score(), 601);
  EXPECT_EQ(saved[5].Score(), 600);
  EXPECT_EQ(saved[9].Score(), 200);
  EXPECT_TRUE(RecordedErrors().empty());
}

TEST_F(HighScoreWindowTest, EitherEnterKeyWithAnyModifiersEntersTheResult) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool enters;
  };
  for (const Case& c :
       {Case{Qt::Key_Return, Qt::NoModifier, true}, Case{Qt::Key_Enter, Qt::KeypadModifier, true},
        Case{Qt::Key_Return, Qt::ShiftModifier | Qt::ControlModifier, true},
        Case{Qt::Key_Tab, Qt::NoModifier, false}}) {
    window_.show();
    Edit1()->setText("Kim");
    QTest::keyClick(Edit1(), c.key, c.modifiers);
    EXPECT_EQ(!Edit1()->isEnabled(), c.enters) << c.key;
    EXPECT_EQ(PlaceLabel(5)->text().contains("Kim"), c.enters) << c.key;
    window_.reject();
  }
}

// Escape, in the name field or on the window, neither closes nor saves: a
// player who presses it after typing a name keeps the result.
TEST_F(HighScoreWindowTest, OnlyTheCloseButtonSaves) {
  window_.show();
  EnterName("Esc");
  QTest::keyClick(Edit1(), Qt::Key_Escape);
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(FileTable()[0].Score(), 100) << "the new file keeps its rising order";

  ClickClose();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(FileTable()[0].Score(), 1000);
  EXPECT_EQ(FileTable()[4].Name(), "Esc");  // below the stored 700
}

TEST_F(HighScoreWindowTest, SecondShowingKeepsTheNameAndThePlaceOfTheWindow) {
  final_score_ = 5000;
  window_.show();
  EnterName("Ann");
  ClickClose();
  window_.move(window_.pos() + QPoint(7, 9));
  const QPoint left_at = window_.pos();

  final_score_ = 300;
  window_.show();
  EXPECT_EQ(window_.pos(), left_at);
  EXPECT_EQ(Edit1()->text(), "Ann");
  EXPECT_TRUE(Edit1()->isEnabled());
  EXPECT_EQ(Label("Label8")->text(), "300");
  EXPECT_EQ(PlaceLabel(1)->text(), "1 :  Ann.....5000");
  EXPECT_EQ(PlaceLabel(2)->text(), "2 :  Kuzya Shurupkin.....1000");
}

// The background is decoded for each showing and let go when the window
// closes: hidden, the window holds only its size, and every showing shows
// the same picture.
TEST_F(HighScoreWindowTest, BackgroundIsHeldOnlyWhileTheWindowIsShown) {
  QLabel* background = Label("Image1");
  const QImage picture = LoadJpeg("TForm9.Image1");
  EXPECT_TRUE(background->pixmap().isNull());
  EXPECT_EQ(background->geometry(), QRect(0, 0, 296, 500));
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    window_.show();
    EXPECT_EQ(background->pixmap().toImage().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(background->grab().toImage().convertToFormat(QImage::Format_RGB32), picture);
    ClickClose();
    EXPECT_FALSE(window_.isVisible());
    EXPECT_TRUE(background->pixmap().isNull());
    EXPECT_EQ(window_.size(), QSize(296, 500));
  }
}

TEST_F(HighScoreWindowTest, AFailedLoadShowsTheErrorAndTheWindowOpensAnyway) {
  WriteBytes(folder_.ScoreFile(), test::Bytes(259, 0));
  window_.show();

  EXPECT_EQ(RecordedErrors(), std::vector<std::string>{"Read beyond end of file"});
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(Label("Label8")->text(), "700");
  EXPECT_TRUE(Edit1()->isEnabled());
  EXPECT_EQ(PlaceLabel(1)->text(), "");
}

TEST_F(HighScoreWindowTest, ShownModallyItRunsUntilCloseEvenAfterAFailedLoad) {
  WriteBytes(folder_.ScoreFile(), test::Bytes(10, 0));
  QTimer::singleShot(0, &window_, [this] {
    EnterName("Modal");
    ClickClose();
  });

  EXPECT_EQ(window_.exec(), QDialog::Accepted);
  EXPECT_EQ(RecordedErrors(), std::vector<std::string>{"Read beyond end of file"});
  // The failed load left the table empty; the player's entry was ranked into it.
  EXPECT_EQ(FileTable()[0].Name(), "Modal");
}

// Keys pressed as the game ended belong to the game: those still queued
// when the window opens, and the repeats of a key held down since then, never
// reach the name field. Keys pressed in the window do.
TEST_F(HighScoreWindowTest, KeysFromBeforeTheShowingDoNotReachTheName) {
  Edit1()->clear();
  for (const auto& [key, text] : {std::pair{Qt::Key_Space, " "}, std::pair{Qt::Key_X, "x"}}) {
    QCoreApplication::postEvent(Edit1(), new QKeyEvent(QEvent::KeyPress, key, {}, text));
    QCoreApplication::postEvent(Edit1(), new QKeyEvent(QEvent::KeyRelease, key, {}, text));
  }
  QTimer::singleShot(0, &window_, [this] {
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, {}, " ", true);
    QCoreApplication::sendEvent(Edit1(), &repeat);
    // A repeat as the window system sends it: a release and a press at the
    // same moment, not marked as a repeat.
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
      QKeyEvent half(type, Qt::Key_Space, {}, " ");
      half.setTimestamp(5000);
      QCoreApplication::sendEvent(Edit1(), &half);
    }
    QTest::keyClicks(Edit1(), "Tester");
    QTest::keyClick(Edit1(), Qt::Key_Return);
    ClickClose();
  });
  EXPECT_EQ(window_.exec(), QDialog::Accepted);
  EXPECT_EQ(FileTable()[4].Name(), "Tester");  // below the stored 700
}

// The window with a clock of the test's own: how long it has been ready for
// the name is what the test says, however slow the machine.
class SteppedClockWindow : public TForm9 {
 public:
  using TForm9::TForm9;
  qint64 ms_since_shown = 0;

 protected:
  qint64 MsSinceShown() const override { return ms_since_shown; }
};

// A player dropping figures taps Space on past the game's end: the taps of
// the window's first half second are the game's; a Space after it is the
// name's.
TEST_F(HighScoreWindowTest, SpaceTapsInTheFirstHalfSecondDoNotReachTheName) {
  SteppedClockWindow window([this] { return final_score_; });
  auto* edit = window.findChild<QLineEdit*>("Edit1");
  window.show();
  for (const qint64 ms : {0, 120, 499}) {
    window.ms_since_shown = ms;
    QTest::keyClick(edit, Qt::Key_Space);
  }
  EXPECT_EQ(edit->text(), "");
  window.ms_since_shown = 500;
  QTest::keyClicks(edit, "Te ster");
  EXPECT_EQ(edit->text(), "Te ster");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::mouseClick(window.findChild<QToolButton*>("RxSpeedButton1"), Qt::LeftButton);
  EXPECT_EQ(FileTable()[4].Name(), "Te ster");
}

TEST_F(HighScoreWindowTest, AFailedSaveShowsTheErrorAndKeepsTheWindowOpen) {
  window_.show();
  const test::Bytes before = ReadBytes(folder_.ScoreFile());
  ::chmod(folder_.path().c_str(), 0555);
  {
    AsOrdinaryUser user;
    ClickClose();
  }
  EXPECT_EQ(RecordedErrors(), std::vector<std::string>{"File access denied"});
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(ReadBytes(folder_.ScoreFile()), before);

  ::chmod(folder_.path().c_str(), 0777);
  ClickClose();
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(FileTable()[0].Score(), 1000);
}

// The window has no frame and ignores Escape, so after a failed save the
// window system's close is the way out: it closes without saving.
TEST_F(HighScoreWindowTest, TheWindowSystemsCloseLeavesWithoutSavingAfterAFailedSave) {
  window_.show();
  EnterName("Kept");
  const test::Bytes before = ReadBytes(folder_.ScoreFile());
  ::chmod(folder_.path().c_str(), 0555);
  {
    AsOrdinaryUser user;
    ClickClose();
    ASSERT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.close());
  }
  ::chmod(folder_.path().c_str(), 0777);
  EXPECT_FALSE(window_.isVisible());
  EXPECT_EQ(ReadBytes(folder_.ScoreFile()), before);
}

TEST_F(HighScoreWindowTest, NamesFromTheFileAreShownAsPlainText) {
  ScoreTable table{};
  WriteDefaultScores(table, folder_.ScoreFile());
  table[0].SetName("<b>Bold</b>");
  table[0].SetScore(9999);
  SaveScores(table, folder_.ScoreFile());

  window_.show();
  EXPECT_EQ(PlaceLabel(1)->text(), "1 :  <b>Bold</b>.....9999");
  EXPECT_EQ(PlaceLabel(1)->textFormat(), Qt::PlainText);
}

TEST_F(HighScoreWindowTest, TheUpperFourHundredAndFiftyRowsDragTheWindow) {
  window_.show();
  struct Case {
    QWidget* target;
    int window_y;
    bool drags;
  };
  const QWidget* label1 = PlaceLabel(1);
  for (const Case& c : {Case{&window_, 449, true}, Case{&window_, 450, false},
                        Case{PlaceLabel(1), label1->y() + 2, true}, Case{Edit1(), 449, false}}) {
    const QPoint start = window_.pos();
    const QPoint at = c.target->mapFrom(&window_, QPoint(90, c.window_y));
    QTest::mousePress(c.target, Qt::LeftButton, {}, at);
    QTest::mouseMove(c.target, at + QPoint(30, -20));
    QTest::mouseRelease(c.target, Qt::LeftButton, {}, at + QPoint(30, -20));
    EXPECT_EQ(window_.pos() != start, c.drags)
        << c.target->objectName().toStdString() << " " << c.window_y;
    window_.move(start);
  }
}

// A player without a mouse: the name, Enter, and then Space or Enter on
// Close, where Enter has put the focus, saves and closes.
TEST_F(HighScoreWindowTest, TheKeyboardAloneEntersAndSavesTheResult) {
  for (const Qt::Key close_key : {Qt::Key_Return, Qt::Key_Space}) {
    window_.show();
    ASSERT_EQ(window_.focusWidget(), Edit1()) << "every showing starts in the name field";
    Edit1()->clear();
    QTest::keyClicks(Edit1(), "Keys");
    QTest::keyClick(Edit1(), Qt::Key_Return);
    EXPECT_EQ(window_.focusWidget(), CloseButton());
    // The held Enter's repeats arrive on Close, marked as repeats or as a
    // release and a press at one moment: they do not close it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, {}, "\r", true);
    QCoreApplication::sendEvent(CloseButton(), &repeat);
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
      QKeyEvent half(type, Qt::Key_Return, {}, "\r");
      half.setTimestamp(7000);
      QCoreApplication::sendEvent(CloseButton(), &half);
    }
    EXPECT_TRUE(window_.isVisible());
    QTest::keyClick(CloseButton(), close_key);
    EXPECT_FALSE(window_.isVisible()) << close_key;
    EXPECT_EQ(FileTable()[4].Name(), "Keys") << close_key;
  }
}

// The window system's close still leaves without saving, whatever the
// keyboard did before it.
TEST_F(HighScoreWindowTest, TheWindowSystemsCloseSavesNothingAfterTheKeyboardEntry) {
  window_.show();
  const test::Bytes before = ReadBytes(folder_.ScoreFile());
  EnterName("Gone");
  QTest::keyClick(&window_, Qt::Key_Escape);
  EXPECT_TRUE(window_.isVisible());
  EXPECT_TRUE(window_.close());
  EXPECT_EQ(ReadBytes(folder_.ScoreFile()), before);
}

// A screen reader hears the name field by its caption, the score with its
// caption, and the Close button by name.
TEST_F(HighScoreWindowTest, ControlsAreNamedForAScreenReader) {
  window_.show();
  auto name_of = [](QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
  };
  EXPECT_EQ(name_of(Edit1()), QString::fromUtf8("Ваше имя:"));
  EXPECT_EQ(name_of(Label("Label8")), QString::fromUtf8("Ваши очки: 700"));
  EXPECT_EQ(name_of(CloseButton()), QString::fromUtf8("Закрыть"));
  QAccessibleInterface* close = QAccessible::queryAccessibleInterface(CloseButton());
  EXPECT_EQ(close->role(), QAccessible::Button);
  EXPECT_TRUE(close->state().focusable);
}

// Enter takes the focus to Close without a focus frame: the player who
// typed a name and goes on with the mouse sees the window as before.
TEST_F(HighScoreWindowTest, CloseLooksTheSameWithTheFocusOnIt) {
  window_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  const QImage before = CloseButton()->grab().toImage();
  EnterName("Mouse");
  ASSERT_TRUE(CloseButton()->hasFocus());
  EXPECT_EQ(CloseButton()->grab().toImage(), before);
}

}  // namespace
}  // namespace stakko
