#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "pads/gamepad.h"
#include "pads/key_repeat.h"

class QWidget;

namespace stakko {

class TForm1;

// What a pad's presses do to the main window: run its key handler with a key
// code, or give one of two of its menu commands.
class PadKeyTarget {
 public:
  virtual ~PadKeyTarget() = default;
  // The window the pad speaks to; while it is not the active window, or a
  // modal window or a menu is open, presses do nothing, as its keys do then.
  virtual const QWidget& Window() const = 0;
  virtual void KeyDown(std::uint16_t key) = 0;
  virtual void NewGame() = 0;
  virtual void Pause() = 0;
};

// The main window as the target: its key handler, without Shift, and the
// menu items of Ctrl+N and Insert.
std::unique_ptr<PadKeyTarget> MainWindowPadTarget(TForm1& form1);

// What each control stands for.
enum class PadCommand { kKey, kNewGame, kPause };
struct PadBinding {
  PadControl control;
  PadCommand command;
  std::uint16_t key;  // for kKey
};
const PadBinding& BindingOf(PadControl control);

// Turns pad events into key presses of the main window. Controls that stand
// for keys repeat while held, as the keys would; the commands act once per
// press.
class PadKeys {
 public:
  explicit PadKeys(std::unique_ptr<PadKeyTarget> target,
                   std::function<KeyRepeatTiming()> timing = DesktopKeyRepeat);

  void Control(const PadEvent& event);

 private:
  bool WindowTakesKeys() const;
  void KeyDown(int input);

  std::unique_ptr<PadKeyTarget> target_;
  HeldKeyRepeat repeat_;
};

}  // namespace stakko
