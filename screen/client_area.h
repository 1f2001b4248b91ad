#pragma once

#include <QImage>
#include <QWidget>

namespace stakko {

// The main window's client area: it shows the off-screen image, and the
// labels and controls are drawn over it. Painting copies the image only;
// the window's handlers draw into the image and repaint what they changed.
class ClientAreaWidget : public QWidget {
 public:
  ClientAreaWidget(const QImage& canvas, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage& canvas_;
};

}  // namespace stakko
