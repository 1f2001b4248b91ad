/*
 * Plays games through the engine's entry points and checks their life cycle: start, first drawing,
 * pause, hard drop, game over and return to idle. A scripted random source fixes the figures and a
 * recording host stands for the window, so both the state and the order of host calls can be
 * compared exactly. Positions that would take long to reach by play are built by hand and put in
 * place with Playing or Start. Logging is switched on after the setup, whose calls would otherwise
 * enter the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace stakko::testing {
namespace {

using Strings = std::vector<std::string>;

// Tells the game about its window before each test body. Playing and Start swap in a new Game that
// has not had this call, while the host keeps what the first one did to it.
class Cycle : public EngineTest {
 protected:
  Cycle() { game->WindowCreated(); }
};

TEST_F(Cycle, NewGameTakesItsStepsInOrderAndDoesNotDrawTheFirstFigure) {
  host.timer1_interval = 320;  // as the game before left it
  host.score_text = "32100";
  game->ConfirmPicture();
  // A drawn value v stands for kind or rotation v + 1: 4 gives the current kind 5, 1 the next kind
  // 2, and 2 rotation 3.
  random.queue = {4, 1, 2};
  host.keep_log = true;

  game->NewGame();
  // The comparison fixes the order too. OpenRowSound comes before the board, the preview and the
  // start of the fall timer, so a failure there leaves those steps undone.
  EXPECT_EQ(host.log, (Strings{"SetTimer1Interval(500)", "SetPictureHeight(0)", "HideStartPrompt",
                               "HideHomePageInvitation", "OpenRowSound", "SetPictureVisible(1)",
                               "PrepareBoardBitmaps", "ClearPreview", "DrawPreview(2,3)",
                               "SetTimer1Enabled(1)"}));
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(random.asked, (std::vector<int>{7, 7, 4}));
  EXPECT_EQ(S().CurKind, 5);
  EXPECT_EQ(S().CurRotation, 3) << "the rotation drawn for the next figure";
  EXPECT_EQ(S().NextKind, 2);
  EXPECT_TRUE(S().GameActive);
  EXPECT_TRUE(S().JustSpawned);
  EXPECT_EQ(host.renders, 0);
  EXPECT_EQ(Rows(S().board, 1, 21), Rows(PlayingState().board, 1, 21)) << "only the floor";
  EXPECT_EQ(host.score_text, "32100") << "the score box keeps its text until the first counted row";
  EXPECT_TRUE(host.timer2_enabled);
}

TEST_F(Cycle, FirstFigureIsDrawnByTheFirstTickOrAnEarlierKey) {
  random.queue = {5};  // the square
  game->NewGame();
  // The tick lowers the figure before drawing it. The square fills rows 2 and 3 of its mask, so at
  // CurRow 1 it shows in rows 3 and 4.
  game->Timer1Timer();
  EXPECT_EQ(S().CurRow, 1);
  EXPECT_EQ(Rows(S().board, 3, 4), (Strings{"....##....", "....##...."}));

  random.queue = {5};
  game->NewGame();
  game->FormKeyDown('A', false);
  EXPECT_EQ(S().CurRow, 0);
  EXPECT_EQ(Rows(S().board, 2, 3), (Strings{"....##....", "....##...."}));
}

TEST_F(Cycle, MissingRowSoundStopsNewGameAfterItsFirstSteps) {
  GameState state = WithFigure(PlayingState(), 7, 2, 4, 9);
  state.ScoreCounter = 300;
  state.KindCount = 8;
  state.GoalSoundPlayed = true;
  Playing(state);
  host.timer1_interval = 300;
  host.open_row_sound_error = "The specified file cannot be found";

  // Reseeding and drawing come after the sound is opened, so zero reseeds and no requests show
  // where NewGame stopped.
  EXPECT_THROW(game->NewGame(), std::runtime_error);
  EXPECT_EQ(random.reseeds, 0);
  EXPECT_TRUE(random.asked.empty());
  // The game in progress goes on with its counter, period and kinds reset.
  EXPECT_TRUE(S().GameActive);
  EXPECT_EQ(S().board, state.board);
  EXPECT_EQ(S().ScoreCounter, 0);
  EXPECT_EQ(S().KindCount, 7);
  EXPECT_FALSE(S().GoalSoundPlayed);
  EXPECT_EQ(host.timer1_interval, 500u);
}

TEST_F(Cycle, GameOverWithoutScoreGoesStraightToIdle) {
  GameState state = PlayingState();
  // The spawned square needs columns 5 and 6 of rows 2 and 3, and the tower already holds (5, 4)
  // just below it, so the spawn test fails. No row is full, which keeps the counter at 0.
  for (int row = 3; row <= 20; ++row) state.board.Set(5, row, 1);
  state = WithFigure(state, 3, 2, 6, 16);  // resting on the floor
  state.KindCount = 9;
  state.NextKind = 6;
  state.PictureChosen = true;
  Playing(state);
  // The two zeros make the figure previewed at the spawn, (1,1). Then 2 and 1 give the idle
  // preview (3,2), 3 gives CurRotation 4, and the sixth request finds the queue empty, so its 0
  // gives NextKind 1.
  random.queue = {0, 0, 2, 1, 3};
  host.keep_log = true;

  game->Timer1Timer();
  EXPECT_EQ(host.high_score_shows, 0);
  EXPECT_EQ(S().FinalScore, 0);
  EXPECT_EQ(host.log, (Strings{"ClearPreview", "DrawPreview(1,1)",   // the spawn
                               "SetTimer1Enabled(0)", "RepaintNow",  // the end
                               "SetTimer1Enabled(0)", "SetTimer2Enabled(0)", "ClearPreview",
                               "DrawPreview(3,2)", "SetPictureHeight(0)", "SetWellImageHeight(0)",
                               "SetScoreText(0)", "ShowIdleLabels", "SetPictureVisible(0)",
                               "SetWellImageHeight(0)", "ShowAndRaise",
                               "RenderBoard"}));  // MoveFigure ends its steps
  // The idle draws use the count the game reached, then seven.
  EXPECT_EQ(random.asked, (std::vector<int>{9, 4, 9, 4, 4, 7}));
  EXPECT_FALSE(S().GameActive);
  EXPECT_FALSE(S().PictureChosen);
  EXPECT_FALSE(S().JustSpawned);
  EXPECT_EQ(S().KindCount, 7);
  EXPECT_EQ(S().CurColumn, 3);
  EXPECT_EQ(S().CurRow, 0);
  EXPECT_EQ(S().CurRotation, 4);
  EXPECT_EQ(S().NextKind, 1);
  EXPECT_FALSE(host.timer1_enabled);
  EXPECT_FALSE(host.timer2_enabled);
  EXPECT_FALSE(host.picture_visible);
  EXPECT_TRUE(host.start_prompt_visible);
  EXPECT_TRUE(host.home_page_invitation_visible);
}

TEST_F(Cycle, GameOverWithScoreShowsTheHighScoresAfterTheWellIsEmptied) {
  GameState state = PlayingState();
  for (int row = 3; row <= 20; ++row) state.board.Set(5, row, 1);
  state = WithFigure(state, 3, 2, 6, 16);
  state.ScoreCounter = 42;
  state.NextKind = 6;
  Playing(state);
  Strings rows_during_scores;
  bool timer1_during_scores = true;
  // Runs inside the engine's call that shows the high scores, and so sees the moment before the
  // counter is reset: 42 has become a final score of 4200 and the game still counts as active.
  host.onHighScores = [&] {
    rows_during_scores = Rows(S().board, 20, 21);
    timer1_during_scores = host.timer1_enabled;
    EXPECT_EQ(S().FinalScore, 4200);
    EXPECT_TRUE(S().GameActive);
  };

  game->Timer1Timer();
  EXPECT_EQ(host.high_score_shows, 1);
  EXPECT_EQ(rows_during_scores, (Strings{"..........", "##########"}));
  EXPECT_FALSE(timer1_during_scores);
  EXPECT_EQ(S().ScoreCounter, 0);
  EXPECT_EQ(host.score_text, "0");
}

TEST_F(Cycle, PauseStopsTheFallAndResumeRestartsIt) {
  game->TogglePause();  // idle: nothing
  EXPECT_FALSE(host.pause_checked);
  EXPECT_TRUE(S().Running);

  random.queue = {5};
  game->NewGame();
  game->Timer1Timer();
  host.keep_log = true;
  game->TogglePause();
  EXPECT_EQ(host.log, (Strings{"SetPauseChecked(1)", "SetPauseButtonDown(1)", "SetTimer2Enabled(1)",
                               "SetTimer1Enabled(0)"}));
  EXPECT_FALSE(S().Running);
  const GameState paused = S();
  game->Timer1Timer();  // a tick already due when the timer stopped
  EXPECT_EQ(S(), paused);

  host.log.clear();
  game->TogglePause();
  EXPECT_EQ(host.log,
            (Strings{"SetPauseButtonDown(0)", "SetPauseChecked(0)", "SetTimer1Enabled(1)"}));
  EXPECT_TRUE(S().Running);
  EXPECT_TRUE(host.timer2_enabled);
  game->Timer1Timer();
  EXPECT_EQ(S().CurRow, 2);
}

TEST_F(Cycle, NewGameWhilePausedStaysPaused) {
  game->NewGame();
  game->TogglePause();
  game->NewGame();
  // The timer runs although the pause stays in force, so ticks do arrive and have to be ignored,
  // as do keys.
  EXPECT_TRUE(host.timer1_enabled);
  EXPECT_TRUE(host.pause_checked);
  const GameState fresh = S();
  game->Timer1Timer();
  game->FormKeyDown(kKeySpace, false);
  EXPECT_EQ(S(), fresh);
  EXPECT_EQ(host.renders, 0);
}

TEST_F(Cycle, HardDropDrawsEveryStepAndLeavesTheFigureInPlay) {
  random.queue = {2, 0, 0};  // the bar, lying: row 3 of its mask
  game->NewGame();
  game->FormKeyDown(kKeySpace, false);
  // The bar lies in mask row 3, so CurRow 17 puts it in row 20, just above the floor in row 21.
  EXPECT_EQ(S().CurRow, 17);
  EXPECT_EQ(host.renders, 17 + 1);  // every step, then the key's own redraw
  EXPECT_EQ(Rows(S().board, 20, 20)[0], "...####...");
  EXPECT_EQ(S().CurKind, 3) << "no spawn before the next tick";
  // The drop does not start the fall timer again; the one start counted is NewGame's.
  EXPECT_EQ(host.timer1_starts, 1);

  game->FormKeyDown(kKeyDown, false);
  EXPECT_EQ(S().CurRow, 17);
  game->FormKeyDown(kKeyLeft, false);  // still in play until the tick
  EXPECT_EQ(Rows(S().board, 20, 20)[0], "..####....");
  game->Timer1Timer();
  EXPECT_EQ(S().CurKind, 1);
  EXPECT_EQ(S().CurRow, 0);
}

TEST_F(Cycle, KindCountIsSevenAgainAtEveryNewGame) {
  GameState state = PlayingState();
  state.KindCount = 12;
  Start(state);
  // 6 is the largest value Below(7) may give, and yields kind 7. The first request being for 7
  // shows that the count went back from 12 before the draw.
  random.queue = {6};
  game->NewGame();
  EXPECT_EQ(S().KindCount, 7);
  EXPECT_EQ(random.asked.front(), 7);
}

}  // namespace
}  // namespace stakko::testing
