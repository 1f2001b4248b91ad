// The switch between Russian and English. The language is the caption of
// English1; a switch writes every text that has two forms, in the four
// windows that live for the whole run, and then centres what moved.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "chooser/chooser_window.h"
#include "frame/about_window.h"
#include "scores/high_score_window.h"
#include "screen/controls.h"
#include "screen/language_texts.h"
#include "screen/main_window.h"
#include "screen/main_window_texts.h"
#include "screen/speed_button.h"

namespace stakko {

namespace {

using language::Translation;

QString Pick(const Translation& text, bool english) {
  return QString::fromUtf8(english ? text.english : text.russian);
}

// An auto-sized label follows its new text.
void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

}  // namespace

void TForm1::SetAboutWindow(TForm3* form3) {
  form3_ = form3;
  about_ = form3;
}

void TForm1::SetChooserWindow(TForm8* form8) {
  form8_ = form8;
  chooser_ = form8;
}

void TForm1::SetHighScoreWindow(TForm9* form9) {
  form9_ = form9;
  high_scores_ = form9;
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
  WriteChooserTexts(to);
  WriteAboutTexts(to);
  WriteHighScoreTexts(to);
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
  Hide1->setText(
      Pick(taskbar_shown ? language::kTaskbarShown : language::kTaskbarHidden, english));
  const bool music_on = MusicOn1->text() == Pick(language::kMusicOn, !english);
  MusicOn1->setText(Pick(music_on ? language::kMusicOn : language::kMusicOff, english));
}

void TForm1::WriteChooserTexts(Language to) {
  if (chooser_ == nullptr) {
    return;
  }
  const bool english = to == Language::kEnglish;
  SetLabelText(chooser_->Label1, Pick(language::kForm8Label1, english));
  SetLabelText(chooser_->Label2, Pick(language::kForm8Label2, english));
  chooser_->setWindowTitle(Pick(language::kForm8Caption, english));
}

void TForm1::WriteAboutTexts(Language to) {
  if (about_ == nullptr) {
    return;
  }
  const bool english = to == Language::kEnglish;
  about_->setWindowTitle(Pick(language::kForm3Caption, english));
  about_->SetLabel4Caption(Pick(language::kForm3Label4, english));
  about_->CentreLabel4();
}

void TForm1::WriteHighScoreTexts(Language to) {
  if (high_scores_ == nullptr) {
    return;
  }
  const bool english = to == Language::kEnglish;
  high_scores_->SetCaption(Pick(language::kForm9Caption, english));
  high_scores_->SetLabel7Caption(Pick(language::kForm9Label7, english));
  high_scores_->SetLabel6Caption(Pick(language::kForm9Label6, english));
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
  const std::pair<ClickLabel*, const Translation&> labels[] = {
      {Label1, language::kLabel1},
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
