#pragma once

#include <string>

#include "engine/game_state.h"
#include "engine/recording_host.h"

namespace stakko {

// One line of JSON with the game state and what the window shows: the
// well's rows 1..21 as strings of '#' and '.', the state fields, the
// timers, the pause mark, the score text, the picture height and how often
// each sound and the high-score window have come.
std::string StateJson(const GameState& state, const RecordingHost& host);

}  // namespace stakko
