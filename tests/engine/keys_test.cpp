/*
 * Sends key codes to FormKeyDown and checks when keys count at all, what they move or turn, and
 * that a key in play redraws even if it changes nothing. Expected boards are built with WithFigure
 * on an empty well, so a cell left behind shows up as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace stakko::testing {
namespace {

struct KeyPress {
  std::uint16_t vk;
  bool shift;
};

// Holds keys that act in play beside keys that do not, so the idle and paused test also reaches
// the acting ones.
constexpr KeyPress kEveryKind[] = {
    {kKeySpace, false}, {kKeyLeft, false},  {kKeyUp, false}, {kKeyRight, false}, {kKeyDown, false},
    {kKeyGrave, true},  {kKeyGrave, false}, {'A', false},    {16, true},         {17, false}};

using Keys = EngineTest;

TEST_F(Keys, IdleAndPausedGamesIgnoreEveryKey) {
  GameState idle = PlayingState();
  idle.GameActive = false;
  GameState paused = WithFigure(PlayingState(), 7, 1, 3, 4);
  paused.Running = false;
  for (const GameState& state : {idle, paused}) {
    Start(state);
    // Start only builds the game, so the host's pause mark is set by hand to agree with Running.
    host.pause_checked = !state.Running;
    for (KeyPress key : kEveryKind) game->FormKeyDown(key.vk, key.shift);
    EXPECT_EQ(S(), state);
    EXPECT_EQ(host.renders, 0);
  }
}

TEST_F(Keys, EveryKeyInPlayRedrawsTheFigure) {
  for (KeyPress key : {KeyPress{'A', false}, {16, true}, {17, false}, {kKeyGrave, false}}) {
    const GameState state = WithFigure(PlayingState(), 7, 1, 3, 4);
    Playing(state);
    // The host lives through the whole loop, so its count starts again for each key.
    host.renders = 0;
    game->FormKeyDown(key.vk, key.shift);
    EXPECT_EQ(S(), state) << key.vk;
    EXPECT_EQ(host.renders, 1) << key.vk;
  }
}

TEST_F(Keys, ArrowsMoveAndTurnTheFigureInTheGrid) {
  struct Case {
    KeyPress key;
    int column, rotation;
  } cases[] = {
      {{kKeyLeft, false}, 2, 1},
      {{kKeyRight, false}, 4, 1},
      {{kKeyUp, false}, 3, 2},
      {{kKeyLeft, true}, 2, 1},  // Shift changes nothing for the arrows
  };
  for (const Case& c : cases) {
    Playing(WithFigure(PlayingState(), 7, 1, 3, 4));
    game->FormKeyDown(c.key.vk, c.key.shift);
    EXPECT_EQ(S().CurColumn, c.column) << c.key.vk;
    EXPECT_EQ(S().CurRotation, c.rotation) << c.key.vk;
    EXPECT_EQ(S().board, WithFigure(PlayingState(), 7, c.rotation, c.column, 4).board) << c.key.vk;
  }
}

TEST_F(Keys, MovingTheFirstFigureBeforeTheFirstTickLeavesNoCopyBehind) {
  for (int kind = 1; kind <= 7; ++kind) {
    for (KeyPress key : {KeyPress{kKeyLeft, false}, {kKeyRight, false}, {kKeyUp, false}}) {
      // The queued value gives the wanted kind; the empty queue then answers 0, so the figure
      // starts in rotation 1.
      random.queue = {kind - 1};
      game->NewGame();
      game->FormKeyDown(key.vk, key.shift);
      ASSERT_TRUE(S().GameActive) << "kind " << kind << " key " << key.vk;
      GameState expected = PlayingState();
      // Rotation and column are taken from the game, since the point is not where the key leads
      // but that the grid holds a single copy there.
      expected = WithFigure(expected, kind, S().CurRotation, S().CurColumn, 0);
      EXPECT_EQ(S().board, expected.board) << "kind " << kind << " key " << key.vk;
    }
  }
}

TEST_F(Keys, ShiftWithTheGraveKeyQueuesTheBarAndAddsToTheCounterOnly) {
  GameState state = WithFigure(PlayingState(), 7, 1, 3, 4);
  state.NextKind = 5;
  Playing(state);
  host.preview_kind = 5;
  host.score_text = "1200";
  game->FormKeyDown(kKeyGrave, true);
  game->FormKeyDown(kKeyGrave, true);
  EXPECT_EQ(S().NextKind, 3);
  EXPECT_EQ(S().ScoreCounter, 900);
  EXPECT_EQ(S().KindCount, 7);
  EXPECT_EQ(host.score_text, "1200");
  EXPECT_EQ(host.preview_kind, 5) << "the preview keeps the figure drawn before";
  EXPECT_EQ(host.timer1_interval, 500u);

  // The drop leaves the figure in play; the tick after it spawns the queued kind.
  game->HardDrop();
  game->Timer1Timer();
  EXPECT_EQ(S().CurKind, 3) << "the bar spawns whatever the kind count";
}

}  // namespace
}  // namespace stakko::testing
