// Qt key presses become the virtual-key codes the game's bindings use.
#include "screen/key_codes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace stakko {
namespace {

std::uint16_t CodeOf(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     quint32 scan_code = 0) {
  const QKeyEvent event(QEvent::KeyPress, key, modifiers, scan_code, 0, 0);
  return VirtualKeyCode(event);
}

TEST(KeyCodes, GameKeysLettersDigitsAndOthersHaveTheirCodes) {
  const struct {
    int key;
    std::uint16_t code;
  } cases[] = {
      {Qt::Key_Space, 32},   {Qt::Key_Left, 37},       {Qt::Key_Up, 38},
      {Qt::Key_Right, 39},   {Qt::Key_Down, 40},       {Qt::Key_A, 65},
      {Qt::Key_Z, 90},       {Qt::Key_0, 48},          {Qt::Key_9, 57},
      {Qt::Key_F1, 112},     {Qt::Key_F12, 123},       {Qt::Key_Shift, 16},
      {Qt::Key_Control, 17}, {Qt::Key_Return, 13},     {Qt::Key_Escape, 27},
      {Qt::Key_Insert, 45},  {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeOf(c.key), c.code) << std::hex << c.key;
  }
}

// Keys with no code of their own still reach the game with one, since
// every key redraws the figure.
TEST(KeyCodes, UnmappedKeysStillGetACode) {
  EXPECT_EQ(CodeOf(0x0416 /* Cyrillic Zhe */), kUnmappedKeyCode);
  EXPECT_EQ(CodeOf(Qt::Key_unknown), kUnmappedKeyCode);
}

}  // namespace
}  // namespace stakko
