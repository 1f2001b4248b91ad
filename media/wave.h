#pragma once

#include <memory>
#include <vector>

#include "media/voices.h"

namespace stakko::media {

// A checked wave file read by SDL2's wave reader and converted to the
// output's format. The file's bytes are let go once SDL has read them, and
// the conversion goes piece by piece into a sound allocated once, at the
// size the rates allow: the peak is the decoded samples and the converted
// sound, whatever the formats. A MediaError with the damaged-wave text if
// SDL cannot read or convert it, the too-long text if the converted sound
// would pass kMaxDecodedSoundBytes. Needs Sdl().
std::shared_ptr<const Pcm> DecodeWave(std::vector<unsigned char> bytes);

}  // namespace stakko::media
