#pragma once

#include <string>

namespace stakko {

// What a Wayland compositor says of itself before the toolkit starts.
struct WaylandAnswer {
  // Whether it answered a round trip within the wait.
  bool answers = false;
  // The largest scale of its outputs (1 where none is scaled, or where the
  // compositor does not tell).
  int largest_scale = 1;
};

// Connects to the compositor of the socket NAME (relative names live in
// XDG_RUNTIME_DIR), lists its outputs and asks each for its scale, all
// within a bounded time: one that listens but never answers is no display.
WaylandAnswer AskWaylandCompositor(const char* name);

}  // namespace stakko
