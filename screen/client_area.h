#pragma once

#include <QWidget>

namespace stakko {

class PlayField;

// The main window's client area: it paints what the game has drawn, from
// the play field, and the labels and controls are drawn over it. The
// window's handlers change the play field and repaint what they changed.
class ClientAreaWidget : public QWidget {
 public:
  ClientAreaWidget(const PlayField& field, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PlayField& field_;
};

}  // namespace stakko
