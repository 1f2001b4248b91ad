#pragma once

#include <cstdint>

#include "engine/board.h"

namespace stakko {

// The one state record of the game. Every field starts at zero or false;
// the main window's creation then sets Running (see Game::WindowCreated).
// The widths are the game's own: the offsets and kinds are signed bytes,
// the next figure and the kind count unsigned bytes, the counters 32-bit.
struct GameState {
  Board board;

  // The falling figure: kind 1..12, rotation 1..4, and the offsets that are
  // added to its mask's column and row.
  std::int8_t CurKind = 0;
  std::int8_t CurRotation = 0;
  std::int8_t CurColumn = 0;
  std::int8_t CurRow = 0;

  // The placement MoveFigure pasted last and erases next.
  std::int8_t PrevKind = 0;
  std::int8_t PrevRotation = 0;
  std::int8_t PrevColumn = 0;
  std::int8_t PrevRow = 0;

  // The figure that spawns next, as the preview shows it.
  std::uint8_t NextKind = 0;
  std::uint8_t NextRotation = 0;

  // Kinds 1..KindCount can be drawn: 7, 8, 9, 10 or 12.
  std::uint8_t KindCount = 0;

  // Progress of the current game; the score shown is 100 times it.
  std::int32_t ScoreCounter = 0;
  // ScoreCounter x 100, captured when a game ends.
  std::int32_t FinalScore = 0;

  bool PictureChosen = false;  // the player confirmed a picture
  bool GameActive = false;     // a game is in progress
  bool Running = false;        // the fall tick may act; false only while paused
  bool JustSpawned = false;    // the falling figure is not in the grid yet
  bool GoalSoundPlayed = false;

  bool operator==(const GameState&) const = default;
};

}  // namespace stakko
