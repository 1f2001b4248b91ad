#pragma once

#include "controls/controls.h"

namespace stakko {

// A picture the player picks from a row of them with a click, or from the
// keyboard: it takes the focus only from Tab and the arrow keys (never
// from a click), Space and Enter pick it, and a focus frame shows over it
// while the keyboard has put the focus there. Screen readers see a radio
// button with its chosen state, named by its window.
class PictureChoice : public ClickLabel {
  Q_OBJECT

 public:
  explicit PictureChoice(QWidget* parent);

  void SetChosen(bool chosen);
  bool Chosen() const { return chosen_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool chosen_ = false;
  bool keyboard_focus_ = false;
};

}  // namespace stakko
