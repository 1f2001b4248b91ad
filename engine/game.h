#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/game_host.h"
#include "engine/game_state.h"
#include "engine/random_source.h"

namespace stakko {

// Virtual-key codes of the game keys; the window maps its toolkit's keys
// to these.
inline constexpr std::uint16_t kKeySpace = 32;
inline constexpr std::uint16_t kKeyLeft = 37;
inline constexpr std::uint16_t kKeyUp = 38;
inline constexpr std::uint16_t kKeyRight = 39;
inline constexpr std::uint16_t kKeyDown = 40;
inline constexpr std::uint16_t kKeyGrave = 192;  // the key left of 1

// The cheat of Shift with the key left of 1.
inline constexpr std::uint8_t kStraightKind = 3;
inline constexpr std::int32_t kCheatPoints = 450;

// Where every figure spawns.
inline constexpr std::int8_t kSpawnColumn = 3;
inline constexpr std::int8_t kSpawnRow = 0;

enum class FigureMode { Cut, Paste, None };

// The rules of play over the one GameState. The engine owns no timer and no
// clock: the window calls the operations below (ticks, keys, commands), and
// every window step goes out through the GameHost at its point in the order
// of steps. Random draws go through the RandomSource.
//
// A sound that fails while rows are cleared does not cut the row pass
// short: the pass completes, and the first such error is rethrown when the
// operation the window called has finished all its steps.
class Game {
 public:
  Game(GameHost& host, RandomSource& random);
  // Resumes from a given state: for tests and the headless driver.
  Game(GameHost& host, RandomSource& random, const GameState& start);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const GameState& State() const { return state_; }

  // What the main window's creation does to the state.
  void WindowCreated();
  // The picture chooser's OK.
  void ConfirmPicture();

  // The game cycle.
  void NewGame();
  void SpawnFigure();
  void AdvanceNextFigure();
  void Timer1Timer();
  void HardDrop();
  void EndGame();
  void ResetToIdle();
  void TogglePause();

  // The falling figure in the grid. Any mode text other than "cut" or
  // "paste" changes nothing.
  void ApplyFigure(std::string_view mode);
  void ApplyFigure(FigureMode mode);
  bool CanMoveDown(int kind, int rotation, int column, int row);
  bool FitsAt(int kind, int column, int rotation);
  void MoveFigure(int kind, int rotation);

  // Row clearing and progression.
  void ClearFullRows();
  void ScoreRow();
  void PlayRowSound();

  // The key handler, with a virtual-key code.
  void FormKeyDown(std::uint16_t vk, bool shift);

 private:
  // Marks an operation the window may call that can reach the row sounds;
  // the outermost one rethrows a sound error kept during its steps.
  class Operation {
   public:
    explicit Operation(Game& game) : game_(game) { ++game_.depth_; }
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    // Call at the end of the operation's steps.
    void Finish();

   private:
    Game& game_;
  };

  // Runs one sound of a row pass; a failure is kept, not thrown.
  template <typename Sound>
  bool PlayContained(Sound sound);

  void ScoreCountedRow();
  void SetFallInterval(std::uint32_t ms);
  void ForEachCell(int kind, int rotation, int column, int row, std::uint8_t value);
  std::uint8_t DrawKind(int count);
  std::uint8_t DrawRotation();

  GameHost& host_;
  RandomSource& random_;
  GameState state_;
  int depth_ = 0;
  std::exception_ptr soundError_;
};

}  // namespace stakko
