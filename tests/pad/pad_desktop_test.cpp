// The repeat of held pad controls follows the keyboard repeat the player set
// on the desktop. The X case runs under an X server started with a known
// repeat, which STAKKO_TEST_KEY_REPEAT names ("delay interval", in ms).
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "pads/key_repeat.h"

namespace stakko {
namespace {

bool OnX11() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

TEST(DesktopKeyRepeat, IsTheXServersKeyboardRepeat) {
  const char* expected = std::getenv("STAKKO_TEST_KEY_REPEAT");
  if (!OnX11() || expected == nullptr) GTEST_SKIP() << "needs an X server with a known repeat";
  int delay = 0;
  int interval = 0;
  std::istringstream(expected) >> delay >> interval;
  const KeyRepeatTiming timing = DesktopKeyRepeat();
  EXPECT_EQ(timing.delay_ms, delay);
  EXPECT_EQ(timing.interval_ms, interval);
  EXPECT_TRUE(timing.repeats);
}

TEST(DesktopKeyRepeat, WithoutAnXServerIsAQuarterSecondThenThirtyASecond) {
  if (OnX11()) GTEST_SKIP() << "the X server says";
  const KeyRepeatTiming timing = DesktopKeyRepeat();
  EXPECT_EQ(timing.delay_ms, 250);
  EXPECT_EQ(timing.interval_ms, 33);
  EXPECT_TRUE(timing.repeats);
}

}  // namespace
}  // namespace stakko
