// The chooser as the player meets it beside the main window: its controls,
// the clicks on the thumbnails, OK, reopening, and pictures that cannot be
// loaded.
#include "chooser/chooser_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/game_windows.h"
#include "chooser/chooser_layout.h"
#include "controls/controls.h"
#include "controls/on_screen_picture.h"
#include "controls/speed_button.h"
#include "tests/chooser/chooser_test_support.h"

namespace stakko {
namespace {

using testing::CloseNextModal;
using testing::Entries;
using testing::Held;
using testing::Picture;
using testing::PlayFolder;
using testing::ShownWindow;
using testing::TemporaryFolderAt;
using testing::UnwritableFolder;

constexpr std::uint8_t kNothingChosen = 125;
// How long a test waits for the game to go on behind the chooser.
constexpr qint64 kPatienceMs = 10000;

class Chooser : public ::testing::Test {
 protected:
  void SetUp() override { QCoreApplication::setApplicationName("Velmora Stakko"); }

  // Clicks whatever stands at a point of the chooser, as the mouse would.
  void ClickAt(QPoint at) {
    QWidget* target = chooser.childAt(at);
    ASSERT_NE(target, nullptr) << "nothing at " << at.x() << "," << at.y();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&chooser, at));
  }
  void ClickThumbnailAt(int left) { ClickAt({left + 40, 47}); }
  void ClickOk() { ClickAt(chooser_layout::kRxSpeedButton1.center()); }

  PlayFolder folder;
  ShownWindow shown;
  TForm1& form = *shown.form;
  test::TempFolder scratch;
  TemporaryFolderAt tmp{scratch.Path("")};
  MainWindowPictures pictures{form};
  TForm8 chooser{&pictures};
};

TEST_F(Chooser, ControlsStandInTheirPlaces) {
  chooser.show();
  EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Ваш Выбор ..."));
  EXPECT_EQ(chooser.size(), QSize(464, 204));
  const Qt::WindowFlags flags = chooser.windowFlags();
  for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                              Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint}) {
    EXPECT_TRUE(flags.testFlag(hint)) << hint;
  }
  const struct {
    const char* name;
    QWidget* control;
    QRect bounds;
  } controls[] = {
      {"Bevel1", chooser.Bevel1, {0, 0, 458, 94}},
      {"Bevel2", chooser.Bevel2, {323, 102, 85, 85}},
      {"Image1", chooser.Image1, {7, 7, 81, 81}},
      {"Image5", chooser.Image5, {98, 7, 81, 81}},
      {"Image4", chooser.Image4, {189, 7, 81, 81}},
      {"Image3", chooser.Image3, {280, 7, 81, 81}},
      {"Image2", chooser.Image2, {371, 7, 81, 81}},
      {"RxSpeedButton1", chooser.RxSpeedButton1, {423, 150, 41, 41}},
      {"Image6", chooser.Image6, {325, 104, 81, 81}},
      {"Image7", chooser.Image7, {0, 104, 153, 100}},
  };
  for (const auto& [name, control, bounds] : controls) {
    EXPECT_EQ(control->geometry(), bounds) << name;
  }
  EXPECT_TRUE(chooser.RxSpeedButton1->Flat());
  EXPECT_FALSE(chooser.Image6->isVisible());
  EXPECT_EQ(Held(*chooser.Image7), LoadJpeg("TForm8.Image7").convertToFormat(QImage::Format_RGB32));
  const std::array<QLabel*, 5> thumbnails{chooser.Image1, chooser.Image2, chooser.Image3,
                                          chooser.Image4, chooser.Image5};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(Held(*thumbnails[n - 1]), Picture(n)) << "thumbnail " << n;
    EXPECT_TRUE(thumbnails[n - 1]->hasScaledContents());
  }
}

TEST_F(Chooser, MottoInBoldItalicSerif) {
  const struct {
    QLabel* label;
    QPoint at;
    const char* text;
  } motto[] = {{chooser.Label1, {119, 119}, "Когда выбираешь - "},
               {chooser.Label2, {136, 146}, "выбирай ЛУЧШЕЕ."}};
  for (const auto& [label, at, text] : motto) {
    EXPECT_EQ(label->pos(), at);
    EXPECT_EQ(label->text(), QString::fromUtf8(text));
    EXPECT_EQ(label->font().pixelSize(), 19);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->font().italic());
    EXPECT_EQ(QFontInfo(label->font()).family(), "Liberation Serif");
    EXPECT_FALSE(label->autoFillBackground());
  }
}

// A text written while the window is hidden (the language switch) is shown
// whole at the next showing.
TEST_F(Chooser, MottoFitsANewText) {
  chooser.show();
  const int short_width = chooser.Label2->width();
  EXPECT_EQ(chooser.Label2->size(), chooser.Label2->sizeHint());
  chooser.close();
  chooser.Label2->setText(QString::fromUtf8("выбирай ЛУЧШЕЕ, только ЛУЧШЕЕ."));
  chooser.show();
  EXPECT_GT(chooser.Label2->width(), short_width);
  EXPECT_EQ(chooser.Label2->size(), chooser.Label2->sizeHint());
}

// Each thumbnail, wherever it stands, brings its own large picture to the
// main window and itself to the preview.
TEST_F(Chooser, ClickOnAThumbnailShowsItsPicture) {
  const struct {
    int left;
    int number;
  } row[] = {{7, 1}, {98, 5}, {189, 4}, {280, 3}, {371, 2}};
  chooser.show();
  for (const auto& [left, number] : row) {
    ClickThumbnailAt(left);
    EXPECT_EQ(chooser.ChosenPicture(), number);
    EXPECT_EQ(Held(*form.Image2), Picture(number + 5)) << "thumbnail " << number;
    EXPECT_TRUE(chooser.Image6->isVisible());
    EXPECT_EQ(Held(*chooser.Image6), Picture(number)) << "thumbnail " << number;
  }
  EXPECT_FALSE(form.State().PictureChosen);
  EXPECT_TRUE(Entries(scratch.Path("")).isEmpty());
}

TEST_F(Chooser, OkConfirmsOnlyAfterAClick) {
  chooser.show();
  EXPECT_EQ(chooser.ChosenPicture(), kNothingChosen);
  ClickOk();
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_FALSE(form.State().PictureChosen);

  ClickThumbnailAt(280);
  ClickOk();
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_TRUE(form.State().PictureChosen);
}

// Every showing starts afresh: no preview, and OK waits for a new click.
// Closing by the title bar confirms nothing.
TEST_F(Chooser, ReopeningAsksForANewClick) {
  chooser.show();
  ClickThumbnailAt(7);
  chooser.close();
  EXPECT_FALSE(form.State().PictureChosen);
  EXPECT_EQ(Held(*form.Image2), Picture(6));

  chooser.show();
  EXPECT_EQ(chooser.ChosenPicture(), kNothingChosen);
  EXPECT_FALSE(chooser.Image6->isVisible());
  ClickOk();
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_FALSE(form.State().PictureChosen);
}

// The rose, the thumbnails and the preview are held only while the window
// is shown, and every showing shows the same pictures.
TEST_F(Chooser, PicturesAreHeldOnlyWhileShown) {
  const QImage rose = LoadJpeg("TForm8.Image7").convertToFormat(QImage::Format_RGB32);
  const std::array<QLabel*, 5> thumbnails{chooser.Image1, chooser.Image2, chooser.Image3,
                                          chooser.Image4, chooser.Image5};
  EXPECT_TRUE(Held(*chooser.Image7).isNull());
  for (const QLabel* thumbnail : thumbnails) {
    EXPECT_TRUE(Held(*thumbnail).isNull());
  }
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    chooser.show();
    EXPECT_EQ(Held(*chooser.Image7), rose);
    EXPECT_EQ(chooser.Image7->geometry(), QRect(0, 104, 153, 100));
    for (int n = 1; n <= 5; ++n) {
      EXPECT_EQ(Held(*thumbnails[n - 1]), Picture(n)) << "thumbnail " << n;
    }
    ClickThumbnailAt(7);
    EXPECT_EQ(Held(*chooser.Image6), Picture(1));
    chooser.close();
    EXPECT_TRUE(Held(*chooser.Image7).isNull());
    EXPECT_TRUE(Held(*chooser.Image6).isNull());
    for (const QLabel* thumbnail : thumbnails) {
      EXPECT_TRUE(Held(*thumbnail).isNull());
    }
  }
}

// Only OK after a click, or the title bar's close box, ends the showing.
TEST_F(Chooser, EscapeLeavesItOpen) {
  chooser.show();
  ClickThumbnailAt(7);
  QTest::keyClick(&chooser, Qt::Key_Escape);
  EXPECT_TRUE(chooser.isVisible());
  EXPECT_FALSE(form.State().PictureChosen);
}

TEST_F(Chooser, FirstShowingIsCentredLaterOnesStayWhereLeft) {
  chooser.show();
  const QPoint middle = form.screen()->geometry().center();
  const QPoint centre = chooser.frameGeometry().center();
  EXPECT_LE(std::abs(centre.x() - middle.x()), 1);
  EXPECT_LE(std::abs(centre.y() - middle.y()), 1);
  chooser.move(10, 20);
  chooser.close();
  chooser.show();
  EXPECT_EQ(chooser.pos(), QPoint(10, 20));
}

// Once the game has counted a row, a click changes only the preview: the
// main window keeps the picture it is uncovering.
TEST_F(Chooser, ScoredGameKeepsItsPicture) {
  chooser.show();
  ClickThumbnailAt(7);
  chooser.close();
  form.Exit1->trigger();
  QTest::keyClick(&form, Qt::Key_AsciiTilde, Qt::ShiftModifier);
  ASSERT_GT(form.State().ScoreCounter, 0);

  chooser.show();
  ClickThumbnailAt(371);
  EXPECT_EQ(Held(*form.Image2), Picture(6));
  EXPECT_EQ(Held(*chooser.Image6), Picture(2));
  ClickOk();
  EXPECT_TRUE(form.State().PictureChosen);
}

// Opened from the main window's button, the chooser is modal, and the game
// goes on falling behind it.
TEST_F(Chooser, GameFallsOnBehindTheOpenChooser) {
  form.SetChooserWindow(&chooser, &chooser);
  form.Exit1->trigger();
  form.Timer1Timer();
  const int row_before = form.State().CurRow;
  bool modal = false;
  bool fell = false;
  // Watches the game from inside the chooser's own loop, then picks and
  // confirms a picture there.
  QTimer watch;
  QElapsedTimer waited;
  waited.start();
  QObject::connect(&watch, &QTimer::timeout, [&] {
    fell = form.State().CurRow >= row_before + 2;
    if (!fell && waited.elapsed() < kPatienceMs) return;
    watch.stop();
    modal = QApplication::activeModalWidget() == &chooser;
    ClickThumbnailAt(189);
    ClickOk();
  });
  watch.start(50);
  form.SpeedButton6->Click();
  EXPECT_TRUE(modal);
  EXPECT_TRUE(fell);
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_TRUE(form.State().PictureChosen);
  EXPECT_EQ(Held(*form.Image2), Picture(9));
}

// Where no file can be made, the error names it; the thumbnails stay empty
// and the window is made all the same.
TEST_F(Chooser, ThumbnailsThatCannotBeLoadedStayEmpty) {
  const std::string unwritable = UnwritableFolder(scratch);
  TemporaryFolderAt nowhere(unwritable);
  QStringList errors;
  CloseNextModal([&](QWidget& box) { errors << static_cast<QMessageBox&>(box).text(); });
  TForm8 unlucky(&pictures);
  EXPECT_EQ(errors, QStringList{QString::fromStdString("Cannot create file " + unwritable +
                                                       "/stakko-XXXXXX-1l.jpg.")});
  // They stay empty when the window shows.
  unlucky.show();
  for (const QLabel* box :
       {unlucky.Image1, unlucky.Image2, unlucky.Image3, unlucky.Image4, unlucky.Image5}) {
    EXPECT_TRUE(box->pixmap().isNull());
  }
  EXPECT_EQ(unlucky.ChosenPicture(), kNothingChosen);
}

// A click whose pictures cannot be loaded is reported and updates neither
// picture, but it counts: OK confirms it.
TEST_F(Chooser, ClickWhosePictureCannotBeLoadedStillCounts) {
  chooser.show();
  ClickThumbnailAt(7);
  const std::string unwritable = UnwritableFolder(scratch);
  TemporaryFolderAt nowhere(unwritable);
  QString error;
  CloseNextModal([&](QWidget& box) { error = static_cast<QMessageBox&>(box).text(); });
  ClickThumbnailAt(280);
  EXPECT_EQ(error.toStdString(), "Cannot create file " + unwritable + "/stakko-XXXXXX-8b.jpg.");
  EXPECT_EQ(chooser.ChosenPicture(), 8);
  EXPECT_EQ(Held(*form.Image2), Picture(6));
  EXPECT_EQ(Held(*chooser.Image6), Picture(1));
  ClickOk();
  EXPECT_TRUE(form.State().PictureChosen);
}

}  // namespace
}  // namespace stakko
