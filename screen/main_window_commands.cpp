// The commands of the menu, the buttons and the labels.
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "platform/error_box.h"
#include "platform/screen_saver.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/taskbar.h"
#include "screen/main_window.h"
#include "screen/main_window_texts.h"

namespace stakko {

void TForm1::RunCommand(void (TForm1::*command)()) {
  ReportErrors([this, command] { (this->*command)(); });
  WakeRepaintTimer();
}

// While the game runs the repaint tick does nothing, so the timer is woken
// only while paused.
void TForm1::WakeRepaintTimer() {
  if (PauseChecked()) {
    Timer2->Wake();
  }
}

void TForm1::ConnectCommands() {
  const std::pair<QAction*, void (TForm1::*)()> items[] = {
      {Exit1, &TForm1::Exit1Click},
      {Exit2, &TForm1::Exit2Click},
      {MusicOn1, &TForm1::MusicOn1Click},
      {Hide1, &TForm1::Hide1Click},
      {ScreenSaver1, &TForm1::ScreenSaver1Click},
      {Help2, &TForm1::Help2Click},
      {HomePage1, &TForm1::HomePage1Click},
      {mailtoauthor1, &TForm1::mailtoauthor1Click},
      {About1, &TForm1::About1Click}};
  for (const auto& [item, command] : items) {
    connect(item, &QAction::triggered, this, [this, command = command] { RunCommand(command); });
  }
  // The item checks itself when chosen; the pause command alone decides the
  // mark, so the item's own toggle is undone first.
  connect(PauseGame1, &QAction::triggered, this, [this](bool checked) {
    PauseGame1->setChecked(!checked);
    RunCommand(&TForm1::PauseGame1Click);
  });
  const std::pair<SpeedButton*, void (TForm1::*)()> buttons[] = {
      {SpeedButton1, &TForm1::SpeedButton1Click}, {SpeedButton2, &TForm1::SpeedButton2Click},
      {SpeedButton3, &TForm1::SpeedButton3Click}, {SpeedButton4, &TForm1::SpeedButton4Click},
      {SpeedButton5, &TForm1::SpeedButton5Click}, {SpeedButton6, &TForm1::SpeedButton6Click}};
  for (const auto& [button, command] : buttons) {
    connect(button, &SpeedButton::clicked, this,
            [this, command = command] { RunCommand(command); });
  }
  // The keyboard's way to the picture chooser, which has no menu item: a
  // key that no game key or menu item uses.
  auto* chooser_key = new QShortcut(QKeySequence(kChooserKey), this);
  connect(chooser_key, &QShortcut::activated, this,
          [this] { RunCommand(&TForm1::SpeedButton6Click); });
  const std::pair<ClickLabel*, void (TForm1::*)()> labels[] = {{Label4, &TForm1::Label4Click},
                                                               {Label5, &TForm1::Label5Click},
                                                               {Label6, &TForm1::Label6Click}};
  for (const auto& [label, command] : labels) {
    connect(label, &ClickLabel::clicked, this, [this, command = command] { RunCommand(command); });
  }
  // A new game started while paused enables the fall timer, whose ticks
  // end at once until the pause ends: it sleeps till then.
  connect(Timer1, &SleepingTimer::timeout, this, [this] {
    RunCommand(&TForm1::Timer1Timer);
    if (!game_.State().Running) {
      Timer1->Sleep();
    }
  });
  // A tick leaves the well and the preview showing what the game holds; the
  // next one could only draw the same pixels, so the timer sleeps until a
  // command, a key, a repaint or the window's showing can change them.
  connect(Timer2, &SleepingTimer::timeout, this, [this] {
    ReportErrors([this] { Timer2Timer(); });
    Timer2->Sleep();
  });
}

void TForm1::Exit1Click() { game_.NewGame(); }
void TForm1::SpeedButton3Click() { game_.NewGame(); }
void TForm1::Label5Click() { game_.NewGame(); }
void TForm1::Label6Click() { game_.NewGame(); }

// The program ends once this command has been handled; the close handler
// does not run on this way out.
void TForm1::Exit2Click() { QCoreApplication::exit(0); }
void TForm1::SpeedButton2Click() { QCoreApplication::exit(0); }

void TForm1::PauseGame1Click() { game_.TogglePause(); }
void TForm1::SpeedButton1Click() { game_.TogglePause(); }

void TForm1::MusicOn1Click() { ToggleMusic(); }
void TForm1::SpeedButton5Click() { ToggleMusic(); }

void TForm1::Timer1Timer() { game_.Timer1Timer(); }

bool TForm1::InterfaceIsRussian() const {
  return English1->text() == QString::fromUtf8(texts::kEnglishWhileRussian);
}

void TForm1::Hide1Click() {
  const QString caption = Hide1->text();
  const bool russian = InterfaceIsRussian();
  if (caption == QString::fromUtf8(texts::kHideRu) ||
      caption == QString::fromUtf8(texts::kHideEn)) {
    Hide1->setText(QString::fromUtf8(russian ? texts::kShowRu : texts::kShowEn));
    SetTaskbarButtonShown(*this, false);
  } else if (caption == QString::fromUtf8(texts::kShowRu) ||
             caption == QString::fromUtf8(texts::kShowEn)) {
    Hide1->setText(QString::fromUtf8(russian ? texts::kHideRu : texts::kHideEn));
    SetTaskbarButtonShown(*this, true);
  }
}

void TForm1::ScreenSaver1Click() { StartScreenSaver(); }

void TForm1::Help2Click() { OpenHelpFile(QString::fromLatin1(texts::kHelpFile)); }
void TForm1::SpeedButton4Click() { OpenHelpFile(QString::fromLatin1(texts::kHelpFile)); }

void TForm1::HomePage1Click() { OpenWebPage(HomePageAddress()); }
void TForm1::Label4Click() { OpenWebPage(HomePageAddress()); }
void TForm1::mailtoauthor1Click() { OpenMailTo(AuthorMailAddress()); }

// The game goes on behind these windows: the fall timer keeps ticking.
void TForm1::About1Click() {
  if (form3_ != nullptr) {
    form3_->exec();
  }
}

void TForm1::SpeedButton6Click() {
  if (form8_ != nullptr) {
    form8_->exec();
  }
}

}  // namespace stakko
