// The window steps of the game rules, carried out on the controls, and the
// drawing of the well and the preview.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "controls/controls.h"
#include "controls/speed_button.h"
#include "engine/figure_table.h"
#include "screen/main_window.h"

namespace stakko {

namespace {

// Qt timers count in int milliseconds; a longer interval waits as long as
// it can.
int TimerMs(std::uint32_t ms) {
  return static_cast<int>(std::min<std::uint32_t>(ms, std::numeric_limits<int>::max()));
}

// Enabling a running timer leaves its period where it is.
template <typename Timer>
void Enable(Timer& timer, bool on) {
  if (on && !timer.isActive()) {
    timer.start();
  } else if (!on) {
    timer.stop();
  }
}

void SetHeight(QWidget& widget, int pixels) { widget.resize(widget.width(), std::max(0, pixels)); }

}  // namespace

std::uint32_t TForm1::Timer1Interval() const {
  return static_cast<std::uint32_t>(Timer1->interval());
}

void TForm1::SetTimer1Interval(std::uint32_t ms) {
  // A new period restarts a running timer; QTimer does that by itself.
  if (TimerMs(ms) != Timer1->interval()) {
    Timer1->setInterval(TimerMs(ms));
  }
}

bool TForm1::Timer1Enabled() const { return Timer1->isActive(); }
void TForm1::SetTimer1Enabled(bool on) { Enable(*Timer1, on); }
bool TForm1::Timer2Enabled() const { return Timer2->isActive(); }
void TForm1::SetTimer2Enabled(bool on) { Enable(*Timer2, on); }

bool TForm1::PauseChecked() const { return PauseGame1->isChecked(); }
void TForm1::SetPauseChecked(bool checked) {
  PauseGame1->setChecked(checked);
  WakeRepaintTimer();
  if (!checked) {
    Timer1->Wake();  // the pause ends: the fall ticks have work again
  }
}

void TForm1::SetPauseButtonDown(bool down) {
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetDown(down);
}

void TForm1::SetPictureHeight(int pixels) { SetHeight(*Image2, pixels); }
void TForm1::SetPictureVisible(bool visible) { Image2->setVisible(visible); }
void TForm1::SetWellImageHeight(int pixels) { SetHeight(*Image1, pixels); }

void TForm1::HideStartPrompt() {
  Label5->hide();
  Label6->hide();
}

void TForm1::HideHomePageInvitation() {
  Label2->hide();
  Label3->hide();
  Label4->hide();
}

void TForm1::ShowIdleLabels() {
  for (QWidget* label : {Label5, Label6, Label2, Label3, Label4}) {
    label->show();
  }
}

void TForm1::SetScoreText(const std::string& text) {
  Edit2->setText(QString::fromStdString(text).toUpper());
}

void TForm1::PrepareBoardBitmaps() {
  play_field_.PrepareBoardBitmaps();
  SetTimer2Enabled(true);
  // A game started while paused shows its empty well at the next tick.
  WakeRepaintTimer();
}

void TForm1::RenderBoard() {
  if (!game_.State().GameActive || !play_field_.HasBoardBitmaps()) {
    return;
  }
  const Board& board = game_.State().board;
  // Only the rows that changed are copied to the screen again; a well that
  // already shows this board, not at all.
  const QRect changed =
      play_field_.ComposeWell([&board](int column, int row) { return board.At(column, row) == 1; });
  if (!changed.isEmpty()) {
    client_->repaint(changed);
  }
}

void TForm1::ClearPreview() {
  play_field_.ClearPreview();
  client_->repaint(PlayField::kPreviewRect);
}

void TForm1::DrawPreview(int kind, int rotation) {
  if (!play_field_.HasBoardBitmaps()) {
    return;
  }
  play_field_.DrawPreview([kind, rotation](int column, int row) {
    return FigureCell(kind, rotation, row, column) == 1;
  });
  client_->repaint(PlayField::kPreviewRect);
}

void TForm1::RepaintNow() {
  CoverWithBackground();
  client_->repaint();
}

void TForm1::ShowAndRaise() {
  show();
  raise();
  activateWindow();
  RepaintNow();
}

void TForm1::ShowHighScores() {
  if (form9_ != nullptr) {
    form9_->exec();
  }
}

void TForm1::Timer2Timer() {
  const GameState& state = game_.State();
  if (!PauseChecked() || !state.GameActive) {
    return;
  }
  RenderBoard();
  // While paused the preview shows the next figure in its first rotation;
  // a box that shows it already is left alone rather than cleared and
  // drawn to the same pixels every 10 ms.
  const int kind = state.NextKind;
  if (!play_field_.PreviewShows(
          [kind](int column, int row) { return FigureCell(kind, 1, row, column) == 1; })) {
    ClearPreview();
    DrawPreview(kind, 1);
  }
  SetTimer2Enabled(true);
}

}  // namespace stakko
