#include "engine/recording_host.h"

#include <stdexcept>

namespace stakko {

void RecordingHost::Log(const char* step) {
  if (keepLog) log.emplace_back(step);
}

void RecordingHost::Log(const char* step, long long value) {
  if (keepLog) log.push_back(std::string(step) + "(" + std::to_string(value) + ")");
}

void RecordingHost::SetTimer1Interval(std::uint32_t ms) {
  Log("SetTimer1Interval", ms);
  if (ms == timer1Interval) return;
  timer1Interval = ms;
  if (timer1Enabled) ++timer1Restarts;
}

void RecordingHost::SetTimer1Enabled(bool on) {
  Log("SetTimer1Enabled", on);
  if (on && !timer1Enabled) ++timer1Starts;
  timer1Enabled = on;
}

void RecordingHost::SetTimer2Enabled(bool on) {
  Log("SetTimer2Enabled", on);
  timer2Enabled = on;
}

void RecordingHost::SetPauseChecked(bool checked) {
  Log("SetPauseChecked", checked);
  pauseChecked = checked;
}

void RecordingHost::SetPauseButtonDown(bool down) {
  Log("SetPauseButtonDown", down);
  pauseButtonDown = down;
}

void RecordingHost::SetPictureHeight(int pixels) {
  Log("SetPictureHeight", pixels);
  pictureHeight = pixels;
}

void RecordingHost::SetPictureVisible(bool visible) {
  Log("SetPictureVisible", visible);
  pictureVisible = visible;
}

void RecordingHost::SetWellImageHeight(int pixels) {
  Log("SetWellImageHeight", pixels);
  wellImageHeight = pixels;
}

void RecordingHost::HideStartPrompt() {
  Log("HideStartPrompt");
  startPromptVisible = false;
}

void RecordingHost::HideHomePageInvitation() {
  Log("HideHomePageInvitation");
  homePageInvitationVisible = false;
}

void RecordingHost::ShowIdleLabels() {
  Log("ShowIdleLabels");
  startPromptVisible = true;
  homePageInvitationVisible = true;
}

void RecordingHost::SetScoreText(const std::string& text) {
  if (keepLog) log.push_back("SetScoreText(" + text + ")");
  scoreText = text;
}

void RecordingHost::PrepareBoardBitmaps() {
  Log("PrepareBoardBitmaps");
  ++bitmapPreparations;
  // Making the well's bitmaps starts the repaint timer.
  timer2Enabled = true;
}

void RecordingHost::RenderBoard() {
  Log("RenderBoard");
  ++renders;
}

void RecordingHost::ClearPreview() {
  Log("ClearPreview");
  previewKind = 0;
  previewRotation = 0;
}

void RecordingHost::DrawPreview(int kind, int rotation) {
  if (keepLog) log.push_back("DrawPreview(" + std::to_string(kind) + "," + std::to_string(rotation) + ")");
  previewKind = kind;
  previewRotation = rotation;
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
  ++highScoreShows;
  if (onHighScores) onHighScores();
}

void RecordingHost::OpenRowSound() {
  Log("OpenRowSound");
  if (!openRowSoundError.empty()) throw std::runtime_error(openRowSoundError);
  ++rowSoundOpens;
}

void RecordingHost::PlayRowSound() {
  Log("PlayRowSound");
  if (!rowSoundError.empty()) throw std::runtime_error(rowSoundError);
  ++rowSounds;
}

void RecordingHost::PlayGoalSound() {
  Log("PlayGoalSound");
  if (!goalSoundError.empty()) throw std::runtime_error(goalSoundError);
  ++goalSounds;
}

}  // namespace stakko
