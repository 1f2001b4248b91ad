/*
 * Carries out window steps on plain fields: each call is first logged if logging is on, then sets
 * the field that mirrors the window or raises a counter. The getters read the same fields, so an
 * interval or pause mark stored here steers what the engine does next. Sound steps throw instead
 * when an error text has been set.
 */
#include "engine/recording_host.h"

#include <stdexcept>

namespace stakko {

void RecordingHost::Log(const char* step) {
  if (keep_log) log.emplace_back(step);
}

// The wide parameter holds a bool, an int or an unsigned 32-bit value unchanged; a bool is logged
// as 0 or 1.
void RecordingHost::Log(const char* step, long long value) {
  if (keep_log) log.push_back(std::string(step) + "(" + std::to_string(value) + ")");
}

void RecordingHost::SetTimer1Interval(std::uint32_t ms) {
  Log("SetTimer1Interval", ms);
  // A call with the same period is still logged but leaves the restart count alone.
  if (ms == timer1_interval) return;
  timer1_interval = ms;
  if (timer1_enabled) ++timer1_restarts;
}

void RecordingHost::SetTimer1Enabled(bool on) {
  Log("SetTimer1Enabled", on);
  // Compares with the old state, so this must come before the assignment; enabling twice counts
  // one start.
  if (on && !timer1_enabled) ++timer1_starts;
  timer1_enabled = on;
}

void RecordingHost::SetTimer2Enabled(bool on) {
  Log("SetTimer2Enabled", on);
  timer2_enabled = on;
}

void RecordingHost::SetPauseChecked(bool checked) {
  Log("SetPauseChecked", checked);
  pause_checked = checked;
}

void RecordingHost::SetPauseButtonDown(bool down) {
  Log("SetPauseButtonDown", down);
  pause_button_down = down;
}

void RecordingHost::SetPictureHeight(int pixels) {
  Log("SetPictureHeight", pixels);
  picture_height = pixels;
}

void RecordingHost::SetPictureVisible(bool visible) {
  Log("SetPictureVisible", visible);
  picture_visible = visible;
}

void RecordingHost::SetWellImageHeight(int pixels) {
  Log("SetWellImageHeight", pixels);
  well_image_height = pixels;
}

void RecordingHost::HideStartPrompt() {
  Log("HideStartPrompt");
  start_prompt_visible = false;
}

void RecordingHost::HideHomePageInvitation() {
  Log("HideHomePageInvitation");
  home_page_invitation_visible = false;
}

void RecordingHost::ShowIdleLabels() {
  Log("ShowIdleLabels");
  start_prompt_visible = true;
  home_page_invitation_visible = true;
}

void RecordingHost::SetScoreText(const std::string& text) {
  if (keep_log) log.push_back("SetScoreText(" + text + ")");
  score_text = text;
}

// The repaint timer is switched on through its field, so the log shows no separate
// SetTimer2Enabled entry.
void RecordingHost::PrepareBoardBitmaps() {
  Log("PrepareBoardBitmaps");
  ++bitmap_preparations;
  // Making the well's bitmaps starts the repaint timer.
  timer2_enabled = true;
}

void RecordingHost::RenderBoard() {
  Log("RenderBoard");
  ++renders;
}

void RecordingHost::ClearPreview() {
  Log("ClearPreview");
  preview_kind = 0;
  preview_rotation = 0;
}

void RecordingHost::DrawPreview(int kind, int rotation) {
  if (keep_log)
    log.push_back("DrawPreview(" + std::to_string(kind) + "," + std::to_string(rotation) + ")");
  preview_kind = kind;
  preview_rotation = rotation;
}

void RecordingHost::RepaintNow() {
  Log("RepaintNow");
  ++repaints;
}

void RecordingHost::ShowAndRaise() {
  Log("ShowAndRaise");
  ++repaints;
}

void RecordingHost::ShowHighScores() {
  Log("ShowHighScores");
  ++high_score_shows;
  // An empty std::function would throw when called. The callback runs before EndGame resets the
  // state, so it can still see the finished game's ScoreCounter.
  if (onHighScores) onHighScores();
}

void RecordingHost::OpenRowSound() {
  Log("OpenRowSound");
  // Throws after logging but before counting, so a failed open appears in the log and not in
  // row_sound_opens.
  if (!open_row_sound_error.empty()) throw std::runtime_error(open_row_sound_error);
  ++row_sound_opens;
}

void RecordingHost::PlayRowSound() {
  Log("PlayRowSound");
  if (!row_sound_error.empty()) throw std::runtime_error(row_sound_error);
  ++row_sounds;
}

void RecordingHost::PlayGoalSound() {
  Log("PlayGoalSound");
  // Likewise, goal_sounds counts only the plays that did not throw.
  if (!goal_sound_error.empty()) throw std::runtime_error(goal_sound_error);
  ++goal_sounds;
}

}  // namespace stakko
