/*
 * Checks what completed rows do to the counter, fall interval, kind count, picture, score text,
 * sounds and stack. ScoreRow counts a single row; ClearFullRows has that counting done for each
 * full row, closes the gaps and then adds the square of the number removed in the pass. From 501
 * to 509, the goal window, a row no longer adds its 5. Tests with several passes hand the state on
 * from game to game, while the host keeps the interval and the sound counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/progression.h"
#include "engine_test_support.h"

namespace stakko::testing {
namespace {

using RowClearing = EngineTest;

// The counter is divided by 100 and rounded to the nearest whole number, ties going to the even
// one: 150 and 250 both give 2, 350 and 450 both give 4. Below zero, -1.5 and -2.5 both become -2.
TEST(Progression, FallReductionRoundsHalvesToEven) {
  struct Case {
    std::int32_t counter, reduction;
  } cases[] = {{0, 0},   {50, 0},  {51, 1},   {149, 1},   {150, 2},  {250, 2}, {251, 3},
               {350, 4}, {450, 4}, {451, 5},  {549, 5},   {550, 6},  {650, 6}, {749, 7},
               {750, 8}, {850, 8}, {950, 10}, {-150, -2}, {-250, -2}};
  for (const Case& c : cases) EXPECT_EQ(FallReduction(c.counter), c.reduction) << c.counter;
}

// The reduction comes from the counter on entry: 450 takes 4 off 480, although the new 455 would
// take 5. Kind count, picture height and score text follow the counter after its 5 is added, so
// 246 becomes 251, brings kind 8 and shows 25100.
TEST_F(RowClearing, ScoreRowCountsTheRowOutsideTheGoalWindow) {
  struct Case {
    const char* what;
    std::int32_t counter;
    std::uint32_t interval;
    std::uint8_t kinds;
    bool picture;
    bool goal_played;
    // Expected.
    std::int32_t new_counter;
    // A result under the floor is replaced by it: 52 less 8 would be 44, so kFallFloorMs is set,
    // while 55 less 4 gives 51 and stands.
    std::uint32_t new_interval;
    std::uint8_t new_kinds;
    int picture_height;      // -1: untouched
    const char* score_text;  // nullptr: untouched
    int goal_sounds;
  } cases[] = {
      {"first row", 0, 500, 7, true, false, 5, 500, 7, 5, "500", 0},
      {"50 takes nothing off", 50, 500, 7, false, false, 55, 500, 7, -1, "5500", 0},
      {"150 takes 2 off", 150, 500, 7, false, false, 155, 498, 7, -1, "15500", 0},
      {"250 takes 2 off", 250, 500, 8, false, false, 255, 498, 8, -1, "25500", 0},
      {"350 takes 4 off", 350, 480, 8, false, false, 355, 476, 9, -1, "35500", 0},
      {"450 takes 4 off", 450, 480, 10, false, false, 455, 476, 12, -1, "45500", 0},
      {"new 250 keeps 7 kinds", 245, 500, 7, false, false, 250, 498, 7, -1, "25000", 0},
      {"new 251 brings kind 8", 246, 500, 7, false, false, 251, 498, 8, -1, "25100", 0},
      {"new 350 keeps 8", 345, 500, 8, false, false, 350, 497, 8, -1, "35000", 0},
      {"new 351 brings kind 9", 346, 500, 8, false, false, 351, 497, 9, -1, "35100", 0},
      {"new 400 keeps 9", 395, 500, 9, false, false, 400, 496, 9, -1, "40000", 0},
      {"new 401 brings kind 10", 396, 500, 9, false, false, 401, 496, 10, -1, "40100", 0},
      {"new 450 keeps 10", 445, 500, 10, false, false, 450, 496, 10, -1, "45000", 0},
      {"new 451 brings 11 and 12", 446, 500, 10, false, false, 451, 496, 12, -1, "45100", 0},
      {"tallest reveal is 499", 494, 500, 12, true, false, 499, 495, 12, 499, "49900", 0},
      {"500 on entry is counted, no reveal", 500, 500, 12, true, false, 505, 495, 12, -1, "50500",
       0},
      {"first row in the goal window", 501, 300, 12, true, false, 501, 300, 12, -1, nullptr, 1},
      {"goal window, sound already played", 509, 300, 12, true, true, 509, 300, 12, -1, nullptr, 0},
      {"510 counts again, kinds kept", 510, 300, 8, true, false, 515, 295, 8, -1, "51500", 0},
      {"above 749 rounds the quotient", 850, 300, 12, false, false, 855, 292, 12, -1, "85500", 0},
      {"reduction below the floor stops at it", 760, 52, 12, false, false, 765, kFallFloorMs, 12,
       -1, "76500", 0},
      {"at the floor it stays", 2000, kFallFloorMs, 12, false, false, 2005, kFallFloorMs, 12, -1,
       "200500", 0},
      {"just above the floor", 450, 55, 12, false, false, 455, 51, 12, -1, "45500", 0},
  };
  for (const Case& c : cases) {
    GameState state = PlayingState();
    state.ScoreCounter = c.counter;
    state.KindCount = c.kinds;
    state.PictureChosen = c.picture;
    state.GoalSoundPlayed = c.goal_played;
    // Assigning a new host value clears the counts left by the case before. The marks set below,
    // -1 and "untouched", reveal whether ScoreRow wrote to the picture or the score box.
    host = RecordingHost();
    host.timer1_interval = c.interval;
    host.picture_height = -1;
    host.score_text = "untouched";
    Playing(state);

    game->ScoreRow();
    EXPECT_EQ(S().ScoreCounter, c.new_counter) << c.what;
    EXPECT_EQ(host.timer1_interval, c.new_interval) << c.what;
    EXPECT_EQ(S().KindCount, c.new_kinds) << c.what;
    EXPECT_EQ(host.picture_height, c.picture_height) << c.what;
    EXPECT_EQ(host.score_text, c.score_text ? c.score_text : "untouched") << c.what;
    EXPECT_EQ(host.row_sounds, 1) << c.what;
    EXPECT_EQ(host.goal_sounds, c.goal_sounds) << c.what;
    EXPECT_EQ(S().GoalSoundPlayed, c.goal_played || c.goal_sounds == 1) << c.what;
  }
}

TEST_F(RowClearing, FallIntervalNeverGoesBelowTheFloorOverALongGame) {
  GameState state = PlayingState();
  std::uint32_t previous = host.timer1_interval;
  for (int row = 0; row < 1000; ++row) {
    // A pass with one row adds 6, or only 1 in the goal window, so the run goes from 504 to 510 in
    // six passes and then climbs on to larger reductions.
    PutRows(state.board, {"##########"});
    Playing(state);
    game->ClearFullRows();
    state = S();
    ASSERT_GE(host.timer1_interval, kFallFloorMs);
    ASSERT_LE(host.timer1_interval, previous);
    previous = host.timer1_interval;
  }
  EXPECT_EQ(host.timer1_interval, kFallFloorMs);
}

TEST_F(RowClearing, APassWithoutFullRowsChangesNothing) {
  GameState state = PlayingState();
  PutRows(state.board, {"#########.", "####.#####"});
  state.ScoreCounter = 40;
  Playing(state);
  game->ClearFullRows();
  EXPECT_EQ(S(), state);
  EXPECT_EQ(host.row_sounds, 0);
}

TEST_F(RowClearing, FourRowsFromZeroShiftTheStackAndAddTheSquare) {
  GameState state = PlayingState();
  // These land in rows 14 to 20. The four full ones go and the other three slide to rows 18 to 20
  // in their old order; the floor in row 21 is full too but is neither removed nor counted.
  PutRows(state.board, {"...#......", "##########", "#.........", "##########", "##########",
                        "..#.......", "##########"});
  Playing(state);
  game->ClearFullRows();
  EXPECT_EQ(Rows(S().board, 16, 21),
            (std::vector<std::string>{"..........", "..........", "...#......", "#.........",
                                      "..#.......", "##########"}));
  EXPECT_EQ(host.row_sounds, 4);
  EXPECT_EQ(S().ScoreCounter, 36);     // 5, 10, 15, 20, then 4 x 4
  EXPECT_EQ(host.score_text, "2000");  // the square shows only at the next counted row
  // The entry counters 0, 5, 10 and 15 all round to a reduction of 0.
  EXPECT_EQ(host.timer1_interval, 500u);
}

TEST_F(RowClearing, APassCanJumpOverTheGoalWindow) {
  GameState state = PlayingState();
  PutRows(state.board, {"##########", "##########", "##########", "##########"});
  // The four rows enter at 485, 490, 495 and 500, all before the window, and the square lifts 505
  // straight past it, so no row is there to play the goal sound.
  state.ScoreCounter = 485;
  Playing(state);
  game->ClearFullRows();
  EXPECT_EQ(S().ScoreCounter, 521);  // 490, 495, 500, 505, then 16
  EXPECT_EQ(host.goal_sounds, 0);
  EXPECT_FALSE(S().GoalSoundPlayed);
}

TEST_F(RowClearing, InTheGoalWindowOnlyThePassSquaresMoveTheCounter) {
  GameState state = PlayingState();
  state.ScoreCounter = 501;
  for (int pass = 1; pass <= 3; ++pass) {
    PutRows(state.board, {"##########"});
    Playing(state);
    game->ClearFullRows();
    // Handing the state on keeps GoalSoundPlayed set, so the second and third pass do not play the
    // goal sound again.
    state = S();
    EXPECT_EQ(S().ScoreCounter, 501 + pass);
  }
  EXPECT_EQ(host.row_sounds, 3);
  EXPECT_EQ(host.goal_sounds, 1);
  EXPECT_EQ(host.score_text, "0");
}

}  // namespace
}  // namespace stakko::testing
