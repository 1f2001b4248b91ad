#include "engine/figure_table.h"
#include "engine/game.h"
#include "engine/progression.h"

namespace stakko {

void Game::FormKeyDown(std::uint16_t vk, bool shift) {
  Operation operation(*this);
  if (!state_.GameActive) return;
  if (host_.PauseChecked()) return;
  switch (vk) {
    case kKeySpace:
    case kKeyDown:
      HardDrop();
      break;
    case kKeyLeft:
      if (FitsAt(state_.CurKind, state_.CurColumn - 1, state_.CurRotation)) --state_.CurColumn;
      break;
    case kKeyUp:
      // A turn that does not fit is refused whole: no sideways correction.
      if (FitsAt(state_.CurKind, state_.CurColumn, state_.CurRotation + 1)) ++state_.CurRotation;
      break;
    case kKeyRight:
      if (FitsAt(state_.CurKind, state_.CurColumn + 1, state_.CurRotation)) ++state_.CurColumn;
      break;
    case kKeyGrave:
      if (shift) {
        // Shows nowhere until the next counted row; the straight figure
        // spawns whatever the kind count.
        state_.NextKind = kStraightKind;
        state_.ScoreCounter = WrappingAdd(state_.ScoreCounter, kCheatPoints);
      }
      break;
    default:
      break;
  }
  if (state_.CurRotation > kRotations) state_.CurRotation = 1;
  // Every key that gets this far redraws the figure, bound or not.
  MoveFigure(state_.CurKind, state_.CurRotation);
  operation.Finish();
}

}  // namespace stakko
