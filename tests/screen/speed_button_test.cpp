// The sticky pair of speed buttons: a click toggles the clicked one, and a
// button going down releases the other without running its command.
#include "controls/speed_button.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace stakko {
namespace {

struct StickyPair {
  StickyPair() {
    for (SpeedButton* button : {&pause, &music}) {
      button->SetGroupIndex(1);
      button->SetAllowAllUp(true);
    }
  }
  QWidget panel;
  SpeedButton pause{&panel};
  SpeedButton music{&panel};
  SpeedButton plain{&panel};
};

TEST(SpeedButton, ClickTogglesBeforeTheCommandRuns) {
  StickyPair pair;
  bool down_when_run = false;
  QObject::connect(&pair.pause, &SpeedButton::clicked, [&] { down_when_run = pair.pause.Down(); });
  pair.pause.Click();
  EXPECT_TRUE(down_when_run);
  pair.pause.Click();
  EXPECT_FALSE(pair.pause.Down());
}

TEST(SpeedButton, GoingDownReleasesTheOtherWithoutItsCommand) {
  StickyPair pair;
  QSignalSpy music_runs(&pair.music, &SpeedButton::clicked);
  pair.music.SetDown(true);
  pair.pause.Click();
  EXPECT_TRUE(pair.pause.Down());
  EXPECT_FALSE(pair.music.Down());
  EXPECT_EQ(music_runs.count(), 0);
  pair.music.SetDown(true);
  EXPECT_FALSE(pair.pause.Down());
  // Going up releases nobody, and a button outside the group never sticks.
  pair.music.SetDown(false);
  pair.plain.Click();
  EXPECT_FALSE(pair.plain.Down());
}

TEST(SpeedButton, MouseClickInsideRunsTheCommand) {
  StickyPair pair;
  pair.plain.resize(43, 43);
  QSignalSpy runs(&pair.plain, &SpeedButton::clicked);
  QTest::mouseClick(&pair.plain, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(runs.count(), 1);
}

}  // namespace
}  // namespace stakko
