// The splash and the two windows made at start-up besides the main one.
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "about/about_window.h"
#include "chooser/chooser_window.h"
#include "splash/splash_window.h"

namespace stakko {
namespace {

TEST(Splash, BorderlessOnTopAndAsLargeAsItsPicture) {
  TForm2 splash;
  EXPECT_EQ(splash.size(), QSize(229, 345));
  EXPECT_EQ(splash.Image1->geometry(), QRect(0, 0, 229, 345));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Showing() is already true here although show() was never called, so it does not mean that the
  // window is visible.
  EXPECT_TRUE(splash.Showing());
  // QTimer counts in milliseconds, so this is three seconds; only the setting is read, without
  // waiting for the timer to fire.
  EXPECT_EQ(splash.Timer1->interval(), 3000);
}

// Only a left-button click ends it; the other buttons leave it showing.
TEST(Splash, FirstClickOnThePictureEndsIt) {
  TForm2 splash;
  splash.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
  for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(splash.Image1, button);
    // The same button is also sent to the window itself, since the click above goes straight to
    // the picture.
    QTest::mousePress(&splash, button);
    QTest::mouseRelease(&splash, button);
    EXPECT_TRUE(splash.Showing()) << button;
  }
  // The same splash is used after four ignored presses, so the change in Showing() comes from the
  // left button.
  QTest::mouseClick(splash.Image1, Qt::LeftButton);
  EXPECT_FALSE(splash.Showing());
}

TEST(Splash, KeysDoNotEndIt) {
  TForm2 splash;
  splash.show();
  QTest::keyClick(&splash, Qt::Key_Space);
  EXPECT_TRUE(splash.Showing());
}

TEST(StartupWindows, AboutAndChooserCarryTheirTitles) {
  TForm3 about;
  TForm8 chooser;
  EXPECT_EQ(about.windowTitle(), QString::fromUtf8("О программе"));
  // The match is exact, including the space before the three dots.
  EXPECT_EQ(chooser.windowTitle(), QString::fromUtf8("Ваш Выбор ..."));
}

}  // namespace
}  // namespace stakko
