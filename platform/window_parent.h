#pragma once

class QWidget;

namespace stakko {

// On Wayland the compositor places every top-level window, and puts a
// window over another only when told it belongs to it: from now on, each
// time WINDOW is shown there, it is announced as a window of OWNER (its
// transient parent), so that it stands over the game. Elsewhere the windows
// place themselves and nothing changes.
void ShowOverOwnerOnWayland(QWidget& window, const QWidget& owner);

}  // namespace stakko
