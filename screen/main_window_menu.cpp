// The main menu: captions, shortcuts, radio items and their pictures.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "resource_access/resources.h"
#include "screen/main_window.h"
#include "screen/main_window_texts.h"

namespace stakko {

namespace {

QAction* AddItem(QMenu* menu, const char* caption) {
  return menu->addAction(QString::fromUtf8(caption));
}

// A radio item draws a bullet instead of a check mark; each is a group of
// its own, so that no item releases another.
QAction* AddRadioItem(QMenu* menu, const char* caption, const char* glyph) {
  QAction* item = AddItem(menu, caption);
  auto* group = new QActionGroup(menu);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  group->addAction(item);
  item->setIcon(QIcon(LoadGlyph(glyph)));
  return item;
}

}  // namespace

void TForm1::CreateMenu() {
  CreateGameMenu();
  CreateOptionsMenu();
  CreateHelpMenu();
}

void TForm1::CreateGameMenu() {
  New1 = menuBar()->addMenu(QString::fromUtf8(texts::kNew1));
  Exit1 = AddRadioItem(New1, texts::kExit1, "TForm1.Exit1");
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  Exit2 = AddRadioItem(New1, texts::kExit2, "TForm1.Exit2");
  Exit2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
}

void TForm1::CreateOptionsMenu() {
  Edit1 = menuBar()->addMenu(QString::fromUtf8(texts::kEdit1));
  English1 = AddItem(Edit1, texts::kEnglish1);
  connect(English1, &QAction::triggered, this, [this] { RunCommand(&TForm1::English1Click); });
  ScreenSaver1 = AddItem(Edit1, texts::kScreenSaver1);
  ScreenSaver1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Hide1 = AddItem(Edit1, texts::kHideRu);
  Hide1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  MusicOn1 = AddItem(Edit1, texts::kMusicOffRu);
  PauseGame1 = AddRadioItem(Edit1, texts::kPauseGame1, "TForm1.PauseGame1");
  // Insert is a screen reader's own key: Pause pauses too. The menu shows
  // the first of the two.
  PauseGame1->setShortcuts({QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Pause)});
  // Its check mark is the pause; only the pause command sets it.
  PauseGame1->setCheckable(true);
}

void TForm1::CreateHelpMenu() {
  Help1 = menuBar()->addMenu(QString::fromUtf8(texts::kHelp1));
  Help2 = AddRadioItem(Help1, texts::kHelp2, "TForm1.Help2");
  HomePage1 = AddItem(Help1, texts::kHomePage1);
  mailtoauthor1 = AddItem(Help1, texts::kMailToAuthor1);
  About1 = AddItem(Help1, texts::kAbout1);
}

}  // namespace stakko
