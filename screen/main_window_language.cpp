// The switch between Russian and English. The language is the caption of
// English1; a switch writes every text that has two forms, in the main
// window and, through each one's own texts, in the three other windows that
// live for the whole run, and then centres what moved.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "screen/language_texts.h"
#include "screen/main_window.h"
#include "screen/main_window_texts.h"

namespace stakko {

void TForm1::SetAboutWindow(QDialog* form3, LanguageFollower* texts) {
  form3_ = form3;
  about_texts_ = texts;
}

void TForm1::SetChooserWindow(QDialog* form8, LanguageFollower* texts) {
  form8_ = form8;
  chooser_texts_ = texts;
}

void TForm1::SetHighScoreWindow(QDialog* form9, LanguageFollower* texts) {
  form9_ = form9;
  high_score_texts_ = texts;
}

void TForm1::English1Click() { SwitchLanguage(); }

// Any other caption of English1 leaves everything as it is.
void TForm1::SwitchLanguage() {
  const QString caption = English1->text();
  if (caption == QString::fromUtf8(texts::kEnglishWhileRussian)) {
    SwitchTo(Language::kEnglish);
  } else if (caption == QString::fromUtf8(texts::kEnglishWhileEnglish)) {
    SwitchTo(Language::kRussian);
  }
}

// The two directions write in nearly the same order; the way back names
// the screen saver before the other windows, the way there with the menu.
void TForm1::SwitchTo(Language to) {
  const bool english = to == Language::kEnglish;
  TranslateStateCaptions(to);
  if (!english) {
    ScreenSaver1->setText(Pick(language::kScreenSaver1, english));
  }
  for (LanguageFollower* window : {chooser_texts_, about_texts_, high_score_texts_}) {
    if (window != nullptr) {
      window->FollowLanguage(english);
    }
  }
  if (english) {
    ScreenSaver1->setText(Pick(language::kScreenSaver1, english));
  }
  WriteMenuTexts(to);
  // The labels are centred with the widths of their new texts.
  WriteLabelTexts(to);
  CentreLabels();
  setWindowTitle(Pick(language::kForm1Caption, english));
  WriteHints(to);
}

// The taskbar and music captions keep the state they show.
void TForm1::TranslateStateCaptions(Language to) {
  const bool english = to == Language::kEnglish;
  const bool taskbar_shown = Hide1->text() == Pick(language::kTaskbarShown, !english);
  Hide1->setText(Pick(taskbar_shown ? language::kTaskbarShown : language::kTaskbarHidden, english));
  const bool music_on = MusicOn1->text() == Pick(language::kMusicOn, !english);
  MusicOn1->setText(Pick(music_on ? language::kMusicOn : language::kMusicOff, english));
}

void TForm1::WriteMenuTexts(Language to) {
  const bool english = to == Language::kEnglish;
  const std::pair<QAction*, const Translation&> items[] = {
      {English1, language::kEnglish1},
      {Exit1, language::kExit1},
      {Exit2, language::kExit2},
      {PauseGame1, language::kPauseGame1},
      {New1->menuAction(), language::kNew1},
      {Edit1->menuAction(), language::kEdit1},
      {Help1->menuAction(), language::kHelp1},
      {Help2, language::kHelp2},
      {HomePage1, language::kHomePage1},
      {mailtoauthor1, language::kMailToAuthor1},
      {About1, language::kAbout1}};
  for (const auto& [item, text] : items) {
    item->setText(Pick(text, english));
  }
}

void TForm1::WriteLabelTexts(Language to) {
  const bool english = to == Language::kEnglish;
  const std::pair<ClickLabel*, const Translation&> labels[] = {{Label1, language::kLabel1},
                                                               {Label6, language::kLabel6},
                                                               {Label5, language::kLabel5},
                                                               {Label2, language::kLabel2},
                                                               {Label3, language::kLabel3}};
  for (const auto& [label, text] : labels) {
    label->SetCaption(Pick(text, english));
  }
}

void TForm1::WriteHints(Language to) {
  const bool english = to == Language::kEnglish;
  const std::pair<QWidget*, const Translation&> hints[] = {
      {Bevel2, language::kBevel2Hint},
      {SpeedButton3, language::kSpeedButton3Hint},
      {SpeedButton6, language::kSpeedButton6Hint},
      {SpeedButton1, language::kSpeedButton1Hint},
      {SpeedButton5, language::kSpeedButton5Hint},
      {SpeedButton2, language::kSpeedButton2Hint},
      {SpeedButton4, language::kSpeedButton4Hint},
      {Panel1, language::kPanel1Hint}};
  for (const auto& [control, text] : hints) {
    control->setToolTip(Pick(text, english));
  }
}

}  // namespace stakko
