#pragma once

#include <cstdint>

class QKeyEvent;

namespace stakko {

// The X11 key code of the key left of 1, whatever the keyboard layout says
// it types.
inline constexpr std::uint32_t kGraveScanCode = 49;
// The code of keys that have no virtual-key code of their own; they still
// reach the key handler, which redraws the figure for every key.
inline constexpr std::uint16_t kUnmappedKeyCode = 255;

// The Windows virtual-key code of a key press, which the game's key
// bindings are written in.
std::uint16_t VirtualKeyCode(const QKeyEvent& event);

}  // namespace stakko
