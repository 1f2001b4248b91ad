#pragma once

#include <string>

#include "scores/score_file.h"

namespace stakko {

// Merges the player's entry (entry 11) into the table: eleven passes each
// take the highest score left (the lowest entry number among equals, so a
// stored entry ranks ahead of the player's at the same score) and zero it;
// the first ten picks become entries 1 to 10 with places 1 to 10. Entry 11
// keeps its name and place and ends with score 0 once it has been picked.
void RankTable(ScoreTable& table);

// "place :  name.....score" for one entry, in UTF-8.
std::string ScoreLine(const ScoreRecord& record);

}  // namespace stakko
