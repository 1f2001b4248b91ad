#pragma once

#include <cstddef>

#include "scores/plain_file.h"

namespace stakko::score_io {

// Where no new file can take the old one's place, the content is written
// over the old one, as a plain save does: first over its bytes, then cut to
// length, so that a save cut short leaves no file shorter than before.
void WriteInPlace(Fd file, const void* data, std::size_t size);

}  // namespace stakko::score_io
