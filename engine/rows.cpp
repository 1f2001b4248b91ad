#include <cstdint>
#include <string>

#include "engine/game.h"
#include "engine/progression.h"

namespace stakko {

template <typename Sound>
bool Game::PlayContained(Sound sound) {
  try {
    sound();
    return true;
  } catch (...) {
    // The pass must still remove every full row and the falling figure must
    // go back into the grid; the first error is reported afterwards.
    if (!soundError_) soundError_ = std::current_exception();
    return false;
  }
}

void Game::ClearFullRows() {
  Operation operation(*this);
  std::uint8_t rows_this_pass = 0;
  // From the top down: a removal moves only rows already examined, so one
  // pass finds every full row. The floor is never examined.
  for (int row = 1; row <= kWellRows; ++row) {
    if (!state_.board.RowFull(row)) continue;
    ++rows_this_pass;
    ScoreRow();
    for (int above = row - 1; above >= 1; --above) state_.board.CopyRow(above, above + 1);
    state_.board.ClearRows(1, 1);
  }
  state_.ScoreCounter = WrappingAdd(state_.ScoreCounter, rows_this_pass * rows_this_pass);
  operation.Finish();
}

void Game::ScoreRow() {
  Operation operation(*this);
  PlayContained([this] { PlayRowSound(); });
  if (InGoalWindow(state_.ScoreCounter)) {
    // Rows in the goal window are not counted; only the pass squares move
    // the counter on.
    if (!state_.GoalSoundPlayed && PlayContained([this] { host_.PlayGoalSound(); })) {
      state_.GoalSoundPlayed = true;
    }
  } else {
    ScoreCountedRow();
  }
  operation.Finish();
}

void Game::ScoreCountedRow() {
  const std::int32_t on_entry = state_.ScoreCounter;
  SetFallInterval(ReducedFallInterval(host_.Timer1Interval(), FallReduction(on_entry)));
  state_.ScoreCounter = WrappingAdd(on_entry, kPointsPerRow);
  state_.KindCount = KindCountFor(state_.ScoreCounter, state_.KindCount);
  if (state_.ScoreCounter < kPictureFullHeight && state_.PictureChosen) {
    host_.SetPictureHeight(state_.ScoreCounter);
  }
  // The square a pass adds shows only from the next counted row on.
  host_.SetScoreText(std::to_string(WrappingMultiply(state_.ScoreCounter, kScorePerPoint)));
}

void Game::PlayRowSound() { host_.PlayRowSound(); }

}  // namespace stakko
