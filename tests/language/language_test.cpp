// The switch between Russian and English over the four windows that live for
// the whole run: every text, the state captions, the labels' places, and a
// game that goes on untouched.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "about/about_window.h"
#include "app/game_windows.h"
#include "chooser/chooser_window.h"
#include "controls/controls.h"
#include "controls/speed_button.h"
#include "scores/high_score_window.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

// Halves go to the nearest even whole number under the default rounding mode: 5 gives 2.5 and then
// 2, while 7 gives 3.5 and then 4. Integer division would give 3 for 7, so the places expected
// below would be a pixel off for some odd differences.
int HalfToEven(int n) { return static_cast<int>(std::nearbyint(n / 2.0)); }

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// One switched text: where to read it, what the window starts with, and what
// a switch to English and one back to Russian write.
struct SwitchedText {
  // Printed when a row fails, and compared with "English1" by the test that has to leave that row
  // out.
  const char* name;
  // Called anew at each check, so it gives the widget's present text and not the one it had when
  // the table was built.
  std::function<QString()> read;
  const char* start;
  const char* english;
  const char* russian;
};

// The members are built in the order they are declared, before the constructor's body joins the
// windows, and destroyed in reverse. Each test gets its own set, so it begins with the start texts
// whatever another test switched.
class LanguageSwitch : public ::testing::Test {
 protected:
  LanguageSwitch() {
    form1.SetAboutWindow(&about, &about);
    form1.SetChooserWindow(&chooser, &chooser);
    form1.SetHighScoreWindow(&scores, &scores);
  }

  // One call serves both directions: the first goes to English, the next back to Russian. Tests
  // therefore count their calls to know which language is showing.
  void Switch() { form1.English1->trigger(); }

  // Every text of both languages, byte for byte. The Russian column differs
  // from the start in eight rows: after a round trip those texts are not the
  // ones the windows started with.
  std::vector<SwitchedText> Texts() {
    TForm1& f = form1;
    // Each helper returns a closure that holds the widget's pointer. The table may be built before
    // or after a switch, but its readers must not be called once the fixture is gone.
    auto menu = [](QMenu* m) { return [m] { return m->title(); }; };
    auto item = [](QAction* a) { return [a] { return a->text(); }; };
    auto label = [](QLabel* l) { return [l] { return l->text(); }; };
    auto hint = [](QWidget* w) { return [w] { return w->toolTip(); }; };
    auto title = [](QWidget* w) { return [w] { return w->windowTitle(); }; };
    return {
        {"Form1", title(&f), "Velmora Стакко", "Velmora Stakko", "Velmora Стакко"},
        {"New1", menu(f.New1), "Игра", "Game", "Игра"},
        {"Exit1", item(f.Exit1), "Новая", "New", "Новая"},
        {"Exit2", item(f.Exit2), "Выход", "Exit", "Выход"},
        {"Edit1", menu(f.Edit1), "Опции", "Options", "Опции"},
        {"English1", item(f.English1), "English", "Русский", "English"},
        {"ScreenSaver1", item(f.ScreenSaver1), "Хранитель экрана", "Screen saver",
         "Хранитель экрана"},
        {"PauseGame1", item(f.PauseGame1), "Пауза", "Pause", "Пауза"},
        {"Help1", menu(f.Help1), "Помощь", "Help", "Помощь"},
        {"Help2", item(f.Help2), "Помощь", "Help", "Помощь"},
        {"HomePage1", item(f.HomePage1), "Домашняя страница", "Home page", "Домашняя страница"},
        {"mailtoauthor1", item(f.mailtoauthor1), "Написать автору", "Mail to author",
         "Написать автору"},
        {"About1", item(f.About1), "О программе", "About", "О программе"},
        {"Label1", label(f.Label1), "Очки", "Score", "Очки"},
        {"Label6", label(f.Label6), "Нажмите здесь для", "Press here to", "Нажмите здесь для"},
        {"Label5", label(f.Label5), "запуска новой игры", "Start new game", "Запуска новой игры"},
        {"Label2", label(f.Label2), "Посетите", "Wisit", "Посетите"},
        {"Label3", label(f.Label3), "домашнюю страницу игры", "Home page", "Домашнюю страницу"},
        {"Bevel2 hint", hint(f.Bevel2), "Следущая фигура", "Next figure", "Следущая фигура"},
        {"SpeedButton3 hint", hint(f.SpeedButton3), "Новая игра", "New game", "Новая игра"},
        {"SpeedButton6 hint", hint(f.SpeedButton6), "Выбери меня.", "Choice Me", "Выбери меня"},
        {"SpeedButton1 hint", hint(f.SpeedButton1), "Пауза", "Pause game", "Пауза"},
        {"SpeedButton5 hint", hint(f.SpeedButton5), "Музыка", "Music on/off", "Музыка вкл/выкл"},
        {"SpeedButton2 hint", hint(f.SpeedButton2), "Выход", "Exit!", "Выход"},
        {"SpeedButton4 hint", hint(f.SpeedButton4), "Помощь", "Help", "Помощь"},
        {"Panel1 hint", hint(f.Panel1), "Your scores", "Your score", "Ваши очки"},
        // The English title of the About window begins with the Cyrillic А.
        {"Form3", title(&about), "О программе", "\u0410bout", "О программе"},
        {"Form3.Label4", label(about.Label4), "Скачай новую версию прямо сейчас",
         "Check for Update right now", "Скачай новую версию прямо сейчас"},
        {"Form8", title(&chooser), "Ваш Выбор ...", "Your choice...", "Ваш выбор..."},
        // Only the start text ends with a blank.
        {"Form8.Label1", label(chooser.Label1), "Когда выбираешь - ", "When you choice -",
         "Когда выбираешь -"},
        {"Form8.Label2", label(chooser.Label2), "выбирай ЛУЧШЕЕ.", "choice THE BEST!",
         "выбирай Лучшее."},
        {"Form9", title(&scores), "Таблица рекордов", "High score", "Таблица рекордов"},
        {"Form9.Label7", [this] { return scores.Label7Caption(); },
         "Ваше имя:", "Your name:", "Ваше имя:"},
        {"Form9.Label6", [this] { return scores.Label6Caption(); },
         "Ваши очки:", "Your score:", "Ваши очки:"},
    };
  }

  // The pointer to member picks the column to compare, so one loop serves all three. EXPECT_EQ
  // goes on after a mismatch, and one run reports every wrong text by its name.
  void ExpectTexts(const char* SwitchedText::*column) {
    for (const SwitchedText& text : Texts()) {
      EXPECT_EQ(text.read(), Utf8(text.*column)) << text.name;
    }
  }

  // Declared ahead of the main window, so the folder is there before the window is built and
  // outlives it.
  testing::PlayFolder folder;
  testing::ShownWindow shown;
  // Bound to the form that `shown` owns or points to, so it has to stay below it.
  TForm1& form1 = *shown.form;
  TForm3 about;
  // Has to come before the chooser, which is given its address, and after form1, from which it is
  // built.
  MainWindowPictures pictures{form1};
  TForm8 chooser{&pictures};
  // The function given here returns 0, which is where the 0 in "Your score: 0" comes from in the
  // screen reader test.
  TForm9 scores{[] { return 0; }};
};

// The last step is no repeat of the first switch: it starts from the Russian column, where for
// example the hint "Выбери меня" has lost its full stop, and must still reach the same English.
TEST_F(LanguageSwitch, EveryTextGoesToEnglishAndBack) {
  ExpectTexts(&SwitchedText::start);
  Switch();
  ExpectTexts(&SwitchedText::english);
  Switch();
  ExpectTexts(&SwitchedText::russian);
  Switch();
  ExpectTexts(&SwitchedText::english);
}

// The letter looks just like the Latin A (U+0041), so its code is compared as a number; a failure
// would be hard to see in printed titles.
TEST_F(LanguageSwitch, TheAboutTitleBeginsWithTheCyrillicA) {
  Switch();
  EXPECT_EQ(about.windowTitle().at(0).unicode(), 0x0410);
  EXPECT_EQ(about.windowTitle().mid(1), "bout");
}

// What a screen reader calls the controls follows the switch both ways:
// the About window by the plain word, the chooser's pictures by their place.
TEST_F(LanguageSwitch, ScreenReaderNamesFollowTheLanguage) {
  auto name_of = [](QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
  };
  // Russian stands before English here, the reverse of the last two columns of SwitchedText. The
  // widgets are looked up once, and the same objects are asked for their names in all three
  // passes.
  const struct {
    const char* what;
    QObject* object;
    const char* russian;
    const char* english;
  } names[] = {
      {"pause button", form1.SpeedButton1, "Пауза", "Pause game"},
      {"score box", form1.Edit2, "Очки", "Score"},
      {"About", &about, "О программе", "About"},
      {"third picture", chooser.Image4, "Картинка 3", "Picture 3"},
      {"OK", chooser.RxSpeedButton1, "ОК", "OK"},
      {"name field", scores.findChild<QLineEdit*>("Edit1"), "Ваше имя:", "Your name:"},
      {"score", scores.findChild<QLabel*>("Label8"), "Ваши очки: 0", "Your score: 0"},
      {"Close", scores.findChild<QWidget*>("RxSpeedButton1"), "Закрыть", "Close"},
  };
  // No switch has happened yet, so the names at the start must already equal those after a round
  // trip, unlike some of the visible texts.
  for (const auto& name : names) EXPECT_EQ(name_of(name.object), Utf8(name.russian)) << name.what;
  Switch();
  for (const auto& name : names) EXPECT_EQ(name_of(name.object), Utf8(name.english)) << name.what;
  Switch();
  for (const auto& name : names) EXPECT_EQ(name_of(name.object), Utf8(name.russian)) << name.what;
}

TEST_F(LanguageSwitch, AnyOtherCaptionOfTheLanguageItemDoesNothing) {
  // The item's own caption decides which way a switch goes. This one is neither "English" nor
  // "Русский", so the trigger must leave every other text at its start value.
  form1.English1->setText("Deutsch");
  Switch();
  for (const SwitchedText& text : Texts()) {
    if (std::string(text.name) != "English1") {
      EXPECT_EQ(text.read(), Utf8(text.start)) << text.name;
    }
  }
  EXPECT_EQ(form1.English1->text(), "Deutsch");
}

// The taskbar and music items show a state in either language.
struct StateCase {
  const char* name;
  bool hide_taskbar;
  bool music_on;
  // The two items follow different rules: the first names what the next trigger will do, "Show"
  // while the taskbar item is hidden, and the second names the present state, "Music on" while it
  // plays.
  const char* hide_english;
  const char* music_english;
  const char* hide_russian;
  const char* music_russian;
};

// LanguageSwitch derives from the plain Test, so the parameter comes in through WithParamInterface
// and the TEST_F tests can go on using the same fixture without one.
class StateCaptions : public LanguageSwitch, public ::testing::WithParamInterface<StateCase> {};

TEST_P(StateCaptions, KeepTheirStateThroughSwitches) {
  const StateCase& state = GetParam();
  // Both states are set while the captions are still Russian, so the first switch has to carry
  // them over, not just translate the start captions.
  if (state.hide_taskbar) {
    form1.Hide1->trigger();
  }
  if (state.music_on) {
    folder.WriteMusic();
    form1.MusicOn1->trigger();
  }
  Switch();
  EXPECT_EQ(form1.Hide1->text(), Utf8(state.hide_english));
  EXPECT_EQ(form1.MusicOn1->text(), Utf8(state.music_english));
  Switch();
  EXPECT_EQ(form1.Hide1->text(), Utf8(state.hide_russian));
  EXPECT_EQ(form1.MusicOn1->text(), Utf8(state.music_russian));
  // The button holds the music state apart from any caption, so this shows that two switches
  // changed words only and did not turn the music on or off.
  EXPECT_EQ(form1.SpeedButton5->Down(), state.music_on);
}

// The four rows are all the combinations of the two flags. The name function gives each test its
// row's name, which must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllStates, StateCaptions,
    ::testing::Values(
        StateCase{"AsAtStart", false, false, "Hide", "Music off", "Спрятать", "Музыка выкл."},
        StateCase{"HiddenWithMusic", true, true, "Show", "Music on", "Показать", "Музыка вкл."},
        StateCase{"Hidden", true, false, "Show", "Music off", "Показать", "Музыка выкл."},
        StateCase{"Music", false, true, "Hide", "Music on", "Спрятать", "Музыка вкл."}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// After a switch the commands read the translated captions as the same
// state: hiding again shows the button, music off stops the music.
TEST_F(LanguageSwitch, CommandsGoOnFromTheTranslatedState) {
  folder.WriteMusic();
  form1.Hide1->trigger();
  form1.MusicOn1->trigger();
  Switch();
  // These second triggers undo the ones made in Russian. If the English captions were not
  // understood, the items would stay at "Show" and "Music on".
  form1.Hide1->trigger();
  form1.MusicOn1->trigger();
  EXPECT_EQ(form1.Hide1->text(), "Hide");
  EXPECT_EQ(form1.MusicOn1->text(), "Music off");
  EXPECT_FALSE(form1.SpeedButton5->Down());
}

// The labels are centred with the widths of their new texts; the score box
// and the home-page address keep their places.
TEST_F(LanguageSwitch, LabelsAreCentredWithTheirNewWidths) {
  // Taken before any switch, as the values that must still hold after both rounds.
  const QPoint edit2 = form1.Edit2->pos();
  const QPoint label4 = form1.Label4->pos();
  const int label1_russian_width = form1.Label1->width();
  // The first round checks the English widths and the second the Russian ones, so the loop ends in
  // Russian.
  for (int round = 0; round < 2; ++round) {
    Switch();
    const TForm1& f = form1;
    EXPECT_EQ(f.Label1->x(), HalfToEven(f.Panel1->width() - f.Label1->width()));
    // With a bevel 150 wide and a label 101 wide, half of 49 is 24.5, rounded to 24, and the label
    // stands at 14. The line below it is shifted by 10 the other way.
    EXPECT_EQ(f.Label6->x(), HalfToEven(f.Bevel3->width() - f.Label6->width()) - 10);
    EXPECT_EQ(f.Label5->x(), HalfToEven(f.Bevel3->width() - f.Label5->width()) + 10);
    // The next two labels are placed from the bevel's left edge, so its x is added; the labels
    // above are measured from 0.
    const int panel = f.Bevel1->x();
    EXPECT_EQ(f.Label2->x(), panel + HalfToEven(f.Bevel1->width() - f.Label2->width()) - 20);
    EXPECT_EQ(f.Label3->x(), panel + HalfToEven(f.Bevel1->width() - f.Label3->width()));
    EXPECT_EQ(f.Label2->y(), f.Bevel1->height() - 6 * f.Label2->height());
    // Label2's height is used for both lines, which puts Label3 exactly one such height below
    // Label2.
    EXPECT_EQ(f.Label3->y(), f.Bevel1->height() - 5 * f.Label2->height());
    EXPECT_EQ(f.Edit2->pos(), edit2);
    EXPECT_EQ(f.Label4->pos(), label4);
    EXPECT_EQ(about.Label4->x(), HalfToEven(about.width() - about.Label4->width()));
  }
  // "Score" is a letter longer than "Очки" in the fixed-width face.
  Switch();
  EXPECT_GT(form1.Label1->width(), label1_russian_width);
}

TEST_F(LanguageSwitch, DuringAGameOnlyTextsChange) {
  form1.Exit1->trigger();
  // The tick is called directly, so the game moves one step without waiting for the event loop.
  form1.Timer1Timer();
  // A copy, so the later comparison sets the state before the switch against the state after it.
  const GameState playing = form1.State();
  const int interval = form1.Timer1->interval();
  Switch();
  EXPECT_EQ(form1.State(), playing);
  EXPECT_TRUE(form1.Timer1->isActive());
  EXPECT_EQ(form1.Timer1->interval(), interval);
  // Writing new texts into the two start labels must not bring them back into view during a game.
  EXPECT_FALSE(form1.Label5->isVisible());
  EXPECT_FALSE(form1.Label6->isVisible());
  form1.Timer1Timer();
  EXPECT_EQ(form1.State().CurRow, playing.CurRow + 1);  // the figure falls on

  form1.PauseGame1->trigger();
  // A fresh copy is needed, since the tick and the pause have changed the state since the first
  // one.
  const GameState paused = form1.State();
  Switch();
  EXPECT_EQ(form1.State(), paused);
  EXPECT_FALSE(form1.State().Running);
  // While paused, Timer1 stands still and Timer2 runs; a switch must neither restart the one nor
  // stop the other.
  EXPECT_FALSE(form1.Timer1->isActive());
  EXPECT_TRUE(form1.Timer2->isActive());
  EXPECT_TRUE(form1.PauseGame1->isChecked());
  EXPECT_TRUE(form1.SpeedButton1->Down());
}

}  // namespace
}  // namespace stakko
