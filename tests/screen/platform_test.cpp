// The desktop stand-ins that can be checked without a desktop.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/caption_animation.h"
#include "platform/error_box.h"
#include "platform/settings.h"
#include "platform/taskbar.h"

namespace stakko {
namespace {

TEST(ErrorBoxText, FullStopFollowsCharactersAboveTheDot) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"No MCI device open", "No MCI device open."},
      {"Файл не найден", "Файл не найден."},
      {"Ready.", "Ready."},
      {"Why?", "Why?."},   // "?" lies above "."
      {"Done!", "Done!"},  // "!" lies below it
      {"path/", "path/."},
      {"code -", "code -"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
  }
}

TEST(HomePageLabelText, SchemeAndFinalSlashAreLeftOut) {
  const struct {
    const char* address;
    const char* shown;
  } cases[] = {
      {"https://velmora.example.org/", "velmora.example.org"},
      {"http://a.org/games/stakko/", "a.org/games/stakko"},
      {"https://a.org/page", "a.org/page"},
      {"a.org", "a.org"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HomePageLabelText(c.address), c.shown) << c.address;
  }
}

TEST(Settings, BuildTimeAddressesAreSet) {
  EXPECT_FALSE(HomePageAddress().isEmpty());
  EXPECT_FALSE(AuthorMailAddress().isEmpty());
  EXPECT_FALSE(AuthorMailAddress().startsWith("mailto:"));
}

// Without X11 (the offscreen platform) the taskbar request does nothing.
TEST(Taskbar, WithoutAnX11DesktopNothingBreaks) {
  QWidget window;
  SetTaskbarButtonShown(window, false);
  window.show();
  SetTaskbarButtonShown(window, false);
  SetTaskbarButtonShown(window, true);
  EXPECT_TRUE(window.isVisible());
}

int VisibleOutlines() {
  int count = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    count += window->inherits("QRubberBand") && window->isVisible() ? 1 : 0;
  }
  return count;
}

TEST(CaptionAnimation, EndsByItselfAndLeavesNoOutlineBehind) {
  QElapsedTimer clock;
  clock.start();
  PlayCaptionAnimation(QRect(100, 100, 581, 540), CaptionAnimationWait::kUntilDone);
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(VisibleOutlines(), 0);

  PlayCaptionAnimation(QRect(0, 0, 10, 10), CaptionAnimationWait::kNo);
  EXPECT_EQ(VisibleOutlines(), 1);
  EXPECT_TRUE(QTest::qWaitFor([] { return VisibleOutlines() == 0; }, 2000));
}

}  // namespace
}  // namespace stakko
