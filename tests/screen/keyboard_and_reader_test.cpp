// The play screen as a keyboard player and a screen reader meet it: the six
// buttons are buttons (the sticky two with their pressed state) whose
// reader's press does what a click does, the score box is named by its
// caption, Pause pauses beside Insert, a key opens the picture chooser, and
// the splash is named for the game.
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <vector>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "splash/splash_window.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::CloseNextModal;
using testing::PlayFolder;
using testing::ShownWindow;

QAccessibleInterface* Reader(QObject* control) {
  return QAccessible::queryAccessibleInterface(control);
}

void Press(QObject* control) {
  QAccessibleActionInterface* actions = Reader(control)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_FALSE(actions->actionNames().isEmpty());
  actions->doAction(actions->actionNames().first());
}

class KeyboardAndReader : public ::testing::Test {
 protected:
  void SetUp() override { QCoreApplication::setApplicationName("Velmora Stakko"); }

  PlayFolder folder;
  ShownWindow shown;
  TForm1& form = *shown.form;
};

TEST_F(KeyboardAndReader, TheSixButtonsAreButtonsNamedByTheirHints) {
  const struct {
    SpeedButton* button;
    const char* name;
    bool sticky;
  } buttons[] = {
      {form.SpeedButton3, "Новая игра", false}, {form.SpeedButton6, "Выбери меня.", false},
      {form.SpeedButton1, "Пауза", true},       {form.SpeedButton5, "Музыка", true},
      {form.SpeedButton4, "Помощь", false},     {form.SpeedButton2, "Выход", false}};
  for (const auto& [button, name, sticky] : buttons) {
    QAccessibleInterface* reader = Reader(button);
    EXPECT_EQ(reader->role(), QAccessible::Button) << name;
    EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(name));
    EXPECT_EQ(reader->state().checkable, sticky) << name;
    EXPECT_EQ(reader->actionInterface()->actionNames().first(),
              sticky ? QAccessibleActionInterface::toggleAction()
                     : QAccessibleActionInterface::pressAction())
        << name;
    // The main window keeps the keys: no button takes the focus.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
  }
  EXPECT_EQ(Reader(form.Edit2)->text(QAccessible::Name), QString::fromUtf8("Очки"));
}

// The reader's press is the click: the new-game button starts a game, the
// pause button goes down with the pause and shows it as checked, and the
// music button going down releases it.
TEST_F(KeyboardAndReader, TheReadersPressDoesWhatAClickDoes) {
  Press(form.SpeedButton3);
  ASSERT_TRUE(form.State().GameActive);
  Press(form.SpeedButton1);
  EXPECT_TRUE(form.PauseGame1->isChecked());
  EXPECT_TRUE(Reader(form.SpeedButton1)->state().checked);
  form.SpeedButton5->SetDown(true);
  EXPECT_FALSE(Reader(form.SpeedButton1)->state().checked);
  EXPECT_TRUE(Reader(form.SpeedButton5)->state().checked);
  Press(form.SpeedButton1);
  EXPECT_FALSE(form.PauseGame1->isChecked());

  // The home-page invitation is gone; the labels that start a game are
  // links whose press starts one.
  form.Exit1->trigger();
  ShownWindow fresh;
  EXPECT_EQ(Reader(fresh.form->Label6)->role(), QAccessible::Link);
  EXPECT_EQ(Reader(fresh.form->Label6)->text(QAccessible::Name),
            QString::fromUtf8("Нажмите здесь для"));
  Press(fresh.form->Label6);
  EXPECT_TRUE(fresh.form->State().GameActive);
  EXPECT_EQ(Reader(fresh.form->Label1)->role(), QAccessible::StaticText) << "a plain caption";
}

TEST_F(KeyboardAndReader, PausePausesAsInsertDoesAndTheMenuStillShowsInsert) {
  form.Exit1->trigger();
  QTest::keyClick(&form, Qt::Key_Pause);
  EXPECT_TRUE(form.PauseGame1->isChecked());
  EXPECT_TRUE(form.SpeedButton1->Down());
  QTest::keyClick(&form, Qt::Key_Insert);
  EXPECT_FALSE(form.PauseGame1->isChecked());
  EXPECT_EQ(form.PauseGame1->shortcut(), QKeySequence(Qt::Key_Insert));
}

// Ctrl+P opens the chooser, as its button does; it is nobody else's key,
// and neither is Pause.
TEST_F(KeyboardAndReader, AKeyOfItsOwnOpensThePictureChooser) {
  QDialog chooser;
  form.SetChooserWindow(&chooser);
  QWidget* opened = nullptr;
  CloseNextModal([&](QWidget& modal) { opened = &modal; });
  QTest::keyClick(&form, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(opened, &chooser);

  std::vector<QKeySequence> taken;
  for (const QAction* action : form.findChildren<QAction*>()) {
    for (const QKeySequence& key : action->shortcuts()) taken.push_back(key);
  }
  for (const QKeySequence& key : taken) {
    EXPECT_NE(key, QKeySequence(TForm1::kChooserKey)) << key.toString().toStdString();
  }
  EXPECT_EQ(std::count(taken.begin(), taken.end(), QKeySequence(Qt::Key_Pause)), 1);
}

TEST(Splash, IsNamedForTheGameWhileItsTitleStays) {
  TForm2 splash;
  EXPECT_EQ(Reader(&splash)->text(QAccessible::Name), "Velmora Stakko");
  EXPECT_EQ(splash.windowTitle(), "Form2");
}

}  // namespace
}  // namespace stakko
