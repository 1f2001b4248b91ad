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
  std::uint32_t timer1_interval = kStartFallMs;
  bool timer1_enabled = false;
  bool timer2_enabled = false;
  bool pause_checked = false;
  bool pause_button_down = false;
  int picture_height = 0;
  bool picture_visible = false;
  int well_image_height = 0;
  bool start_prompt_visible = true;
  bool home_page_invitation_visible = true;
  std::string score_text = "0";
  int preview_kind = 0;  // 0 while the preview box is clear
  int preview_rotation = 0;

  // How often each step happened.
  int timer1_starts = 0;    // enabled from disabled
  int timer1_restarts = 0;  // period changed while enabled
  int renders = 0;
  int repaints = 0;  // RepaintNow and ShowAndRaise
  int bitmap_preparations = 0;
  int row_sound_opens = 0;
  int row_sounds = 0;
  int goal_sounds = 0;
  int high_score_shows = 0;

  // Failures to inject: each throws a std::runtime_error with the text.
  std::string open_row_sound_error;
  std::string row_sound_error;
  std::string goal_sound_error;
  // Run while the high-score window would be open.
  std::function<void()> onHighScores;

  // The steps in order, by name ("RenderBoard", "SetTimer1Enabled(1)"),
  // kept only when asked for: a long game would fill memory.
  bool keep_log = false;
  std::vector<std::string> log;

  std::uint32_t Timer1Interval() const override { return timer1_interval; }
  void SetTimer1Interval(std::uint32_t ms) override;
  bool Timer1Enabled() const override { return timer1_enabled; }
  void SetTimer1Enabled(bool on) override;
  bool Timer2Enabled() const override { return timer2_enabled; }
  void SetTimer2Enabled(bool on) override;
  bool PauseChecked() const override { return pause_checked; }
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
