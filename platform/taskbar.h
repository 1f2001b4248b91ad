#pragma once

class QWidget;

namespace stakko {

// Shows or hides the window's button on the desktop's taskbar by adding or
// removing _NET_WM_STATE_SKIP_TASKBAR. The window itself stays on screen. On
// a desktop without X11, or with no window manager to honour the state,
// nothing happens.
void SetTaskbarButtonShown(QWidget& window, bool shown);

}  // namespace stakko
