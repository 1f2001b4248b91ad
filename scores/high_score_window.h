#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

#include "controls/language.h"
#include "scores/score_file.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QShowEvent;
class QToolButton;

namespace stakko {

class OnScreenPicture;

// The high-score window: shows the game's score and the five best entries,
// takes the player's name on Enter and writes the ten best to "score.hi"
// when its Close button is pressed. Created once and shown modally (exec())
// at every game over with a score; its controls keep their state between
// showings. Its handlers raise ScoreFileError for the application's error box.
class TForm9 : public QDialog, public LanguageFollower {
 public:
  explicit TForm9(std::function<std::int32_t()> final_score, QWidget* parent = nullptr);

  // Texts that the interface language switches.
  void SetCaption(const QString& text);
  void SetLabel6Caption(const QString& text);
  void SetLabel7Caption(const QString& text);
  QString Label6Caption() const;
  QString Label7Caption() const;
  // The caption and the two labels in the other language.
  void FollowLanguage(bool english) override;

  // The main window: this window opens on the monitor that holds it (on the
  // primary monitor while there is none).
  void SetMainWindow(const QWidget* form1) { main_window_ = form1; }

  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Escape neither saves nor closes: only the Close button ends the entry.
  void keyPressEvent(QKeyEvent* event) override;
  // How long the window has been ready for the name (tests stand in their
  // own clock).
  virtual qint64 MsSinceShown() const;

 private:
  void CreateControls();
  void FormCreate();
  void FormShow();
  void Edit1KeyDown(const QKeyEvent& event);
  void RxSpeedButton1Click();
  void RankScores();
  void ShowBestFive();
  void SetEntryEnabled(bool enabled);
  void DropKeysFromBefore();
  bool KeyFromBefore(const QEvent& event);
  // A held key's repeat, marked as one or told by its time stamp.
  bool IsRepeat(const QKeyEvent& key) const;
  void CentreOnDesktop();
  // What a screen reader reads for the score and the Close button.
  void NameForListeners();

  std::function<std::int32_t()> final_score_;
  ScoreTable table_{};
  PlayerResult player_;  // what this showing did to entry 11, for Close's save

  // Controls, under the names the game's layout gives them.
  OnScreenPicture* Image1 = nullptr;       // the background picture
  std::array<QLabel*, 5> place_labels_{};  // Label1 .. Label5: the best five
  QLabel* Label6 = nullptr;                // "Your score:"
  QLabel* Label8 = nullptr;                // the game's score
  QLabel* Label7 = nullptr;                // "Your name:"
  QToolButton* RxSpeedButton1 = nullptr;   // Close: saves and closes
  QLineEdit* Edit1 = nullptr;              // the player's name

  // Keys pressed since the window was shown, when each key was last
  // released (the window system's time stamps), and when it was shown.
  QSet<int> keys_pressed_;
  QHash<int, quint64> released_at_;
  QElapsedTimer shown_;
  bool placed_ = false;
  bool english_ = false;
  const QWidget* main_window_ = nullptr;
  bool dragging_ = false;
  QPoint drag_offset_;
};

}  // namespace stakko
