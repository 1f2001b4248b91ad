#pragma once

#include <QRect>

namespace stakko {

enum class CaptionAnimationWait { kNo, kUntilDone };

// A short outline that shrinks from a window's bounds (screen coordinates)
// to the empty rectangle at the top-left corner of the desktop, as a window
// is shown or closed. It takes no input. With kUntilDone the call returns
// when the outline is gone (about 150 ms; input waits meanwhile), so that it
// can still be seen while the program ends.
void PlayCaptionAnimation(const QRect& from, CaptionAnimationWait wait);

}  // namespace stakko
