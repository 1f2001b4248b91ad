#include "controls/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace stakko {
namespace {

TEST(HalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int room, half;
  };
  for (const Case& c : {Case{195, 98}, Case{193, 96}, Case{196, 98}, Case{0, 0}, Case{1, 0},
                        Case{3, 2}, Case{-5, -2}, Case{-3, -2}, Case{699, 350}, Case{1051, 526}}) {
    EXPECT_EQ(HalfToEven(c.room), c.half) << c.room;
  }
}

// Every window is centred by the same rule: the room left beside it,
// halved to the even neighbour, on its screen or on the one it is given.
TEST(CentreOnDesktop, PutsTheWindowInTheMiddleRoundingHalvesToEven) {
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  for (const QSize size : {QSize(581, 502), QSize(229, 345), QSize(240, 120), QSize(464, 204)}) {
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(size);
    CentreOnDesktop(window);
    EXPECT_EQ(window.pos(), QPoint(desktop.x() + HalfToEven(desktop.width() - size.width()),
                                   desktop.y() + HalfToEven(desktop.height() - size.height())))
        << size.width() << "x" << size.height();
    const QPoint centred = window.pos();
    window.move(0, 0);
    CentreOnDesktop(window, QGuiApplication::primaryScreen());
    EXPECT_EQ(window.pos(), centred);
  }
}

}  // namespace
}  // namespace stakko
