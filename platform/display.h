#pragma once

namespace stakko {

// Whether the toolkit will find a graphical display to open: an X server
// that accepts us at DISPLAY, or a Wayland compositor listening at
// WAYLAND_DISPLAY. A platform named in QT_QPA_PLATFORM (offscreen, for one)
// is the player's choice and counts as found. Checked before the toolkit
// starts, which aborts where it finds none.
bool GraphicalDisplayFound();

// The one line the program prints when there is none.
inline constexpr char kNoDisplayMessage[] =
    "velmora-stakko: no graphical display found (DISPLAY / WAYLAND_DISPLAY unset or unreachable)";

}  // namespace stakko
