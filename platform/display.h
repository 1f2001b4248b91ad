#pragma once

#include <string>

namespace stakko {

// How the program reaches its display, decided before the toolkit starts,
// which aborts with a page of its own text where its platform cannot be
// loaded or finds no display.
struct DisplayChoice {
  // The platform the toolkit is to use for this run ("xcb" or "wayland", or
  // the one of the player's list that answers), or empty where the
  // player's own QT_QPA_PLATFORM stands as it is.
  std::string platform;
  // Why no display can be used, as the one line the program prints; empty
  // when one can.
  std::string problem;
};

// The game's windows place themselves, which a Wayland compositor does not
// let them do: an X display that answers is preferred (every Wayland
// desktop also serves one), native Wayland is taken without one, and also
// where the compositor scales an output, since through X the compositor
// would enlarge the game's pixels instead of the game drawing crisply. A
// platform named in QT_QPA_PLATFORM is the player's choice; it is still
// checked, except the platforms without a display (offscreen, minimal).
// Every look at a display waits a bounded time for its answer and keeps
// the display libraries' own words off the player's terminal.
DisplayChoice ChooseDisplay();

// The one line the program prints when no display is set or answers (an X
// display that refuses the program has a line of its own).
inline constexpr char kNoDisplayMessage[] =
    "velmora-stakko: no graphical display found (DISPLAY / WAYLAND_DISPLAY unset or unreachable)";

}  // namespace stakko
