#pragma once

#include <cstdint>
#include <string>

namespace stakko {

// Everything the game rules do to the window goes through this interface.
// The main window implements it; tests and the headless driver record it.
// Each call is one "window step" of the rules and happens at exactly the
// point of the rules' order where the engine makes it.
class GameHost {
 public:
  virtual ~GameHost() = default;

  // Timer1, the fall timer. A new interval restarts the timer's period;
  // enabling an enabled timer changes nothing.
  virtual std::uint32_t Timer1Interval() const = 0;
  virtual void SetTimer1Interval(std::uint32_t ms) = 0;
  virtual bool Timer1Enabled() const = 0;
  virtual void SetTimer1Enabled(bool on) = 0;
  // Timer2, the 10 ms repaint timer.
  virtual bool Timer2Enabled() const = 0;
  virtual void SetTimer2Enabled(bool on) = 0;

  // The pause state lives in the check mark of the Pause menu item; the
  // pause speed button shows it as pressed (flat either way).
  virtual bool PauseChecked() const = 0;
  virtual void SetPauseChecked(bool checked) = 0;
  virtual void SetPauseButtonDown(bool down) = 0;

  // Picture box Image2 (the uncovered picture) and Image1 (over the well).
  virtual void SetPictureHeight(int pixels) = 0;
  virtual void SetPictureVisible(bool visible) = 0;
  virtual void SetWellImageHeight(int pixels) = 0;

  // Labels: the start prompt (Label5, Label6) and the home-page invitation
  // (Label2, Label3, Label4).
  virtual void HideStartPrompt() = 0;
  virtual void HideHomePageInvitation() = 0;
  // Label5, Label6, Label2, Label3, Label4 shown, in that order.
  virtual void ShowIdleLabels() = 0;

  // Score box Edit2.
  virtual void SetScoreText(const std::string& text) = 0;

  // Rendering: the game bitmaps are made afresh (and Timer2 enabled) at
  // every new game; RenderBoard composes the well and shows it at once.
  virtual void PrepareBoardBitmaps() = 0;
  virtual void RenderBoard() = 0;
  virtual void ClearPreview() = 0;
  virtual void DrawPreview(int kind, int rotation) = 0;
  // Invalidate and paint the whole client area before returning.
  virtual void RepaintNow() = 0;
  // Show the main window, bring it to the front, repaint it at once.
  virtual void ShowAndRaise() = 0;

  // The high-score window, shown modally; returns when it is closed.
  virtual void ShowHighScores() = 0;

  // Sounds. Each may throw an exception carrying the media error text.
  virtual void OpenRowSound() = 0;   // MediaPlayer2 := "menu.wav", opened
  virtual void PlayRowSound() = 0;   // MediaPlayer2 played
  virtual void PlayGoalSound() = 0;  // MediaPlayer1 := "win.wav", opened, played
};

}  // namespace stakko
