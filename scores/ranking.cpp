#include "scores/ranking.h"

#include <cstddef>
#include <cstdint>

namespace stakko {
namespace {

// Scores at or below this are never picked; a pass that finds nothing higher
// keeps the first entry as its pick.
constexpr std::int32_t kBelowEveryPick = -1;

std::size_t PickBest(const ScoreTable& table) {
  std::int32_t best = kBelowEveryPick;
  std::size_t pick = 0;
  for (std::size_t j = 0; j < table.size(); ++j) {
    // Strictly greater: among equal scores the first in table order wins.
    if (table[j].Score() > best) {
      best = table[j].Score();
      pick = j;
    }
  }
  return pick;
}

}  // namespace

void RankTable(ScoreTable& table) {
  ScoreTable picks{};
  for (std::size_t pass = 0; pass < table.size(); ++pass) {
    const std::size_t pick = PickBest(table);
    picks[pass] = table[pick];
    // Zeroing the pick keeps it out of the following passes.
    table[pick].SetScore(0);
  }
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    table[k] = picks[k];
    table[k].Place = static_cast<std::uint8_t>(k + 1);
  }
}

std::string ScoreLine(const ScoreRecord& record) {
  return std::to_string(record.Place) + " :  " + record.Name() + "....." +
         std::to_string(record.Score());
}

}  // namespace stakko
