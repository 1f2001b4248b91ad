#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/progression.h"
#include "engine_test_support.h"

namespace stakko::testing {
namespace {

class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(unsigned seed) : generator_(seed) {}
  void Reseed() override {}
  int Below(int n) override { return std::uniform_int_distribution<int>(0, n - 1)(generator_); }

 private:
  std::mt19937 generator_;
};

// The first broken rule of the well, or "" when all hold.
std::string BrokenRule(const GameState& s, const RecordingHost& host) {
  std::ostringstream why;
  for (int column = Board::kFirstColumn; column <= Board::kLastColumn; ++column) {
    for (int row = Board::kFirstRow; row <= Board::kLastRow; ++row) {
      const int cell = s.board.At(column, row);
      const bool in_well = column >= 1 && column <= kWellColumns && row >= 1 && row <= kFloorRow;
      if (cell > 1 || (!in_well && cell != 0)) {
        why << "cell (" << column << "," << row << ") holds " << cell;
        return why.str();
      }
    }
  }
  if (s.Running == host.pause_checked) return "Running does not mirror the pause mark";
  if (host.timer1_interval < kFallFloorMs) return "fall interval below the floor";
  if (s.CurRotation < 1 || s.CurRotation > 4) return "rotation out of range";
  if (s.KindCount != 7 && s.KindCount != 8 && s.KindCount != 9 && s.KindCount != 10 &&
      s.KindCount != 12) {
    return "kind count " + std::to_string(s.KindCount);
  }
  if (!s.GameActive) return "";
  if (!s.board.RowFull(kFloorRow)) return "floor broken";
  // A new game started while paused enables the timer; its ticks do nothing.
  if (s.Running && !host.timer1_enabled) return "fall timer stopped in play";
  if (s.CurKind != s.PrevKind || s.CurRotation != s.PrevRotation || s.CurColumn != s.PrevColumn ||
      s.CurRow != s.PrevRow) {
    return "pasted placement differs from the current one";
  }
  // Only a new game leaves its first figure out of the grid.
  if (s.JustSpawned)
    return s.CurRow == kSpawnRow && s.CurColumn == kSpawnColumn ? "" : "spawned figure moved";
  const std::uint8_t* mask = FigureMask(s.CurKind, s.CurRotation);
  for (int j = 1; j <= 4; ++j) {
    for (int i = 1; i <= 4; ++i) {
      if (!mask[(j - 1) * 4 + (i - 1)]) continue;
      const int column = s.CurColumn + i, row = s.CurRow + j;
      if (column < 1 || column > kWellColumns || row < 1 || row > kWellRows)
        return "figure outside the well";
      if (s.board.At(column, row) != 1) return "figure cell missing from the grid";
    }
  }
  return "";
}

struct Aim {
  int column, turns;
};

// Where the falling figure would sink deepest, dropped straight down in one
// of its rotations: a plain player that completes rows now and then.
Aim BestAim(const GameState& s, std::mt19937& player) {
  Board settled = s.board;
  const std::uint8_t* own = FigureMask(s.CurKind, s.CurRotation);
  for (int cell = 0; cell < 16; ++cell) {
    if (own[cell] && !s.JustSpawned)
      settled.Set(s.CurColumn + cell % 4 + 1, s.CurRow + cell / 4 + 1, 0);
  }
  Aim best{s.CurColumn, 0};
  int best_depth = -1;
  for (int turns = 0; turns < 4; ++turns) {
    const std::uint8_t* mask = FigureMask(s.CurKind, (s.CurRotation - 1 + turns) % 4 + 1);
    const auto fits = [&](int column, int row) {
      for (int cell = 0; cell < 16; ++cell) {
        if (!mask[cell]) continue;
        const int c = column + cell % 4 + 1, r = row + cell / 4 + 1;
        if (c < 1 || c > kWellColumns || settled.At(c, r)) return false;
      }
      return true;
    };
    for (int column = -1; column <= 8; ++column) {
      if (!fits(column, 0)) continue;
      int row = 0;
      while (fits(column, row + 1)) ++row;
      int depth = 0;
      for (int cell = 0; cell < 16; ++cell) {
        if (mask[cell]) depth = std::max(depth, row + cell / 4 + 1);
      }
      depth = depth * 4 + std::uniform_int_distribution<int>(0, 3)(player);  // ties at random
      if (depth > best_depth) {
        best_depth = depth;
        best = {column, turns};
      }
    }
  }
  return best;
}

TEST(Soak, RandomGamesKeepTheWellSound) {
  constexpr int kGames = 12;
  constexpr int kSteps = 6000;
  int row_sounds = 0, games_ended = 0;
  for (unsigned seed = 1; seed <= kGames; ++seed) {
    RecordingHost host;
    SeededRandom random(seed);
    Game game(host, random);
    game.WindowCreated();
    std::mt19937 player(seed * 7919u);
    const auto chance = [&](int percent) {
      return std::uniform_int_distribution<int>(0, 99)(player) < percent;
    };
    constexpr std::uint16_t kKeys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeySpace, kKeyDown, 'Q'};
    std::int32_t last_counter = 0;
    // The player aims each figure at a column and a number of turns, so
    // that the well fills evenly and rows get completed.
    int target_column = 3, turns_left = 0;
    int last_kind = 0;

    for (int step = 0; step < kSteps; ++step) {
      const bool was_active = game.State().GameActive;
      bool moved = false;  // a tick or a key acted: the figure must be in the grid
      try {
        if (chance(3))
          host.row_sound_error = host.row_sound_error.empty() ? "row sound failed" : "";
        if (chance(3))
          host.goal_sound_error = host.goal_sound_error.empty() ? "goal sound failed" : "";
        const GameState& s = game.State();
        if (s.CurRow == 0 && s.CurKind != last_kind) {
          const Aim aim = BestAim(s, player);
          target_column = aim.column;
          turns_left = aim.turns;
        }
        last_kind = s.CurRow == 0 ? s.CurKind : 0;
        if (!was_active) {
          if (chance(50)) game.ConfirmPicture();
          game.NewGame();
          last_counter = 0;
        } else if (chance(35)) {
          if (host.timer1_enabled) {
            game.Timer1Timer();
            moved = game.State().Running;
          }
        } else if (chance(90)) {
          std::uint16_t key = kKeys[std::uniform_int_distribution<int>(0, 5)(player)];
          if (chance(92)) {
            if (turns_left > 0) {
              key = kKeyUp;
              --turns_left;
            } else if (s.CurColumn != target_column) {
              key = s.CurColumn < target_column ? kKeyRight : kKeyLeft;
            } else {
              key = kKeySpace;
            }
          }
          const int column_before = s.CurColumn;
          game.FormKeyDown(key, false);
          // A wall or the stack stopped the figure: drop it where it is.
          if ((key == kKeyLeft || key == kKeyRight) && game.State().CurColumn == column_before) {
            target_column = column_before;
          }
          moved = game.State().Running;
        } else if (chance(20)) {
          game.TogglePause();
        } else if (chance(30)) {
          game.FormKeyDown(kKeyGrave, true);
        } else if (chance(10)) {
          game.NewGame();
          last_counter = 0;
        } else {
          game.ConfirmPicture();
        }
      } catch (const std::runtime_error&) {
        // A failed sound: reported by the window, the game goes on.
      }
      ASSERT_EQ(BrokenRule(game.State(), host), "") << "seed " << seed << " step " << step;
      ASSERT_FALSE(moved && game.State().JustSpawned) << "seed " << seed << " step " << step;
      if (game.State().GameActive && was_active) {
        ASSERT_GE(game.State().ScoreCounter, last_counter) << "seed " << seed << " step " << step;
      }
      if (was_active && !game.State().GameActive) ++games_ended;
      last_counter = game.State().ScoreCounter;
    }
    row_sounds += host.row_sounds;
  }
  // The soak means something only if rows were cleared and games were lost.
  EXPECT_GT(row_sounds, 0) << row_sounds;
  EXPECT_GT(games_ended, kGames) << games_ended;
}

}  // namespace
}  // namespace stakko::testing
