#include "engine/game.h"

#include "engine/figure_table.h"
#include "engine/progression.h"

namespace stakko {

namespace {
constexpr int kKindCountAtIdle = 7;
}  // namespace

Game::Game(GameHost& host, RandomSource& random) : host_(host), random_(random) {}

Game::Game(GameHost& host, RandomSource& random, const GameState& start)
    : host_(host), random_(random), state_(start) {}

Game::Operation::~Operation() {
  // An error of another kind may be leaving the operation: a kept sound
  // error must not surface in a later, unrelated one.
  if (--game_.depth_ == 0) game_.soundError_ = nullptr;
}

void Game::Operation::Finish() {
  if (game_.depth_ == 1 && game_.soundError_) {
    std::exception_ptr error = game_.soundError_;
    game_.soundError_ = nullptr;
    std::rethrow_exception(error);
  }
}

void Game::WindowCreated() {
  state_.Running = true;
  state_.GameActive = false;
}

void Game::ConfirmPicture() { state_.PictureChosen = true; }

std::uint8_t Game::DrawKind(int count) {
  return static_cast<std::uint8_t>(1 + random_.Below(count));
}

std::uint8_t Game::DrawRotation() {
  return static_cast<std::uint8_t>(1 + random_.Below(kRotations));
}

void Game::SetFallInterval(std::uint32_t ms) {
  // Only a different period restarts the fall timer; the same one leaves
  // the tick that is due where it is.
  if (host_.Timer1Interval() != ms) host_.SetTimer1Interval(ms);
}

void Game::NewGame() {
  state_.GoalSoundPlayed = false;
  SetFallInterval(kStartFallMs);
  host_.SetPictureHeight(0);
  state_.ScoreCounter = 0;
  host_.HideStartPrompt();
  // The invitation shares the right-hand panel with the picture to uncover.
  if (state_.PictureChosen) host_.HideHomePageInvitation();
  state_.KindCount = kStartKindCount;
  // A row sound that cannot be opened stops the new game here.
  host_.OpenRowSound();
  random_.Reseed();
  state_.NextKind = DrawKind(state_.KindCount);
  state_.board.ClearWithFloor();
  state_.GameActive = true;
  host_.SetPictureVisible(true);
  host_.PrepareBoardBitmaps();
  // The first figure is neither pasted nor drawn here: the first tick or
  // key does it.
  SpawnFigure();
  host_.SetTimer1Enabled(true);
}

void Game::SpawnFigure() {
  state_.CurColumn = kSpawnColumn;
  AdvanceNextFigure();
  // The new figure takes the rotation just drawn for the one after it.
  state_.CurRotation = static_cast<std::int8_t>(state_.NextRotation);
  state_.CurRow = kSpawnRow;
  state_.JustSpawned = true;
  // The Prev fields point at the new figure, so the resting one is no
  // longer erased: it has settled.
  state_.PrevKind = state_.CurKind;
  state_.PrevRotation = state_.CurRotation;
  state_.PrevColumn = state_.CurColumn;
  state_.PrevRow = state_.CurRow;
}

void Game::AdvanceNextFigure() {
  host_.ClearPreview();
  state_.CurKind = static_cast<std::int8_t>(state_.NextKind);
  state_.NextKind = DrawKind(state_.KindCount);
  state_.NextRotation = DrawRotation();
  host_.DrawPreview(state_.NextKind, state_.NextRotation);
}

void Game::Timer1Timer() {
  Operation operation(*this);
  if (!state_.Running) return;
  if (state_.GameActive) {
    if (CanMoveDown(state_.CurKind, state_.CurRotation, state_.CurColumn, state_.CurRow)) {
      ++state_.CurRow;
    } else {
      SpawnFigure();
    }
  }
  MoveFigure(state_.CurKind, state_.CurRotation);
  operation.Finish();
}

void Game::HardDrop() {
  Operation operation(*this);
  // Every step is drawn; the figure rests where it stops, and the next one
  // spawns only at the next tick.
  while (CanMoveDown(state_.CurKind, state_.CurRotation, state_.CurColumn, state_.CurRow)) {
    ++state_.CurRow;
    MoveFigure(state_.CurKind, state_.CurRotation);
  }
  operation.Finish();
}

void Game::EndGame() {
  host_.SetTimer1Enabled(false);
  state_.board.ClearRows(1, kWellRows);
  host_.RepaintNow();
  state_.FinalScore = WrappingMultiply(state_.ScoreCounter, kScorePerPoint);
  if (state_.ScoreCounter != 0) host_.ShowHighScores();
  ResetToIdle();
}

void Game::ResetToIdle() {
  state_.PictureChosen = false;
  host_.SetTimer1Enabled(false);
  host_.SetTimer2Enabled(false);
  state_.CurColumn = kSpawnColumn;
  // Draws with the kind count the game reached; the count is reset below.
  AdvanceNextFigure();
  state_.CurRotation = static_cast<std::int8_t>(DrawRotation());
  state_.CurRow = kSpawnRow;
  host_.SetPictureHeight(0);
  host_.SetWellImageHeight(0);
  state_.ScoreCounter = 0;
  host_.SetScoreText("0");
  host_.ShowIdleLabels();
  state_.KindCount = kStartKindCount;
  state_.NextKind = DrawKind(kKindCountAtIdle);
  state_.board.ClearWithFloor();
  state_.GameActive = false;
  state_.JustSpawned = false;
  host_.SetPictureVisible(false);
  host_.SetWellImageHeight(0);
  host_.ShowAndRaise();
}

void Game::TogglePause() {
  if (!state_.GameActive) return;
  if (!host_.PauseChecked()) {
    host_.SetPauseChecked(true);
    host_.SetPauseButtonDown(true);
    // The repaint timer keeps the well and the preview on screen while
    // nothing else draws them.
    host_.SetTimer2Enabled(true);
    host_.SetTimer1Enabled(false);
    state_.Running = false;
  } else {
    host_.SetPauseButtonDown(false);
    host_.SetPauseChecked(false);
    host_.SetTimer1Enabled(true);
    state_.Running = true;
  }
}

}  // namespace stakko
