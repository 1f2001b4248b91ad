#pragma once

namespace stakko {

// Loads the animated cursor "anicursor_1" from the program's resources and
// makes it the application's override cursor, stepping its frames at their
// own rates. A later call replaces the cursor installed before. Throws
// ResourceError or PictureError (frame/resources.h) when the cursor is
// missing or damaged.
void InstallAnimatedCursor();

}  // namespace stakko
