#pragma once

class QScreen;
class QWidget;

namespace stakko {

// Half of n, rounded to the nearest whole number, a half going to the even
// neighbour: the game rounds every centred position so (the room 101 gives
// 50, 103 gives 52, -5 gives -2).
int HalfToEven(int n);

// The monitor that holds a window: the one under the middle of its frame
// once it is shown, else the one it belongs to. Without a window, the
// primary monitor.
const QScreen* ScreenHolding(const QWidget* window);

// Moves a window so that it stands in the middle of the desktop, which on a
// desktop of several monitors is one monitor: `screen`, or without one the
// primary monitor. The windows of the start (splash, main window) stand on
// the primary monitor; each window that the game opens later stands on the
// monitor that holds the main window, where the player is looking. The
// window's frame is centred as far as the window system has told its size;
// before the first showing that is the window itself.
void CentreOnDesktop(QWidget& window, const QScreen* screen = nullptr);

}  // namespace stakko
