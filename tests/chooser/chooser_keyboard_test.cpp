// The chooser without a mouse: Tab and the arrows go through the pictures
// from the left and on to OK, Space and Enter pick and confirm, a screen
// reader hears each picture by its place and whether it is chosen, and a
// focus frame shows only where the keyboard put the focus.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

#include "app/game_windows.h"
#include "chooser/chooser_window.h"
#include "controls/picture_choice.h"
#include "controls/speed_button.h"
#include "tests/chooser/chooser_test_support.h"

namespace stakko {
namespace {

using testing::Held;
using testing::Picture;

class ChooserKeys : public ::testing::Test {
 protected:
  void Show() {
    chooser.show();
    QApplication::setActiveWindow(&chooser);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
  }
  QWidget* Focused() const { return chooser.focusWidget(); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Focused(), key, modifiers);
  }
  static QAccessibleInterface* Reader(QObject* control) {
    return QAccessible::queryAccessibleInterface(control);
  }
  // The pictures as they stand from the left, then OK.
  std::vector<QWidget*> KeyboardOrder() const {
    return {chooser.Image1, chooser.Image5, chooser.Image4,
            chooser.Image3, chooser.Image2, chooser.RxSpeedButton1};
  }

  testing::PlayFolder folder;
  testing::ShownWindow shown;
  TForm1& form = *shown.form;
  test::TempFolder scratch;
  testing::TemporaryFolderAt tmp{scratch.Path("")};
  MainWindowPictures pictures{form};
  TForm8 chooser{&pictures};
};

TEST_F(ChooserKeys, TabAndTheArrowsGoFromTheLeftToOkAndRoundAgain) {
  Show();
  const std::vector<QWidget*> order = KeyboardOrder();
  ASSERT_EQ(Focused(), order[0]) << "the window opens on the first picture";
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int by;
  };
  for (const Step& step : {Step{Qt::Key_Tab, {}, 1}, Step{Qt::Key_Right, {}, 1},
                           Step{Qt::Key_Down, {}, 1}, Step{Qt::Key_Backtab, Qt::ShiftModifier, -1},
                           Step{Qt::Key_Left, {}, -1}, Step{Qt::Key_Up, {}, -1}}) {
    order[0]->setFocus(Qt::TabFocusReason);
    int at = 0;
    for (std::size_t moves = 0; moves <= order.size(); ++moves) {
      Press(step.key, step.modifiers);
      at = (at + step.by + static_cast<int>(order.size())) % static_cast<int>(order.size());
      ASSERT_EQ(Focused(), order[at]) << step.key << " move " << moves;
    }
  }
}

TEST_F(ChooserKeys, SpaceOrEnterPicksAndEnterOnOkConfirms) {
  Show();
  chooser.RxSpeedButton1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Space);
  EXPECT_TRUE(chooser.isVisible()) << "OK before a pick does nothing";

  for (const Qt::Key pick : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    chooser.Image3->setFocus(Qt::TabFocusReason);
    chooser.Image4->setFocus(Qt::TabFocusReason);
    Press(pick);
    EXPECT_EQ(chooser.ChosenPicture(), 4) << pick;
  }
  EXPECT_EQ(Held(*form.Image2), Picture(9));
  EXPECT_EQ(Held(*chooser.Image6), Picture(4));
  EXPECT_FALSE(form.State().PictureChosen);

  chooser.RxSpeedButton1->setFocus(Qt::TabFocusReason);
  Press(Qt::Key_Return);
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_TRUE(form.State().PictureChosen);
}

TEST_F(ChooserKeys, AScreenReaderHearsEachPictureByItsPlaceAndWhetherItIsChosen) {
  Show();
  const std::vector<QWidget*> order = KeyboardOrder();
  for (std::size_t k = 0; k < 5; ++k) {
    QAccessibleInterface* picture = Reader(order[k]);
    EXPECT_EQ(picture->role(), QAccessible::RadioButton);
    EXPECT_EQ(picture->text(QAccessible::Name), QString::fromUtf8("Картинка %1").arg(k + 1));
    EXPECT_FALSE(picture->state().checked);
  }
  QAccessibleInterface* ok = Reader(chooser.RxSpeedButton1);
  EXPECT_EQ(ok->role(), QAccessible::Button);
  EXPECT_EQ(ok->text(QAccessible::Name), QString::fromUtf8("ОК"));

  // The reader's press does what a click does.
  Reader(chooser.Image3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(chooser.ChosenPicture(), 3);
  for (QWidget* picture : order) {
    EXPECT_EQ(Reader(picture)->state().checked, picture == chooser.Image3);
  }
  ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(form.State().PictureChosen);

  // A new showing starts with nothing chosen.
  Show();
  EXPECT_FALSE(Reader(chooser.Image3)->state().checked);
  chooser.FollowLanguage(true);
  EXPECT_EQ(Reader(chooser.Image5)->text(QAccessible::Name), "Picture 2");
  EXPECT_EQ(ok->text(QAccessible::Name), "OK");
}

// The mouse player sees the window as before: the focus the window gives
// its first picture on opening draws nothing, and a click moves no focus.
// Only a move by the keyboard shows the frame.
TEST_F(ChooserKeys, AFocusFrameShowsOnlyWhereTheKeyboardPutTheFocus) {
  Show();
  const QImage opened = chooser.Image1->grab().toImage();
  const QImage opened_ok = chooser.RxSpeedButton1->grab().toImage();
  chooser.Image1->clearFocus();
  EXPECT_EQ(chooser.Image1->grab().toImage(), opened);

  QTest::mouseClick(chooser.RxSpeedButton1, Qt::LeftButton, {}, QPoint(20, 20));
  QTest::mouseClick(chooser.Image5, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "a click takes no focus";

  chooser.Image2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(chooser.Image2, Qt::Key_Right);
  ASSERT_EQ(Focused(), chooser.RxSpeedButton1);
  EXPECT_NE(chooser.RxSpeedButton1->grab().toImage(), opened_ok);
  QTest::keyClick(chooser.RxSpeedButton1, Qt::Key_Right);
  ASSERT_EQ(Focused(), chooser.Image1);
  EXPECT_NE(chooser.Image1->grab().toImage(), opened);
}

}  // namespace
}  // namespace stakko
