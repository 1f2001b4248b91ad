#include "controls/placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace stakko {

int HalfToEven(int n) {
  int half = n / 2;
  if (n % 2 != 0 && half % 2 != 0) {
    // Division truncates toward zero; the other neighbour of the exact half
    // is the even one.
    half += n > 0 ? 1 : -1;
  }
  return half;
}

const QScreen* ScreenHolding(const QWidget* window) {
  if (window == nullptr) {
    return QGuiApplication::primaryScreen();
  }
  if (window->isVisible()) {
    // The window system tells a window its monitor as it likes, some only
    // when asked to move it there: the window's own middle decides.
    if (const QScreen* holding = QGuiApplication::screenAt(window->frameGeometry().center())) {
      return holding;
    }
  }
  return window->screen();
}

void CentreOnDesktop(QWidget& window, const QScreen* screen) {
  if (screen == nullptr) {
    screen = QGuiApplication::primaryScreen();
  }
  if (screen == nullptr) {
    return;
  }
  const QRect desktop = screen->geometry();
  const QSize frame = window.frameGeometry().size();
  window.move(desktop.x() + HalfToEven(desktop.width() - frame.width()),
              desktop.y() + HalfToEven(desktop.height() - frame.height()));
}

}  // namespace stakko
