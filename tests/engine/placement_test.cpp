/*
 * Checks where a figure may stand and what its moves do to the grid, from walls and turns to the
 * chain of landing, row clearing and the next spawn. The falling figure shares one grid with the
 * settled cells, so it has to be cut out before a placement is tested and pasted back afterwards.
 * The previous placement says where to erase and the current one where to paste; MoveFigure brings
 * the two together again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"

namespace stakko::testing {
namespace {

using Placement = EngineTest;

TEST_F(Placement, ShiftsStopAtTheWallsWhereTheFigureItselfEnds) {
  // A grid column is the offset plus the mask column. The lying bar runs from 0 + 1 = 1 to 6 + 4 =
  // 10, and the upright one, in mask column 2 alone, from -1 + 2 = 1 to 8 + 2 = 10.
  struct Case {
    int kind, rotation;
    int leftmost_offset, rightmost_offset;
  } cases[] = {
      {1, 1, -1, 7},  // first mask column empty: the offset goes below 1
      {3, 1, 0, 6},   // a row of four fills mask columns 1..4
      {3, 2, -1, 8},  // upright: only mask column 2
      {6, 3, -1, 7}, {10, 1, 0, 7},
  };
  for (const Case& c : cases) {
    for (auto [key, expected] :
         {std::pair{kKeyLeft, c.leftmost_offset}, {kKeyRight, c.rightmost_offset}}) {
      Playing(WithFigure(PlayingState(), c.kind, c.rotation, 3, 5));
      // The longest way is five steps, from 3 to 8, so twelve presses also try to push the figure
      // past the wall.
      for (int press = 0; press < 12; ++press) game->FormKeyDown(key, false);
      EXPECT_EQ(S().CurColumn, expected)
          << "kind " << c.kind << " rotation " << c.rotation << " key " << key;
      // The figure stands in the grid wholly inside the well.
      int cells = 0;
      for (int row = 1; row <= kWellRows; ++row) {
        for (int column = Board::kFirstColumn; column <= Board::kLastColumn; ++column)
          cells += S().board.At(column, row);
      }
      EXPECT_EQ(cells, c.kind <= 7 ? 4 : 5);
    }
  }
}

TEST_F(Placement, ShiftIntoASettledCellIsRefused) {
  GameState state = WithFigure(PlayingState(), 6, 1, 3, 5);  // cells in columns 5, 6, rows 7, 8
  state.board.Set(4, 8, 1);
  Playing(state);
  // The shift needs (4, 7) and (4, 8); one taken cell refuses it as a whole.
  game->FormKeyDown(kKeyLeft, false);
  EXPECT_EQ(S().CurColumn, 3);
  EXPECT_EQ(S().board.At(4, 8), 1);
  game->FormKeyDown(kKeyRight, false);
  EXPECT_EQ(S().CurColumn, 4);
}

TEST_F(Placement, TurnsAreTestedInPlaceAndRefusedWhole) {
  // Upright at offset -1 the bar would turn into columns 0 to 3, at offset 8 into columns 9 to 12,
  // and lying at row 17 into rows 18 to 21.
  struct Case {
    const char* what;
    int kind, rotation, column, row;
    int expected_rotation;
  } cases[] = {
      {"open well", 7, 1, 3, 5, 2},
      {"from 4 back to 1", 7, 4, 3, 5, 1},
      {"upright bar at the left wall needs column 0", 3, 2, -1, 5, 2},
      {"upright bar at the right wall", 3, 2, 8, 5, 2},
      {"lying bar on the floor would reach row 21", 3, 1, 3, 17, 1},
      {"the square only counts up", 6, 4, 3, 5, 1},
  };
  for (const Case& c : cases) {
    Playing(WithFigure(PlayingState(), c.kind, c.rotation, c.column, c.row));
    const Board before = S().board;
    game->FormKeyDown(kKeyUp, false);
    EXPECT_EQ(S().CurRotation, c.expected_rotation) << c.what;
    EXPECT_EQ(S().CurColumn, c.column) << c.what;  // never moved aside
    // A refused turn must leave the cells alone, and so must the square's, which changes only the
    // rotation number.
    if (c.expected_rotation == c.rotation || c.kind == 6) {
      EXPECT_EQ(S().board, before) << c.what;
    }
  }
}

TEST_F(Placement, TurnIntoASettledCellIsRefused) {
  GameState state = WithFigure(PlayingState(), 3, 1, 3, 5);  // row 8, columns 4..7
  state.board.Set(5, 9, 1);                                  // rotation 2 needs column 5, rows 6..9
  Playing(state);
  // Of the four cells needed, (5, 6) and (5, 7) are free and (5, 8) is the figure's own, so (5, 9)
  // alone decides.
  game->FormKeyDown(kKeyUp, false);
  EXPECT_EQ(S().CurRotation, 1);
}

TEST_F(Placement, CanMoveDownLooksOnlyBelowEachCellAndIgnoresTheFigureItself) {
  struct Case {
    const char* what;
    int kind, rotation, row;
    int block_column, block_row;  // 0: nothing settled
    bool expected;
  } cases[] = {
      {"upright bar in the air", 3, 2, 5, 0, 0, true},
      {"resting on the floor", 3, 2, 16, 0, 0, false},
      {"lowest cell above a settled cell", 7, 1, 5, 5, 8, false},
      {"a side cell above a settled cell", 7, 1, 5, 4, 8, false},
      {"settled cell beside, not below", 7, 1, 5, 3, 7, true},
  };
  for (const Case& c : cases) {
    GameState state = WithFigure(PlayingState(), c.kind, c.rotation, 3, c.row);
    if (c.block_column) state.board.Set(c.block_column, c.block_row, 1);
    Playing(state);
    // The figure's own cells must not count as obstacles: in the upright bar each upper cell
    // stands on another. At row 16 the bar fills rows 17 to 20, right on the floor.
    EXPECT_EQ(game->CanMoveDown(c.kind, c.rotation, 3, c.row), c.expected) << c.what;
    EXPECT_EQ(S().board, state.board) << c.what << ": the figure is back in the grid";
  }
}

TEST_F(Placement, ApplyFigureCutsAndPastesOnlyForItsTwoModes) {
  const GameState state = WithFigure(PlayingState(), 9, 2, 2, 4);
  Start(state);
  // The mode has to match exactly, including case and spaces; an unmatched one changes nothing.
  for (const char* other : {"", "Cut", "paste ", "copy"}) {
    game->ApplyFigure(other);
    EXPECT_EQ(S().board, state.board) << other;
  }
  game->ApplyFigure("cut");
  EXPECT_EQ(S().board, PlayingState().board);
  game->ApplyFigure("paste");
  EXPECT_EQ(S().board, state.board);
}

TEST_F(Placement, MoveFigureErasesThePastedPlacementAndPastesTheCurrentOne) {
  // WithFigure sets previous and current placement alike. Changing CurRow alone leaves PrevRow and
  // the grid at 5, which is how MoveFigure knows what to erase.
  GameState state = WithFigure(PlayingState(), 2, 1, 3, 5);
  state.CurRow = 6;  // the fall tick's change, not yet carried out
  Playing(state);
  game->MoveFigure(2, 1);
  EXPECT_EQ(S().board, WithFigure(PlayingState(), 2, 1, 3, 6).board);
  EXPECT_EQ(S().PrevRow, 6);
  EXPECT_EQ(host.renders, 1);
}

TEST_F(Placement, ASettledCellUnderTheSpawnPlacementIsAbsorbed) {
  GameState state = WithFigure(PlayingState(), 6, 1, 3, 0);
  state.board = PlayingState().board;  // the new figure is not in the grid yet
  state.board.Set(5, 2, 1);            // a settled cell inside its spawn cells
  state.JustSpawned = true;
  Playing(state);

  game->MoveFigure(6, 1);
  EXPECT_TRUE(S().GameActive) << "the spawn test looks only below the figure";
  // The grid does not tell settled cells from the figure's. Cutting the square out of columns 5
  // and 6 therefore clears (5, 2) too, and the paste one column to the right does not bring it
  // back.
  game->FormKeyDown(kKeyRight, false);
  EXPECT_EQ(Rows(S().board, 1, 4),
            (std::vector<std::string>{"..........", ".....##...", ".....##...", ".........."}))
      << "the absorbed cell left with the figure";
}

TEST_F(Placement, CompletedRowsVanishAtTheNextFiguresSpawnTest) {
  GameState state = PlayingState();
  PutRows(state.board, {"########.."});
  state = WithFigure(state, 6, 1, 7, 17);  // the square fills columns 9, 10 of rows 19, 20
  state.NextKind = 1;
  Playing(state);

  game->FormKeyDown(kKeyLeft, false);  // refused; no downward test, no clearing
  game->HardDrop();                    // cannot move: tests, but with the figure out
  // Row 20 looks complete but was not when tested, because columns 9 and 10 were empty with the
  // figure cut out.
  EXPECT_EQ(Rows(S().board, 19, 20), (std::vector<std::string>{"........##", "##########"}));
  EXPECT_EQ(S().ScoreCounter, 0);

  game->Timer1Timer();  // rests, spawns, and the spawn test clears the row
  EXPECT_EQ(Rows(S().board, 19, 20), (std::vector<std::string>{"..........", "........##"}));
  // One row adds 5 and the pass adds 1 x 1, which makes 6.
  EXPECT_EQ(S().ScoreCounter, 6);
  EXPECT_EQ(S().CurKind, 1);
  EXPECT_EQ(S().CurRow, 0);
  EXPECT_FALSE(S().JustSpawned);
}

TEST_F(Placement, GameEndsOnTheSpawnTestEvenWhenItsRowsWouldHaveMadeRoom) {
  GameState state = PlayingState();
  // The new square fills rows 2 and 3, so (5, 4) blocks it. Clearing row 20 moves the tower down
  // to rows 5 to 20 and frees that cell, but the result of the spawn test still stands.
  for (int row = 4; row <= 19; ++row) state.board.Set(5, row, 1);  // a tower under the spawn
  PutRows(state.board, {"########.."});
  state = WithFigure(state, 6, 1, 7, 17);
  state.NextKind = 6;
  Playing(state);
  int final_score_shown = -1;
  host.onHighScores = [&] { final_score_shown = S().FinalScore; };

  game->Timer1Timer();
  EXPECT_EQ(host.row_sounds, 1) << "the completed row is still removed and counted";
  // The counter reached 5 + 1 = 6, and the final score is a hundred times that.
  EXPECT_EQ(final_score_shown, 600);
  EXPECT_EQ(host.high_score_shows, 1);
  EXPECT_FALSE(S().GameActive);
  EXPECT_FALSE(host.timer1_enabled);
  // MoveFigure finished its steps on the idle state: the square stands at
  // the idle placement over a fresh floor.
  EXPECT_EQ(Rows(S().board, 1, 4),
            (std::vector<std::string>{"..........", "....##....", "....##....", ".........."}));
  EXPECT_EQ(Rows(S().board, 5, 21).back(), "##########");
  EXPECT_EQ(Rows(S().board, 20, 20)[0], "..........");
}

}  // namespace
}  // namespace stakko::testing
