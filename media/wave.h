#pragma once

#include <memory>
#include <vector>

#include "media/voices.h"

namespace stakko::media {

// A checked wave file read by SDL2's wave reader and converted to the
// output's format, as the mixer library did it before; a MediaError with the
// damaged-wave text if SDL cannot read or convert it. Needs Sdl().
std::shared_ptr<const Pcm> DecodeWave(const std::vector<unsigned char>& bytes);

}  // namespace stakko::media
