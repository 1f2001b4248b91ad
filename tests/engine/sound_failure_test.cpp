/*
 * Checks that a failing sound does not cut an engine operation short. Each test installs a board
 * through Playing, sets an error text on the recording host, and runs the operation inside
 * Failure, which turns the exception into a string. The board, score and host are then inspected
 * as the finished operation left them. A text stays set on the host until cleared, so a follow-up
 * step has to clear it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace stakko::testing {
namespace {

// Two settled full rows and a figure falling above them: any downward test
// clears the rows.
GameState TwoFullRowsUnderAFallingFigure() {
  GameState state = PlayingState();
  PutRows(state.board, {"#.........", "##########", "##########"});
  return WithFigure(state, 6, 1, 3, 2);
}

// The floor is row 21, so the stack starts on rows 18 to 20; with both full rows gone, the lone
// block has dropped from row 18 to row 20.
void ExpectRowsClearedAndFigureInGrid(const GameState& s) {
  EXPECT_EQ(s.ScoreCounter, 14);  // both rows counted, then the square 4
  EXPECT_FALSE(s.JustSpawned);
  Board settled = s.board;
  const std::uint8_t* mask = FigureMask(s.CurKind, s.CurRotation);
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 4; ++i) {
      if (!mask[(j - 1) * 4 + (i - 1)]) continue;
      EXPECT_EQ(s.board.At(s.CurColumn + i, s.CurRow + j), 1);
      // Lifting the figure off the copy leaves only the settled stack for the row comparison
      // below.
      settled.Set(s.CurColumn + i, s.CurRow + j, 0);
    }
  }
  EXPECT_EQ(Rows(settled, 18, 21),
            (std::vector<std::string>{"..........", "..........", "#.........", "##########"}));
}

class SoundFailure : public EngineTest {
 protected:
  // Runs the operation and returns the message it threw, or "" if none.
  std::string Failure(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(SoundFailure, RowSoundErrorSurfacesOnceAfterTheWholeOperation) {
  struct Case {
    const char* what;
    std::function<void(Game&)> operation;
  } cases[] = {
      {"fall tick", [](Game& g) { g.Timer1Timer(); }},
      {"drop key", [](Game& g) { g.FormKeyDown(kKeySpace, false); }},
      {"hard drop", [](Game& g) { g.HardDrop(); }},
      {"downward test", [](Game& g) { g.CanMoveDown(6, 1, 3, 2); }},
  };
  for (const Case& c : cases) {
    Playing(TwoFullRowsUnderAFallingFigure());
    host.row_sound_error = "The device is not ready";
    const int renders_before = host.renders;

    EXPECT_EQ(Failure([&] { c.operation(*game); }), "The device is not ready") << c.what;
    ExpectRowsClearedAndFigureInGrid(S());
    EXPECT_EQ(host.score_text, "1000") << c.what;
    // The bare downward test is exempt from the redraw check.
    if (std::string(c.what) != "downward test") {
      EXPECT_GT(host.renders, renders_before) << c.what;
    }

    // With the host no longer failing, a second tick would throw only if the engine had kept the
    // old error.
    host.row_sound_error.clear();
    EXPECT_EQ(Failure([&] { game->Timer1Timer(); }), "")
        << c.what << ": nothing left over for the next operation";
  }
}

TEST_F(SoundFailure, GoalSoundErrorLeavesTheGoalUnplayedAndTheFirstErrorWins) {
  GameState state = TwoFullRowsUnderAFallingFigure();
  state.ScoreCounter = 503;
  Playing(state);
  host.row_sound_error = "row sound failed";
  host.goal_sound_error = "goal sound failed";

  EXPECT_EQ(Failure([&] { game->Timer1Timer(); }), "row sound failed");
  EXPECT_EQ(S().ScoreCounter, 507);  // neither row counted; the square 4
  EXPECT_FALSE(S().GoalSoundPlayed);

  host.row_sound_error.clear();
  host.goal_sound_error.clear();
  // Continues from the resulting state, still at 507, with one new full row so that the goal sound
  // is tried again.
  GameState next = S();
  PutRows(next.board, {"##########"});
  Playing(next);
  EXPECT_EQ(Failure([&] { game->Timer1Timer(); }), "");
  EXPECT_TRUE(S().GoalSoundPlayed);
  EXPECT_EQ(host.goal_sounds, 1);
}

TEST_F(SoundFailure, ErrorOnTheSpawnTestStillEndsTheGameFirst) {
  GameState state = PlayingState();
  // Column 5 is filled up to row 4 to block the next figure, while the falling square fills
  // columns 9 and 10 of row 20, so one tick both completes a row and ends the game.
  for (int row = 4; row <= 19; ++row) state.board.Set(5, row, 1);
  PutRows(state.board, {"########.."});
  state = WithFigure(state, 6, 1, 7, 17);
  state.NextKind = 6;
  Playing(state);
  host.row_sound_error = "row sound failed";

  EXPECT_EQ(Failure([&] { game->Timer1Timer(); }), "row sound failed");
  EXPECT_EQ(host.high_score_shows, 1);
  EXPECT_FALSE(S().GameActive);
  EXPECT_FALSE(host.timer1_enabled);
}

}  // namespace
}  // namespace stakko::testing
