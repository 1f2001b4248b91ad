// The About window: its layout, its tiled background and framed title, the
// title animation's order and the home-page link.
#include "about/about_window.h"

#include <QAccessible>
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "controls/controls.h"
#include "platform/settings.h"
#include "resource_access/resources.h"
#include "tests/screen/url_recorder.h"

namespace stakko {
namespace {

constexpr QRect kTitleRect{20, 13, 200, 40};

TEST(AboutWindow, IsSizedFromItsPictureWithTheBevelFramingItExactly) {
  TForm3 about;
  EXPECT_EQ(about.size(), QSize(240, 120));
  EXPECT_EQ(about.minimumSize(), about.maximumSize());  // not resizable
  EXPECT_EQ(about.RxGIFAnimator1->geometry(), kTitleRect);
  EXPECT_EQ(about.Bevel1->geometry(), kTitleRect);
  EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_EQ(about.font().family(), "Arial");
  EXPECT_EQ(about.font().pixelSize(), 11);
}

TEST(AboutWindow, LabelsAreCentredAtTheirTops) {
  TForm3 about;
  EXPECT_EQ(about.Label4->text(), QString::fromUtf8("Скачай новую версию прямо сейчас"));
  EXPECT_EQ(about.Label3->text(), HomePageAddress());
  for (const QLabel* label : {about.Label4, static_cast<QLabel*>(about.Label3)}) {
    const int margin = 240 - label->width();
    EXPECT_LE(std::abs(label->x() * 2 - margin), 1) << label->text().toStdString();
  }
  EXPECT_EQ(about.Label4->y(), 56);
  EXPECT_EQ(about.Label3->y(), 72);
  EXPECT_EQ(about.Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// Half a pixel goes to the even side: a 53-pixel margin leaves 26 on the
// left, a 51-pixel one 26 as well.
TEST(AboutWindow, CentringRoundsHalvesToEven) {
  TForm3 about;
  const std::pair<int, int> width_to_left[] = {
      {176, 32}, {187, 26}, {188, 26}, {189, 26}, {191, 24}};
  for (const auto& [width, left] : width_to_left) {
    about.Label4->resize(width, about.Label4->height());
    about.CentreLabel4();
    EXPECT_EQ(about.Label4->x(), left) << width;
  }
}

TEST(AboutWindow, DownloadLineFitsANewTextAndCentresAgain) {
  TForm3 about;
  const int russian_width = about.Label4->width();
  about.SetLabel4Caption("Check for Update right now");
  about.CentreLabel4();
  EXPECT_LT(about.Label4->width(), russian_width);
  EXPECT_LE(std::abs(about.Label4->x() * 2 - (240 - about.Label4->width())), 1);
  EXPECT_EQ(about.Label4->y(), 56);
}

TEST(AboutWindow, IsShownCentredOnTheDesktop) {
  TForm3 about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
  // The window's place is its frame's top-left corner.
  EXPECT_LE((QRect(about.pos(), about.size()).center() - centre).manhattanLength(), 1);
  about.hide();
  about.move(0, 0);
  about.show();
  EXPECT_LE((about.frameGeometry().center() - centre).manhattanLength(), 1);
}

// A 2-pixel band of the button face runs round the window's area; the tile
// covers the rest from the band's inner corner, the title picture lies in
// its place there, and the bevel's etched line is drawn over its edge.
TEST(AboutWindow, PaintsInnerBorderTileTitleAndFrame) {
  TForm3 about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  about.Animation()->setPaused(true);
  const QImage shot = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shot.size(), QSize(240, 120));
  const QRgb button_face = qRgb(212, 208, 200);
  for (const QPoint at :
       {QPoint(0, 0), QPoint(1, 1), QPoint(120, 0), QPoint(120, 1), QPoint(0, 60), QPoint(1, 60),
        QPoint(238, 60), QPoint(239, 60), QPoint(120, 118), QPoint(239, 119)}) {
    EXPECT_EQ(shot.pixel(at), button_face) << at.x() << "," << at.y();
  }
  const QPoint client(2, 2);
  const QImage tile = LoadBitmap("BITMAP_4").convertToFormat(QImage::Format_RGB32);
  for (const QPoint at : {QPoint(0, 0), QPoint(5, 2), QPoint(235, 115), QPoint(3, 100)}) {
    EXPECT_EQ(shot.pixel(client + at), tile.pixel(at.x() % tile.width(), at.y() % tile.height()))
        << at.x() << "," << at.y();
  }
  const QImage frame = about.Animation()->currentImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.pixel(client + QPoint(120, 33)), frame.pixel(100, 20));
  const QRgb shadow = qRgb(128, 128, 128);
  const QRgb highlight = qRgb(255, 255, 255);
  EXPECT_EQ(shot.pixel(client + QPoint(20, 13)), shadow);      // top-left corner
  EXPECT_EQ(shot.pixel(client + QPoint(218, 51)), shadow);     // the dark line's bottom-right
  EXPECT_EQ(shot.pixel(client + QPoint(219, 52)), highlight);  // the light line's bottom-right
  EXPECT_EQ(shot.pixel(client + QPoint(21, 52)), highlight);
  EXPECT_EQ(shot.pixel(client + QPoint(219, 14)), highlight);
}

TEST(AboutWindow, AnimationLoopsForeverWithASecondPerFrame) {
  TForm3 about;
  about.show();
  QMovie& movie = *about.Animation();
  EXPECT_EQ(movie.frameCount(), 3);
  EXPECT_EQ(movie.loopCount(), -1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return movie.state() == QMovie::Running; }, 3000));
  // The movie takes the time it spent reading a frame off that frame's
  // delay, so the delays are read from the picture itself.
  QBuffer bytes;
  bytes.setData(LoadRawData("TForm3.RxGIFAnimator1"));
  QImageReader reader(&bytes, "gif");
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_FALSE(reader.read().isNull()) << frame;
    EXPECT_EQ(reader.nextImageDelay(), 1000) << frame;
  }
}

// Hidden, the window holds no animation: nothing steps and no frame is
// kept. Shown, it stands where it would have been had it run all along, and
// runs on from there.
TEST(AboutWindow, HiddenWindowHoldsNoAnimationAndCatchesUpWhenShown) {
  TForm3 about;
  EXPECT_EQ(about.Animation(), nullptr);
  EXPECT_EQ(about.RxGIFAnimator1->movie(), nullptr);
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    about.show();
    QMovie* movie = about.Animation();
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(about.RxGIFAnimator1->movie(), movie);
    EXPECT_EQ(movie->frameCount(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return movie->state() == QMovie::Running; }, 3000));
    about.hide();
    EXPECT_EQ(about.Animation(), nullptr);
    EXPECT_EQ(about.RxGIFAnimator1->movie(), nullptr);
  }

  const std::vector<int> delays{1000, 1000, 1000};
  const std::pair<qint64, std::pair<int, int>> cases[] = {
      {0, {2, 1000}},   {999, {2, 1}},     {1000, {0, 1000}},
      {2500, {1, 500}}, {3000, {2, 1000}}, {10 * 3000 + 1001, {0, 999}},
  };
  for (const auto& [elapsed, expected] : cases) {
    EXPECT_EQ(TForm3::FrameAt(delays, 2, elapsed), expected) << elapsed;
  }
  EXPECT_EQ(TForm3::FrameAt({100, 300}, 0, 350), (std::pair<int, int>{1, 50}));
}

// It opens on the third frame and steps to the first, then on round.
TEST(AboutWindow, AnimationStartsOnTheThirdFrameThenGoesRound) {
  TForm3 about;
  about.show();
  QMovie& movie = *about.Animation();
  EXPECT_EQ(movie.currentFrameNumber(), 2);
  movie.setSpeed(2000);  // 50 ms a frame
  QList<int> frames;
  QObject::connect(&movie, &QMovie::frameChanged, [&frames](int frame) { frames.append(frame); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return frames.size() >= 7; }, 5000));
  EXPECT_EQ(frames.mid(0, 7), (QList<int>{0, 1, 2, 0, 1, 2, 0}));
}

// Only its close button closes it.
TEST(AboutWindow, EscapeLeavesItOpen) {
  TForm3 about;
  about.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_TRUE(about.isVisible());
}

TEST(AboutWindow, AddressLinkHintsAndOpensTheHomePage) {
  testing::UrlRecorder desktop;
  TForm3 about;
  EXPECT_EQ(about.Label3->toolTip(), "Click me right now!");
  QTest::mouseClick(about.Label4, Qt::LeftButton);
  QTest::mouseClick(about.Label3, Qt::RightButton);
  EXPECT_TRUE(desktop.opened.isEmpty());
  QTest::mouseClick(about.Label3, Qt::LeftButton);
  EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(HomePageAddress())});

  // A screen reader hears a link named by the address and can follow it.
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(about.Label3);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::Link);
  EXPECT_EQ(reader->text(QAccessible::Name), HomePageAddress());
  QAccessibleActionInterface* actions = reader->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(desktop.opened.size(), 2);
  EXPECT_EQ(about.Label3->focusPolicy(), Qt::NoFocus) << "Tab stays where it was";
}

}  // namespace
}  // namespace stakko
