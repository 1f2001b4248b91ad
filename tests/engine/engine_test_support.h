#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/figure_table.h"
#include "engine/game.h"
#include "engine/game_state.h"
#include "engine/random_source.h"
#include "engine/recording_host.h"

namespace stakko::testing {

// Hands out queued values, then 0; remembers every n it was asked for.
class ScriptedRandom : public RandomSource {
 public:
  std::deque<int> queue;
  std::vector<int> asked;
  int reseeds = 0;

  void Reseed() override { ++reseeds; }
  int Below(int n) override {
    asked.push_back(n);
    if (queue.empty()) return 0;
    const int value = queue.front();
    queue.pop_front();
    return value;
  }
};

// Rows of the well, top down, as '#' (1) and '.' (0), columns 1..10.
inline std::vector<std::string> Rows(const Board& board, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string line;
    for (int column = 1; column <= kWellColumns; ++column)
      line += board.At(column, row) ? '#' : '.';
    rows.push_back(line);
  }
  return rows;
}

// Writes rows given as in Rows() so that the last one lands on `last_row`.
inline void PutRows(Board& board, const std::vector<std::string>& rows, int last_row = kWellRows) {
  int row = last_row - static_cast<int>(rows.size()) + 1;
  for (const std::string& line : rows) {
    for (int column = 1; column <= kWellColumns; ++column)
      board.Set(column, row, line[column - 1] == '#');
    ++row;
  }
}

// A game in play with the well empty and nothing falling yet: as NewGame
// leaves it, before any figure is in the grid.
inline GameState PlayingState() {
  GameState state;
  state.board.ClearWithFloor();
  state.GameActive = true;
  state.Running = true;
  state.KindCount = 7;
  state.NextKind = 1;
  state.NextRotation = 1;
  return state;
}

// A game whose falling figure stands in the grid at the given placement.
inline GameState WithFigure(GameState state, int kind, int rotation, int column, int row) {
  state.CurKind = state.PrevKind = static_cast<std::int8_t>(kind);
  state.CurRotation = state.PrevRotation = static_cast<std::int8_t>(rotation);
  state.CurColumn = state.PrevColumn = static_cast<std::int8_t>(column);
  state.CurRow = state.PrevRow = static_cast<std::int8_t>(row);
  const std::uint8_t* mask = FigureMask(kind, rotation);
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 4; ++i) {
      if (mask[(j - 1) * 4 + (i - 1)]) state.board.Set(column + i, row + j, 1);
    }
  }
  return state;
}

// A recording host and a scripted random source around one game.
class EngineTest : public ::testing::Test {
 protected:
  // The host as a running game leaves it.
  void Playing(const GameState& state) {
    host.timer1_enabled = true;
    host.timer2_enabled = true;
    Start(state);
  }
  void Start(const GameState& state) { game = std::make_unique<Game>(host, random, state); }
  const GameState& S() const { return game->State(); }

  RecordingHost host;
  ScriptedRandom random;
  std::unique_ptr<Game> game = std::make_unique<Game>(host, random);
};

}  // namespace stakko::testing
