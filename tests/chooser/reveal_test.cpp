// A confirmed picture is uncovered from its top, row of pixels by row of
// pixels, as the game clears rows.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_windows.h"
#include "chooser/chooser_layout.h"
#include "chooser/chooser_window.h"
#include "controls/controls.h"
#include "controls/speed_button.h"
#include "tests/chooser/chooser_test_support.h"

namespace stakko {
namespace {

using testing::Picture;
using testing::PlayFolder;
using testing::ShownWindow;
using testing::TemporaryFolderAt;

// Ten upright straight figures side by side (kind 3, rotation 2, its cells
// in mask column 2, so at column offset 3 it stands in column 5) fill the
// four bottom rows; the spawn test of the eleventh clears them.
void StandTenBarsSideBySide(ShownWindow& shown) {
  TForm1& form = *shown.form;
  shown.random->queue = {2};
  for (int bar = 0; bar <= 10; ++bar) {
    shown.random->queue.insert(shown.random->queue.end(), {2, 1});
  }
  form.Exit1->trigger();
  form.Timer1Timer();
  for (int column = 1; column <= 10; ++column) {
    const int shifts = column - 5;
    for (int step = 0; step < std::abs(shifts); ++step) {
      QTest::keyClick(&form, shifts < 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    QTest::keyClick(&form, Qt::Key_Space);
    form.Timer1Timer();
  }
}

class Reveal : public ::testing::Test {
 protected:
  void SetUp() override { QCoreApplication::setApplicationName("Velmora Stakko"); }

  void ChooseAndConfirm(int thumbnail_left) {
    chooser.show();
    QWidget* thumbnail = chooser.childAt(thumbnail_left + 40, 47);
    ASSERT_NE(thumbnail, nullptr);
    QTest::mouseClick(thumbnail, Qt::LeftButton);
    chooser.RxSpeedButton1->Click();
  }

  PlayFolder folder;
  ShownWindow shown;
  TForm1& form = *shown.form;
  test::TempFolder scratch;
  TemporaryFolderAt tmp{scratch.Path("")};
  MainWindowPictures pictures{form};
  TForm8 chooser{&pictures};
};

TEST_F(Reveal, ClearedRowsUncoverThePictureFromItsTop) {
  ChooseAndConfirm(280);  // Image3: the large picture 8
  StandTenBarsSideBySide(shown);
  ASSERT_EQ(form.State().ScoreCounter, 36);
  ASSERT_EQ(form.Image2->height(), 20);
  // What the panel shows: the top 20 pixel rows, unscaled, from the left.
  const QImage shown_rows = form.Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown_rows, Picture(8).copy(0, 0, 250, 20));
}

// Without OK the clicked picture stays covered, however many rows go.
TEST_F(Reveal, NothingIsUncoveredWithoutOk) {
  chooser.show();
  QTest::mouseClick(chooser.Image1, Qt::LeftButton);
  chooser.close();
  StandTenBarsSideBySide(shown);
  ASSERT_EQ(form.State().ScoreCounter, 36);
  EXPECT_EQ(form.Image2->height(), 0);
}

}  // namespace
}  // namespace stakko
