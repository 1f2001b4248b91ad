/*
 * Turns gamepad events into key presses and menu commands of the main window. PadKeys::Control
 * looks up the binding of a control: key controls go through the repeater, which calls back into
 * KeyDown, while pause and new game act at once on the press. Both ways ask WindowTakesKeys just
 * before acting and end in the PadKeyTarget, which passes them to the form.
 */
#include "screen/pad_keys.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <utility>

#include "engine/game.h"
#include "screen/main_window.h"

namespace stakko {

namespace {

// Row i must describe control number i, because BindingOf uses the number as an index. Rows with a
// command other than kKey leave the key at 0, and it is not read.
constexpr std::array<PadBinding, kPadControlCount> kBindings{{
    {PadControl::kDpadLeft, PadCommand::kKey, kKeyLeft},
    {PadControl::kDpadRight, PadCommand::kKey, kKeyRight},
    {PadControl::kDpadUp, PadCommand::kKey, kKeyUp},
    {PadControl::kDpadDown, PadCommand::kKey, kKeySpace},
    {PadControl::kStickLeft, PadCommand::kKey, kKeyLeft},
    {PadControl::kStickRight, PadCommand::kKey, kKeyRight},
    {PadControl::kStickUp, PadCommand::kKey, kKeyUp},
    {PadControl::kStickDown, PadCommand::kKey, kKeySpace},
    {PadControl::kSouth, PadCommand::kKey, kKeyUp},
    {PadControl::kEast, PadCommand::kKey, kKeySpace},
    {PadControl::kStart, PadCommand::kPause, 0},
    {PadControl::kBack, PadCommand::kNewGame, 0},
}};

constexpr bool InControlOrder() {
  for (std::size_t i = 0; i < kBindings.size(); ++i) {
    if (kBindings[i].control != static_cast<PadControl>(i)) return false;
  }
  return true;
}
static_assert(InControlOrder(), "BindingOf looks a control up by its number");

// One number for a control of one pad, so that the same control held on two
// pads repeats as two keys would.
int InputOf(const PadEvent& event) {
  // With the table's 12 controls, kEast (9) on pad 1 gives 1 * 12 + 9 = 21, and on pad 0 it gives
  // 9.
  return event.pad * kPadControlCount + static_cast<int>(event.control);
}

// Undoes InputOf by dropping the pad: 21 % 12 = 9, kEast again. The pad number must not be
// negative, or the remainder could be negative too.
PadControl ControlOf(int input) { return static_cast<PadControl>(input % kPadControlCount); }

// Keeps only a reference, so the form must outlive the target.
class MainWindowTarget : public PadKeyTarget {
 public:
  explicit MainWindowTarget(TForm1& form1) : form1_(form1) {}
  const QWidget& Window() const override { return form1_; }
  void KeyDown(std::uint16_t key) override { form1_.FormKeyDown(key, false); }
  // The menu items themselves, as their shortcuts trigger them.
  void NewGame() override { form1_.Exit1->trigger(); }
  // Triggering flips the item's check mark first; the handler in ConnectCommands undoes that
  // before it runs the pause command.
  void Pause() override { form1_.PauseGame1->trigger(); }

 private:
  TForm1& form1_;
};

}  // namespace

std::unique_ptr<PadKeyTarget> MainWindowPadTarget(TForm1& form1) {
  return std::make_unique<MainWindowTarget>(form1);
}

const PadBinding& BindingOf(PadControl control) {
  return kBindings[static_cast<std::size_t>(control)];
}

// The repeat callback holds this, so the object must stay at its address while repeat_ can call
// it.
PadKeys::PadKeys(std::unique_ptr<PadKeyTarget> target, std::function<KeyRepeatTiming()> timing)
    : target_(std::move(target)),
      repeat_(std::move(timing), [this](int input) { KeyDown(input); }) {}

void PadKeys::Control(const PadEvent& event) {
  const PadBinding& binding = BindingOf(event.control);
  if (binding.command == PadCommand::kKey) {
    if (event.down) {
      repeat_.Press(InputOf(event));
    } else {
      // Releases are passed on even when the window takes no keys; otherwise a control let go
      // while a dialog is open would still count as held.
      repeat_.Release(InputOf(event));
    }
    return;
  }
  if (!event.down || !WindowTakesKeys()) return;
  if (binding.command == PadCommand::kNewGame) {
    target_->NewGame();
  } else {
    target_->Pause();
  }
}

// An open dialog or menu keeps the pad from playing behind it. With no active window in the
// program, activeWindow() is null and the answer is false.
bool PadKeys::WindowTakesKeys() const {
  return QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr &&
         QApplication::activeWindow() == &target_->Window();
}

// The check is made for each repeat, not just at the press, so a held control has no effect once a
// dialog opens.
void PadKeys::KeyDown(int input) {
  if (WindowTakesKeys()) target_->KeyDown(BindingOf(ControlOf(input)).key);
}

}  // namespace stakko
