#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/game_host.h"
#include "engine/progression.h"

namespace stakko {

// A GameHost with no window: it keeps what the window would show, counts
// the window steps and, on request, logs them in order. It starts as the
// main window is left by its creation: both timers off, the fall period
// that of a new game, the pause mark off, the score box "0".
//
// Timers follow the window's rules: a different period restarts an enabled
// timer; enabling an enabled timer changes nothing.
class RecordingHost : public GameHost {
 public:
  // What the window shows.
  std::uint32_t timer1Interval = kStartFallMs;
  bool timer1Enabled = false;
  bool timer2Enabled = false;
  bool pauseChecked = false;
  bool pauseButtonDown = false;
  int pictureHeight = 0;
  bool pictureVisible = false;
  int wellImageHeight = 0;
  bool startPromptVisible = true;
  bool homePageInvitationVisible = true;
  std::string scoreText = "0";
  int previewKind = 0;  // 0 while the preview box is clear
  int previewRotation = 0;

  // How often each step happened.
  int timer1Starts = 0;    // enabled from disabled
  int timer1Restarts = 0;  // period changed while enabled
  int renders = 0;
  int repaints = 0;        // RepaintNow and ShowAndRaise
  int bitmapPreparations = 0;
  int rowSoundOpens = 0;
  int rowSounds = 0;
  int goalSounds = 0;
  int highScoreShows = 0;

  // Failures to inject: each throws a std::runtime_error with the text.
  std::string openRowSoundError;
  std::string rowSoundError;
  std::string goalSoundError;
  // Run while the high-score window would be open.
  std::function<void()> onHighScores;

  // The steps in order, by name ("RenderBoard", "SetTimer1Enabled(1)"),
  // kept only when asked for: a long game would fill memory.
  bool keepLog = false;
  std::vector<std::string> log;

  std::uint32_t Timer1Interval() const override { return timer1Interval; }
  void SetTimer1Interval(std::uint32_t ms) override;
  bool Timer1Enabled() const override { return timer1Enabled; }
  void SetTimer1Enabled(bool on) override;
  bool Timer2Enabled() const override { return timer2Enabled; }
  void SetTimer2Enabled(bool on) override;
  bool PauseChecked() const override { return pauseChecked; }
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

 private:
  void Log(const char* step);
  void Log(const char* step, long long value);
};

}  // namespace stakko
