#pragma once

#include <QMainWindow>

#include <memory>
#include <string>

#include "engine/game.h"
#include "engine/game_host.h"
#include "engine/random_source.h"
#include "media/player.h"
#include "screen/play_field.h"
#include "screen/sleeping_timer.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QScreen;
class QTimer;

namespace stakko {

class Bevel;
class ClickLabel;
class LanguageFollower;
class Panel;
class SpeedButton;

// The play screen: the well, the score, the preview, the button column and
// the picture panel, the menu and every command. The window carries out
// the game's window steps on its own controls (GameHost).
class TForm1 : public QMainWindow, public GameHost {
  Q_OBJECT

 public:
  // Opens the picture chooser, as its button does.
  static constexpr QKeyCombination kChooserKey{Qt::CTRL | Qt::Key_P};

  // Without a random source the game draws from the clock-seeded one.
  explicit TForm1(std::unique_ptr<RandomSource> random = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // The long-lived windows, made after this one by the program entry: the
  // commands show them modally and the language switch hands them the new
  // language. Without `texts` the switch leaves that window alone.
  void SetAboutWindow(QDialog* form3, LanguageFollower* texts = nullptr);
  void SetChooserWindow(QDialog* form8, LanguageFollower* texts = nullptr);
  void SetHighScoreWindow(QDialog* form9, LanguageFollower* texts = nullptr);

  Game& GetGame() { return game_; }
  const GameState& State() const { return game_.State(); }
  const PlayField& Field() const { return play_field_; }
  QWidget* ClientArea() const { return client_; }

  void CentreLabels();

  // The key handler for a key code: the keyboard's keys and a gamepad's
  // presses both come here.
  void FormKeyDown(std::uint16_t key, bool shift);

  // Commands.
  void Exit1Click();
  void Exit2Click();
  void PauseGame1Click();
  void MusicOn1Click();
  void Hide1Click();
  void ScreenSaver1Click();
  void Help2Click();
  void HomePage1Click();
  void mailtoauthor1Click();
  void About1Click();
  void English1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void Label4Click();
  void Label5Click();
  void Label6Click();

  // Timers.
  void Timer1Timer();
  void Timer2Timer();

  // Music.
  void StartMusic();
  void ToggleMusic();

  // Language: every text that has two forms goes over to the other one.
  void SwitchLanguage();

  // GameHost: the window steps of the rules.
  std::uint32_t Timer1Interval() const override;
  void SetTimer1Interval(std::uint32_t ms) override;
  bool Timer1Enabled() const override;
  void SetTimer1Enabled(bool on) override;
  bool Timer2Enabled() const override;
  void SetTimer2Enabled(bool on) override;
  bool PauseChecked() const override;
  void SetPauseChecked(bool checked) override;
  void SetPauseButtonDown(bool down) override;
  void SetPictureHeight(int pixels) override;
  void SetPictureVisible(bool visible) override;
  void SetWellImageHeight(int pixels) override;
  void HideStartPrompt() override;
  void HideHomePageInvitation() override;
  void ShowIdleLabels() override;
  void SetScoreText(const std::string& text) override;
  void PrepareBoardBitmaps() override;
  void RenderBoard() override;
  void ClearPreview() override;
  void DrawPreview(int kind, int rotation) override;
  void RepaintNow() override;
  void ShowAndRaise() override;
  void ShowHighScores() override;
  void OpenRowSound() override;
  void PlayRowSound() override;
  void PlayGoalSound() override;

  // Controls, in stacking order, under the names the game's layout gives
  // them; Qt's parents own them.
  ClickLabel* Label4 = nullptr;  // the home-page address; a click opens it
  ClickLabel* Label3 = nullptr;  // "home page" line of the invitation
  ClickLabel* Label2 = nullptr;  // "Visit" line of the invitation
  QWidget* Image1 = nullptr;     // the well
  Bevel* Bevel3 = nullptr;       // frame of the well
  QLabel* Image2 = nullptr;      // the picture panel: the chosen picture, uncovered row by row
  Bevel* Bevel2 = nullptr;       // frame of the next-figure preview
  ClickLabel* Label5 = nullptr;  // "start new game" prompt; a click starts one
  ClickLabel* Label6 = nullptr;  // "press here to" prompt; a click starts a game
  Bevel* Bevel1 = nullptr;       // frame of the picture panel
  Panel* Panel1 = nullptr;       // the score panel
  ClickLabel* Label1 = nullptr;  // "Score" caption in the score panel
  QLineEdit* Edit2 = nullptr;    // the score
  Panel* Panel2 = nullptr;       // the column of the six buttons
  SpeedButton* SpeedButton1 = nullptr;  // pause
  SpeedButton* SpeedButton2 = nullptr;  // exit
  SpeedButton* SpeedButton3 = nullptr;  // new game
  SpeedButton* SpeedButton4 = nullptr;  // help
  SpeedButton* SpeedButton5 = nullptr;  // music on/off
  SpeedButton* SpeedButton6 = nullptr;  // picture chooser
  MediaPlayer MediaPlayer1;             // the music and the goal sound
  MediaPlayer MediaPlayer2;             // the row sound
  // The fall timer sleeps while the game is paused: its ticks end at once.
  SleepingTimer* Timer1 = nullptr;
  // The repaint timer sleeps while its ticks can find nothing to draw.
  SleepingTimer* Timer2 = nullptr;

  // The main menu.
  QMenu* New1 = nullptr;             // Game
  QAction* Exit1 = nullptr;          // Game > New (Ctrl+N)
  QAction* Exit2 = nullptr;          // Game > Exit (Ctrl+E)
  QMenu* Edit1 = nullptr;            // Options
  QAction* English1 = nullptr;       // Options > the other language
  QAction* ScreenSaver1 = nullptr;   // Options > Screen saver (Ctrl+S)
  QAction* Hide1 = nullptr;          // Options > hide or show the taskbar button (Ctrl+H)
  QAction* MusicOn1 = nullptr;       // Options > music on or off
  QAction* PauseGame1 = nullptr;     // Options > Pause (Insert)
  QMenu* Help1 = nullptr;            // Help
  QAction* Help2 = nullptr;          // Help > the help file
  QAction* HomePage1 = nullptr;      // Help > Home page
  QAction* mailtoauthor1 = nullptr;  // Help > Mail to author
  QAction* About1 = nullptr;         // Help > About

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // No control takes the focus, so Tab moves nothing and reaches the game
  // like every other key.
  bool focusNextPrevChild(bool /*next*/) override { return false; }

 private:
  void FormCreate();
  void FormShow();
  void FormClose();
  void FormKeyDown(QKeyEvent& event);

  void CreateControls();
  void CreateLabels();
  void CreateFramesAndPictures();
  void CreatePanels();
  void CreateSpeedButtons();
  void CreateMenu();
  void CreateGameMenu();
  void CreateOptionsMenu();
  void CreateHelpMenu();
  void CreateTimers();
  // The window font and the score box's font for the scale of the screen
  // the window stands on now.
  void FollowScreenScale();
  // Follows the scale of the screen the window stands on: when the window
  // goes to another screen, and when that screen's scale changes.
  void WatchScreenScale();
  void WatchScreen(QScreen* screen);
  void ConnectCommands();
  void SetBounds();
  // The background covers the client area again, well and preview too.
  void CoverWithBackground();
  bool InterfaceIsRussian() const;
  enum class Language { kEnglish, kRussian };
  void SwitchTo(Language to);
  void TranslateStateCaptions(Language to);
  void WriteMenuTexts(Language to);
  void WriteLabelTexts(Language to);
  void WriteHints(Language to);
  void RunCommand(void (TForm1::*command)());
  // Something the paused well or preview shows may have changed: the
  // sleeping repaint timer ticks again at its next beat.
  void WakeRepaintTimer();

  std::unique_ptr<RandomSource> random_;
  Game game_;
  PlayField play_field_;
  QWidget* client_ = nullptr;
  QDialog* form3_ = nullptr;
  QDialog* form8_ = nullptr;
  QDialog* form9_ = nullptr;
  LanguageFollower* about_texts_ = nullptr;
  LanguageFollower* chooser_texts_ = nullptr;
  LanguageFollower* high_score_texts_ = nullptr;
  bool shown_before_ = false;
  QMetaObject::Connection screen_scale_watch_;
};

}  // namespace stakko
