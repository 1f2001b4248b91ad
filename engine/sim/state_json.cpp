/*
 * Turns the game state and the recorded window state into one line of JSON. StateJson creates a
 * JsonObject, has AddBoard write the well as an array of strings, then appends the remaining
 * fields one by one and closes the object. The text grows strictly in call order, so the order of
 * the calls is the order of the keys in the output.
 */
#include "engine/sim/state_json.h"

#include <cstdio>
#include <string_view>

namespace stakko {

namespace {

class JsonObject {
 public:
  void Key(std::string_view key) {
    // The opening brace comes with the first key, so Close needs at least one key before it to
    // give a complete object.
    text_ += first_ ? "{" : ",";
    first_ = false;
    String(key);
    text_ += ':';
  }
  void Number(std::string_view key, long long value) {
    Key(key);
    text_ += std::to_string(value);
  }
  void Boolean(std::string_view key, bool value) {
    Key(key);
    text_ += value ? "true" : "false";
  }
  void Text(std::string_view key, std::string_view value) {
    Key(key);
    String(value);
  }
  void String(std::string_view value) {
    text_ += '"';
    for (char c : value) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        text_ += escaped;
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }
  // Adds no quotes, escapes or commas; the caller must keep the JSON valid, as AddBoard does with
  // its brackets.
  void Raw(std::string_view text) { text_ += text; }
  std::string Close() { return text_ + "}"; }

 private:
  std::string text_;
  bool first_ = true;
};

void AddBoard(JsonObject& json, const Board& board) {
  json.Key("board");
  json.Raw("[");
  // The floor row is included. A cell with a value other than 1 prints as '.'.
  for (int row = 1; row <= kFloorRow; ++row) {
    std::string line;
    for (int column = 1; column <= kWellColumns; ++column)
      line += board.At(column, row) == 1 ? '#' : '.';
    if (row > 1) json.Raw(",");
    json.String(line);
  }
  json.Raw("]");
}

}  // namespace

std::string StateJson(const GameState& s, const RecordingHost& host) {
  JsonObject json;
  AddBoard(json, s.board);
  json.Number("CurKind", s.CurKind);
  json.Number("CurRotation", s.CurRotation);
  json.Number("CurColumn", s.CurColumn);
  json.Number("CurRow", s.CurRow);
  json.Number("PrevKind", s.PrevKind);
  json.Number("PrevRotation", s.PrevRotation);
  json.Number("PrevColumn", s.PrevColumn);
  json.Number("PrevRow", s.PrevRow);
  json.Number("NextKind", s.NextKind);
  json.Number("NextRotation", s.NextRotation);
  json.Number("KindCount", s.KindCount);
  json.Number("ScoreCounter", s.ScoreCounter);
  json.Number("FinalScore", s.FinalScore);
  json.Boolean("PictureChosen", s.PictureChosen);
  json.Boolean("GameActive", s.GameActive);
  json.Boolean("Running", s.Running);
  json.Boolean("JustSpawned", s.JustSpawned);
  json.Boolean("GoalSoundPlayed", s.GoalSoundPlayed);
  json.Boolean("Paused", host.pause_checked);
  json.Boolean("Timer1Enabled", host.timer1_enabled);
  json.Boolean("Timer2Enabled", host.timer2_enabled);
  json.Number("Timer1Interval", host.timer1_interval);
  json.Text("ScoreText", host.score_text);
  json.Number("PictureHeight", host.picture_height);
  json.Number("RowSounds", host.row_sounds);
  json.Number("GoalSounds", host.goal_sounds);
  json.Number("HighScoreShows", host.high_score_shows);
  return json.Close();
}

}  // namespace stakko
