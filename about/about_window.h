#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <utility>
#include <vector>

#include "controls/language.h"

class QEvent;
class QKeyEvent;
class QLabel;
class QMovie;
class QPaintEvent;

namespace stakko {

class ClickLabel;

// The About window: the animated title, an invitation to download the
// newest version and the home-page address as a link. It is made once at
// start and shown modally from the Help menu; the game goes on behind it.
class TForm3 : public QDialog, public LanguageFollower {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  // The download line, whose text the language switch rewrites; the label
  // fits itself to the new text.
  void SetLabel4Caption(const QString& text);
  // Centres the download line in the window with its current width.
  void CentreLabel4();

  // The title and the download line in the other language.
  void FollowLanguage(bool english) override;

  // Opens the home page in the desktop's browser.
  void Label3Click();

  // The title animation that RxGIFAnimator1 shows; the window holds one
  // only while it is shown (nullptr while hidden).
  QMovie* Animation() { return animation_; }

  // The main window: this window opens on the monitor that holds it (on the
  // primary monitor while there is none).
  void SetMainWindow(const QWidget* form1) { main_window_ = form1; }

  void setVisible(bool visible) override;

  // Where the title animation stands `elapsed_ms` after it started from
  // frame `first`, each frame shown for its delay: the frame, and how long
  // it still stays.
  static std::pair<int, int> FrameAt(const std::vector<int>& delays, int first, qint64 elapsed_ms);

  // Controls, in stacking order (a later one is drawn over an earlier one),
  // under the names the game's layout gives them.
  QLabel* Label4 = nullptr;          // invitation to download the newest version
  ClickLabel* Label3 = nullptr;      // the home-page address; a click opens it
  QLabel* RxGIFAnimator1 = nullptr;  // the title animation
  QWidget* Bevel1 = nullptr;         // frame of the title animation

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Escape does not close the window: only its close button does.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateAnimation();
  void FormCreate();
  void FormPaint();
  void PaintInnerBorder();

  // Hidden, the window shows nothing: it keeps no animation rather than
  // wake the program every second and hold its frames, and shown again it
  // takes up the frame that its clock has reached.
  QMovie* MakeAnimation();
  void ReadFrameDelays();
  void ShowAnimation();
  void DropAnimation();
  void HoldAnimation();
  void CatchUpAnimation();

  QImage BackgroundTile;  // the striped tile of the background
  // The client area, inside the window's 2-pixel inner border: the controls
  // stand in it and the background tile covers it.
  QWidget* client_ = nullptr;
  QMovie* animation_ = nullptr;
  std::vector<int> frame_delays_;
  QElapsedTimer animation_clock_;
  QTimer catch_up_;
  int catch_up_frame_ = 0;
  const QWidget* main_window_ = nullptr;
};

}  // namespace stakko
