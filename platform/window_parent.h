#pragma once

class QWidget;

namespace stakko {

// Whether the toolkit runs on Wayland, where the compositor places every
// top-level window and puts a window over another only when told that it
// belongs to it.
bool CompositorPlacesWindows();

// From now on, each time WINDOW is shown, it is announced as a window of
// OWNER (its transient parent), so that a compositor puts it over OWNER.
void ShowOverOwner(QWidget& window, const QWidget& owner);

}  // namespace stakko
