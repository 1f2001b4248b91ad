/*
 * Checks that RankTable sorts the stored entries, lets the player's entry in where its score earns
 * a place, and renumbers the result, and that ScoreLine prints an entry. Most tests start from
 * DefaultTable, whose scores rise, so an unsorted result shows at once. Ranking changes the table
 * in place, and Places prints it when a case fails.
 */
#include "scores/ranking.h"

#include <gtest/gtest.h>

#include <string>

namespace stakko {
namespace {

// The table as a freshly created file leaves it: scores 100 to 1000.
ScoreTable DefaultTable() {
  ScoreTable table{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    table[k].SetName("Kuzya Shurupkin");
    table[k].Place = static_cast<std::uint8_t>(k + 1);
    table[k].SetScore(static_cast<std::int32_t>(k + 1) * 100);
  }
  return table;
}

std::string Places(const ScoreTable& table) {
  std::string text;
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    text += std::to_string(table[k].Place) + ":" + table[k].Name() + ":" +
            std::to_string(table[k].Score()) + " ";
  }
  return text;
}

TEST(RankTable, PutsTheStoredEntriesInFallingOrderAndRenumbersThem) {
  ScoreTable table = DefaultTable();
  RankTable(table);
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    EXPECT_EQ(table[k].Place, k + 1);
    EXPECT_EQ(table[k].Score(), 1000 - 100 * static_cast<std::int32_t>(k));
  }
  EXPECT_EQ(ScoreLine(table[0]), "1 :  Kuzya Shurupkin.....1000");
}

TEST(RankTable, PlayerEntersBelowEqualStoredScores) {
  struct Case {
    std::int32_t score;
    int place;  // 0: not in the table
  };
  // The stored 1000, 900, 800, 700 and 600 all stay above a new 600, which takes place 6, while
  // 601 passes the stored 600 and takes place 5. A score of 100 only equals the lowest entry and
  // stays out; 101 pushes that entry off the table.
  for (const Case& c : {Case{600, 6}, Case{601, 5}, Case{100, 0}, Case{101, 10}, Case{5000, 1}}) {
    ScoreTable table = DefaultTable();
    table[kPlayerEntry].SetName("Player");
    // No ranking gives place 77, so finding it again below proves that the player's own entry is
    // not renumbered.
    table[kPlayerEntry].Place = 77;
    table[kPlayerEntry].SetScore(c.score);
    RankTable(table);

    int found = 0;
    for (std::size_t k = 0; k < kStoredEntries; ++k) {
      if (table[k].Name() == "Player") {
        EXPECT_EQ(found, 0) << "entered twice";
        found = table[k].Place;
        EXPECT_EQ(table[k].Score(), c.score);
      }
    }
    EXPECT_EQ(found, c.place) << c.score << ": " << Places(table);
    // Only the score is cleared; a score left here would enter the same result again at the next
    // ranking.
    EXPECT_EQ(table[kPlayerEntry].Score(), 0);
    EXPECT_EQ(table[kPlayerEntry].Place, 77);
    EXPECT_EQ(table[kPlayerEntry].Name(), "Player");
  }
}

TEST(RankTable, ThePreviousPlayersEntryDoesNotComeBackAtTheNextShowing) {
  ScoreTable table = DefaultTable();
  table[kPlayerEntry].SetName("Player");
  table[kPlayerEntry].SetScore(650);
  RankTable(table);
  const ScoreTable saved = table;

  // The next showing reloads entries 1 to 10 and ranks again.
  RankTable(table);
  for (std::size_t k = 0; k < kStoredEntries; ++k) EXPECT_EQ(table[k], saved[k]);
}

TEST(RankTable, ScoreLinesShowPlaceNameAndScore) {
  ScoreRecord record;
  record.Place = 3;
  record.SetScore(800);
  EXPECT_EQ(ScoreLine(record), "3 :  .....800");
  record.SetName("Ёлка");
  EXPECT_EQ(ScoreLine(record), "3 :  Ёлка.....800");
}

TEST(RankTable, AFailedFirstLoadRanksAnEmptyTable) {
  ScoreTable table{};
  table[kPlayerEntry].SetName("Player");
  table[kPlayerEntry].SetScore(300);
  RankTable(table);
  EXPECT_EQ(table[0].Name(), "Player");
  // Zero entries rank like stored ones, so 300 goes above them all and they still get places 2 to
  // 10.
  EXPECT_EQ(table[0].Score(), 300);
  for (std::size_t k = 1; k < kStoredEntries; ++k) {
    EXPECT_EQ(table[k].Score(), 0);
    EXPECT_EQ(table[k].Place, k + 1);
  }
}

}  // namespace
}  // namespace stakko
