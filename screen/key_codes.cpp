#include "screen/key_codes.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>
#include <utility>

#include "engine/game.h"

namespace stakko {

namespace {

constexpr std::uint16_t kVkF1 = 112;

// Keys whose virtual-key codes differ from their Qt codes.
constexpr std::array<std::pair<int, std::uint16_t>, 38> kKeyTable{{
    {Qt::Key_Space, kKeySpace},
    {Qt::Key_Left, kKeyLeft},
    {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, kKeyRight},
    {Qt::Key_Down, kKeyDown},
    {Qt::Key_QuoteLeft, kKeyGrave},
    {Qt::Key_AsciiTilde, kKeyGrave},
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
}};

}  // namespace

std::uint16_t VirtualKeyCode(const QKeyEvent& event) {
  // The physical key decides, so that Shift with the key left of 1 works in
  // every layout (it types "~" on an English one and "Ё" on a Russian one).
  static const bool scan_codes_are_x11 = QGuiApplication::platformName() == QStringLiteral("xcb");
  if (scan_codes_are_x11 && event.nativeScanCode() == kGraveScanCode) {
    return kKeyGrave;
  }
  const int key = event.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<std::uint16_t>(key);  // the same codes on both sides
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    return static_cast<std::uint16_t>(kVkF1 + (key - Qt::Key_F1));
  }
  for (const auto& [qt_key, vk] : kKeyTable) {
    if (qt_key == key) {
      return vk;
    }
  }
  return kUnmappedKeyCode;
}

}  // namespace stakko
