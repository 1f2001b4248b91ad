#pragma once

#include <QRect>

class QWidget;

namespace stakko {

enum class CaptionAnimationWait { kNo, kUntilDone };

// A short outline that shrinks from a window's bounds (screen coordinates)
// to the empty rectangle at the top-left corner of the desktop, as a window
// is shown or closed. It takes no input. With kUntilDone the call returns
// when the outline is gone (about 150 ms; input waits meanwhile), so that it
// can still be seen while the program ends. The outline belongs to WINDOW:
// it goes when the window does, if it has not gone before. Where the
// desktop takes no outline drawn over it (Wayland) nothing is shown and
// the call returns at once.
void PlayCaptionAnimation(QWidget& window, const QRect& from, CaptionAnimationWait wait);

}  // namespace stakko
