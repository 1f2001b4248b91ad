#pragma once

#include <array>

#include "resources/generator/portrait.h"

namespace stakko::assets {

// The five women of the reward pictures, in resource order.
const std::array<Look, 5>& RewardLooks();
// The woman in the well's background, the splash and the high-score window.
Look WellLook();
Look SplashLook();
Look HighScoreLook();

}  // namespace stakko::assets
