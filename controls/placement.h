#pragma once

class QScreen;
class QWidget;

namespace stakko {

// Half of n, rounded to the nearest whole number, a half going to the even
// neighbour: the game rounds every centred position so (the room 101 gives
// 50, 103 gives 52, -5 gives -2).
int HalfToEven(int n);

// Moves a window so that it stands in the middle of the desktop: of
// `screen`, or without one of the window's own screen. The window's frame is
// centred as far as the window system has told its size; before the first
// showing that is the window itself.
void CentreOnDesktop(QWidget& window, const QScreen* screen = nullptr);

}  // namespace stakko
