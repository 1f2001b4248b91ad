#include "engine/figure_table.h"
#include "engine/game.h"

namespace stakko {

namespace {
constexpr int kRotationAfterLast = kRotations + 1;
}  // namespace

void Game::ForEachCell(int kind, int rotation, int column, int row, std::uint8_t value) {
  const std::uint8_t* mask = FigureMask(kind, rotation);
  for (int j = 1; j <= kMaskSize; ++j) {
    for (int i = 1; i <= kMaskSize; ++i) {
      if (mask[(j - 1) * kMaskSize + (i - 1)] == 1) state_.board.Set(column + i, row + j, value);
    }
  }
}

void Game::ApplyFigure(std::string_view mode) {
  if (mode == "cut") {
    ApplyFigure(FigureMode::Cut);
  } else if (mode == "paste") {
    ApplyFigure(FigureMode::Paste);
  }
}

void Game::ApplyFigure(FigureMode mode) {
  if (mode == FigureMode::None) return;
  ForEachCell(state_.CurKind, state_.CurRotation, state_.CurColumn, state_.CurRow,
              mode == FigureMode::Paste ? 1 : 0);
}

bool Game::CanMoveDown(int kind, int rotation, int column, int row) {
  Operation operation(*this);
  // The falling figure never blocks itself, and its cells never complete a
  // row nor move down with the stack.
  ApplyFigure(FigureMode::Cut);
  bool result = true;
  const std::uint8_t* mask = FigureMask(kind, rotation);
  for (int j = 1; j <= kMaskSize; ++j) {
    for (int i = 1; i <= kMaskSize; ++i) {
      if (mask[(j - 1) * kMaskSize + (i - 1)] == 1 &&
          state_.board.At(column + i, row + j + 1) == 1) {
        result = false;
      }
    }
  }
  // Decided on the grid before the full rows go.
  ClearFullRows();
  ApplyFigure(FigureMode::Paste);
  operation.Finish();
  return result;
}

bool Game::FitsAt(int kind, int column, int rotation) {
  if (rotation == kRotationAfterLast) rotation = 1;
  // A figure that has just spawned is not in the grid yet. Taking it out and
  // putting it back would leave a copy at its spawn place, which the spawn
  // test that follows the move takes for settled cells: a key pressed before
  // a new game's first tick would end the game.
  const bool in_grid = !state_.JustSpawned;
  bool result = true;
  const std::uint8_t* mask = FigureMask(kind, rotation);
  for (int j = 1; j <= kMaskSize; ++j) {
    for (int i = 1; i <= kMaskSize; ++i) {
      if (mask[(j - 1) * kMaskSize + (i - 1)] != 1) continue;
      if (in_grid) ApplyFigure(FigureMode::Cut);
      if (state_.board.At(column + i, state_.CurRow + j) == 1) result = false;
      if (in_grid) ApplyFigure(FigureMode::Paste);
      if (column + i > kWellColumns || column + i < 1) result = false;
    }
  }
  return result;
}

void Game::MoveFigure(int kind, int rotation) {
  Operation operation(*this);
  // The spawn test. A lost game still finishes the steps below on the idle
  // state; nothing is drawn then, and the next game wipes the cells.
  if (state_.JustSpawned && !CanMoveDown(kind, rotation, state_.CurColumn, state_.CurRow)) {
    EndGame();
  }
  ForEachCell(state_.PrevKind, state_.PrevRotation, state_.PrevColumn, state_.PrevRow, 0);
  ForEachCell(kind, rotation, state_.CurColumn, state_.CurRow, 1);
  state_.JustSpawned = false;
  state_.PrevKind = static_cast<std::int8_t>(kind);
  state_.PrevRotation = static_cast<std::int8_t>(rotation);
  state_.PrevColumn = state_.CurColumn;
  state_.PrevRow = state_.CurRow;
  host_.RenderBoard();
  operation.Finish();
}

}  // namespace stakko
