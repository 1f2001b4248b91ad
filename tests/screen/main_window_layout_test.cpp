// The main window as a container: its size, the places, fonts, hints and
// glyphs of its controls, the re-centring of its labels, and its menu.
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "platform/settings.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::ShownWindow;

// The client area holds the play screen and its origin lies just below the menu bar, so the window
// is taller than 502 by whatever the menu bar measures under the current style. Both heights are
// read from the live menu bar rather than fixed. Equal minimum and maximum sizes are what stop the
// player from resizing.
TEST(MainWindowLayout, ClientAreaIs581By502UnderTheMenuBarAndFixed) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Velmora Стакко"));
  EXPECT_EQ(form.ClientArea()->size(), QSize(581, 502));
  EXPECT_EQ(form.ClientArea()->y(), form.menuBar()->height());
  EXPECT_EQ(form.height(), 502 + form.menuBar()->height());
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

TEST(MainWindowLayout, ControlsStandAtTheirPlaces) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  // Each place is relative to the control's own parent, which is why Edit2 at (14, 33) does not
  // land in the well. Bevel1 runs from 329 to 581, the full client width, and leaves one pixel
  // around Image2, which spans 330 to 580.
  const struct {
    const char* name;
    QWidget* control;
    QRect place;
  } cases[] = {
      {"Image1", form.Image1, {0, 1, 250, 500}},    {"Bevel3", form.Bevel3, {0, 0, 250, 502}},
      {"Image2", form.Image2, {330, 1, 250, 500}},  {"Bevel2", form.Bevel2, {257, 98, 64, 64}},
      {"Bevel1", form.Bevel1, {329, 0, 252, 502}},  {"Panel1", form.Panel1, {251, 0, 76, 73}},
      {"Panel2", form.Panel2, {251, 185, 76, 317}}, {"Edit2", form.Edit2, {14, 33, 47, 19}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.control->geometry(), c.place) << c.name;
  }
  // Only the heights of these labels are checked here: their widths follow the font, and
  // CentreLabels derives x from the width.
  EXPECT_EQ(form.Label1->y(), 13);
  EXPECT_EQ(form.Label5->y(), 39);
  EXPECT_EQ(form.Label6->y(), 26);
  // Image2 has its full geometry but stays hidden until a game starts.
  EXPECT_FALSE(form.Image2->isVisible());
  EXPECT_EQ(form.Edit2->text(), "0");
  EXPECT_FALSE(form.Edit2->isEnabled());
  EXPECT_TRUE(form.Edit2->isReadOnly());
}

TEST(MainWindowLayout, SpeedButtonsFormAColumnWithHintsAndGlyphs) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  // Tops are measured inside Panel2, which is 76 wide, so 16 + 43 leaves 17 on the right. Pause
  // and music share group 1: pressing one down releases the other. Group 0 buttons do not stay
  // down.
  const struct {
    SpeedButton* button;
    int top;
    const char* hint;
    int glyph;
    int group;
  } cases[] = {
      {form.SpeedButton3, 18, "Новая игра", 41, 0}, {form.SpeedButton6, 65, "Выбери меня.", 39, 0},
      {form.SpeedButton1, 115, "Пауза", 39, 1},     {form.SpeedButton5, 164, "Музыка", 41, 1},
      {form.SpeedButton4, 212, "Помощь", 41, 0},    {form.SpeedButton2, 261, "Выход", 41, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.button->parentWidget(), form.Panel2) << c.hint;
    EXPECT_EQ(c.button->geometry(), QRect(16, c.top, 43, 43)) << c.hint;
    // The hint is also the name a screen reader gives the button, so changing it changes both.
    EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(c.button->GroupIndex(), c.group) << c.hint;
    EXPECT_TRUE(c.button->Flat()) << c.hint;
    // Up and flat is the idle look; switching the music on clears the flat look of its button.
    EXPECT_FALSE(c.button->Down()) << c.hint;
  }
  EXPECT_EQ(form.Bevel2->toolTip(), QString::fromUtf8("Следущая фигура"));
  EXPECT_EQ(form.Panel1->toolTip(), "Your scores");
}

// With the design label sizes the halves fall to the even neighbour: the
// prompt at 64 (64.5) and the score box at 14 (14.5).
TEST(MainWindowLayout, CentreLabelsRoundsHalvesToEven) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  // Fixed widths take the installed fonts out of the sums. Label1 gives (76 - 36) / 2 = 20 and the
  // 47 wide score box gives 29 / 2 = 14.5, which falls to 14.
  form.Label1->resize(36, form.Label1->height());
  form.Label6->resize(128, form.Label6->height());
  form.Label5->resize(141, form.Label5->height());
  form.Label2->resize(60, 16);
  form.Label3->resize(189, form.Label3->height());
  form.CentreLabels();
  EXPECT_EQ(form.Label1->x(), 20);
  EXPECT_EQ(form.Edit2->x(), 14);
  EXPECT_EQ(form.Label6->x(), 51);
  // Centred in the 250 wide well, a width of 141 would start at 54.5; the prompt stands 10 further
  // right, at 64.5, and falls to 64.
  EXPECT_EQ(form.Label5->x(), 64);
  EXPECT_EQ(form.Label2->pos(), QPoint(405, 406));
  EXPECT_EQ(form.Label3->pos(), QPoint(361, 422));
  EXPECT_EQ(form.Label4->y(), 438);
}

TEST(MainWindowLayout, LabelsUseTheirFontsAndFitTheirTexts) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  const struct {
    QLabel* label;
    const char* text;
    const char* family;
    int pixels;
    bool bold;
  } cases[] = {
      {form.Label1, "Очки", "Liberation Mono", 15, true},
      {form.Label2, "Посетите", "Liberation Sans", 13, true},
      {form.Label3, "домашнюю страницу игры", "Liberation Sans", 16, false},
      {form.Label5, "запуска новой игры", "Liberation Sans", 16, false},
      {form.Label6, "Нажмите здесь для", "Liberation Sans", 13, true},
  };
  for (const auto& c : cases) {
    // QFontInfo reports the font really used, not the one asked for, so this fails where the
    // Liberation fonts are not installed.
    const QFontInfo info(c.label->font());
    EXPECT_EQ(c.label->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(info.family(), c.family) << c.text;
    EXPECT_EQ(info.pixelSize(), c.pixels) << c.text;
    EXPECT_EQ(info.bold(), c.bold) << c.text;
    // A label kept larger than its text would be centred by its box and look off centre.
    EXPECT_EQ(c.label->size(), c.label->sizeHint()) << c.text;
  }
  EXPECT_TRUE(form.Label4->font().underline());
  EXPECT_EQ(form.Label4->palette().color(QPalette::WindowText), QColor(Qt::blue));
  EXPECT_EQ(form.Label4->text(), HomePageLabelText(HomePageAddress()));
  // Without this font file Qt substitutes another family, so the family is checked only where the
  // file exists. The size and weight below are the requested ones and hold either way.
  if (QFile::exists("/usr/share/wine/fonts/ms_sans_serif.ttf")) {
    EXPECT_EQ(QFontInfo(form.Edit2->font()).family(), "MS Sans Serif");
  }
  EXPECT_EQ(form.Edit2->font().pixelSize(), 12);
  EXPECT_TRUE(form.Edit2->font().bold());
}

TEST(MainWindowLayout, MenuHasItsCaptionsShortcutsAndPictures) {
  ShownWindow shown;
  TForm1& form = *shown.form;
  EXPECT_EQ(form.New1->title(), QString::fromUtf8("Игра"));
  EXPECT_EQ(form.Edit1->title(), QString::fromUtf8("Опции"));
  EXPECT_EQ(form.Help1->title(), QString::fromUtf8("Помощь"));
  // Go by the captions, not the member names: Exit1 starts a new game, Exit2 leaves, and New1 is
  // the game menu. An empty shortcut means the item must have none.
  const struct {
    QAction* item;
    QMenu* menu;
    const char* caption;
    QKeySequence shortcut;
    bool radio;
  } cases[] = {
      {form.Exit1, form.New1, "Новая", QKeySequence("Ctrl+N"), true},
      {form.Exit2, form.New1, "Выход", QKeySequence("Ctrl+E"), true},
      {form.English1, form.Edit1, "English", {}, false},
      {form.ScreenSaver1, form.Edit1, "Хранитель экрана", QKeySequence("Ctrl+S"), false},
      {form.Hide1, form.Edit1, "Спрятать", QKeySequence("Ctrl+H"), false},
      {form.MusicOn1, form.Edit1, "Музыка выкл.", {}, false},
      {form.PauseGame1, form.Edit1, "Пауза", QKeySequence(Qt::Key_Insert), true},
      {form.Help2, form.Help1, "Помощь", {}, true},
      {form.HomePage1, form.Help1, "Домашняя страница", {}, false},
      {form.mailtoauthor1, form.Help1, "Написать автору", {}, false},
      {form.About1, form.Help1, "О программе", {}, false},
  };
  for (const auto& c : cases) {
    // Membership only; the order of items within a menu is not checked.
    EXPECT_TRUE(c.menu->actions().contains(c.item)) << c.caption;
    EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
    // An action with several shortcuts returns its first one here, so Insert must stay ahead of
    // the Pause key.
    EXPECT_EQ(c.item->shortcut(), c.shortcut) << c.caption;
    EXPECT_EQ(c.item->actionGroup() != nullptr, c.radio) << c.caption;
    // Radio items carry their 14 x 14 pictures.
    EXPECT_EQ(!c.item->icon().isNull(), c.radio) << c.caption;
    EXPECT_FALSE(c.item->isChecked()) << c.caption;
  }
  EXPECT_EQ(form.PauseGame1->icon().availableSizes().value(0), QSize(14, 14));
  EXPECT_TRUE(form.PauseGame1->actionGroup()->isExclusive());
}

}  // namespace
}  // namespace stakko
