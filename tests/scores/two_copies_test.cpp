// Two copies of the game in one play folder, each with its high-score
// window open at the same time: neither result is lost.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "scores/high_score_window.h"
#include "tests/scores/recorded_errors.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

using test::RecordedErrors;
using test::TempFolder;

// Return in the edit takes the name as the player's entry, and the click then closes the window,
// which is when its result is saved.
void EnterAndClose(TForm9& window, const QString& name) {
  auto* edit = window.findChild<QLineEdit*>("Edit1");
  edit->setText(name);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::mouseClick(window.findChild<QToolButton*>("RxSpeedButton1"), Qt::LeftButton);
}

TEST(TwoCopies, BothResultsReachTheFileAndTheWindowShowsWhatWasWritten) {
  TempFolder folder;
  const QString old_folder = QDir::currentPath();
  // The windows are given no path and find their score file through the current folder, so this
  // has to come before they are made.
  QDir::setCurrent(QString::fromStdString(folder.path().string()));
  RecordedErrors().clear();
  {
    // Both windows are shown before either closes, so the second one opens on a file without AAA.
    // It can rank BBB second only by reading the file again as it saves.
    TForm9 first([] { return 5000; });
    TForm9 second([] { return 4000; });
    first.show();
    second.show();
    EnterAndClose(first, "AAA");
    EnterAndClose(second, "BBB");

    EXPECT_TRUE(RecordedErrors().empty());
    ScoreTable file{};
    LoadScores(file, folder.ScoreFile());
    EXPECT_EQ(file[0].Name(), "AAA");
    EXPECT_EQ(file[1].Name(), "BBB");
    // The second window's own rows must name AAA too, which it can only have learned from the file
    // during its save.
    EXPECT_EQ(second.findChild<QLabel*>("Label1")->text(), "1 :  AAA.....5000");
    EXPECT_EQ(second.findChild<QLabel*>("Label2")->text(), "2 :  BBB.....4000");
  }
  QDir::setCurrent(old_folder);
}

}  // namespace
}  // namespace stakko
