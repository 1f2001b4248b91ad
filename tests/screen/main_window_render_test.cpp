// What the player sees of the game: the tiled background, the blocks of
// the well at their cells' squares, the preview in its silver box, and the
// repaints that bring the background back over them.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "controls/controls.h"
#include "engine/figure_table.h"
#include "resource_access/resources.h"
#include "screen/sleeping_timer.h"
#include "tests/screen/client_area_picture.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::ClientAreaPicture;
using testing::PlayFolder;
using testing::Region;
using testing::ShownWindow;

constexpr QRgb kSilver = 0xFFC0C0C0;

QRect CellSquare(int column, int row) { return {25 * (column - 1), 25 * (row - 1), 25, 25}; }

QRect PreviewCell(int i, int j) { return {254 + 12 * i, 96 + 12 * j, 12, 12}; }

QImage Bitmap(const char* name) { return LoadBitmap(name).convertToFormat(QImage::Format_RGB32); }

class MainWindowRender : public ::testing::Test {
 protected:
  // The first figure is kind 1 in rotation 1: mask cells (2,1), (3,1),
  // (2,2), (2,3), so at the spawn offset it covers board cells (5,1),
  // (6,1), (5,2) and (5,3).
  void StartAndPaste() {
    form.Exit1->trigger();
    QTest::keyClick(&form, Qt::Key_A);  // any key pastes and draws it
  }

  // The client area's own pixels, under its labels and controls.
  QImage Shown() const { return ClientAreaPicture(form.Field()); }

  PlayFolder folder;
  ShownWindow shown;
  TForm1& form = *shown.form;
};

TEST_F(MainWindowRender, BackgroundTileCoversTheWindowFromTheTopLeft) {
  const QImage tile = form.Field().BackgroundTile();
  ASSERT_EQ(tile.size(), QSize(21, 4));
  const QImage picture = Shown();
  // Points clear of the bevels' lines, in the well, the middle and the
  // picture panel.
  for (const QPoint p : {QPoint(3, 3), QPoint(100, 250), QPoint(247, 497), QPoint(255, 80),
                         QPoint(290, 175), QPoint(400, 300), QPoint(578, 499)}) {
    EXPECT_EQ(picture.pixel(p), tile.pixel(p.x() % 21, p.y() % 4)) << p.x() << "," << p.y();
  }
}

TEST_F(MainWindowRender, NothingIsDrawnInTheWellOrPreviewWhileIdle) {
  const QImage before = Shown();
  form.RenderBoard();
  form.Timer2Timer();
  QTest::keyClick(&form, Qt::Key_Left);
  EXPECT_EQ(Shown(), before);
}

TEST_F(MainWindowRender, BlocksLieAtTheirCellsSquares) {
  StartAndPaste();
  const QImage block = Bitmap("BITMAP_2");
  const QImage well = Bitmap("BITMAP_3");
  const QImage picture = Shown();
  for (const auto& [column, row] : {std::pair{5, 1}, {6, 1}, {5, 2}, {5, 3}}) {
    EXPECT_EQ(Region(picture, CellSquare(column, row)), block) << column << "," << row;
  }
  for (const auto& [column, row] : {std::pair{4, 1}, {6, 2}, {1, 1}, {10, 20}}) {
    const QRect square = CellSquare(column, row);
    EXPECT_EQ(Region(picture, square), Region(well, square)) << column << "," << row;
  }
  // The copy reaches the screen: the client area shows the same pixels.
  const QImage screen = form.ClientArea()->grab().toImage();
  EXPECT_EQ(Region(screen, CellSquare(5, 1)), block);
}

// The floor row is never drawn, though the board holds it: the bevel below
// the well stays as it was.
TEST_F(MainWindowRender, FloorIsNeverDrawn) {
  const QImage below_before = Region(Shown(), {0, 500, 250, 2});
  StartAndPaste();
  ASSERT_EQ(form.State().board.At(1, 21), 1);
  EXPECT_EQ(Region(Shown(), {0, 500, 250, 2}), below_before);
}

TEST_F(MainWindowRender, PreviewShowsTheNextFigureInItsSilverBox) {
  shown.random->queue = {1, 0, 0};  // first kind 2; next kind 1, rotation 1
  form.Exit1->trigger();
  ASSERT_EQ(form.State().NextKind, 1);
  ASSERT_EQ(form.State().NextRotation, 1);
  const QImage cell = Bitmap("BITMAP_1");
  const QImage picture = Shown();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const QImage shown_cell = Region(picture, PreviewCell(i, j));
      if (FigureCell(1, 1, j, i) == 1) {
        EXPECT_EQ(shown_cell, cell) << i << "," << j;
      } else {
        EXPECT_EQ(shown_cell.pixel(6, 6), kSilver) << i << "," << j;
      }
    }
  }
  // The box edges around the cells stay silver.
  EXPECT_EQ(picture.pixel(259, 100), kSilver);
  EXPECT_EQ(picture.pixel(318, 159), kSilver);
  EXPECT_NE(picture.pixel(258, 99), kSilver);
  EXPECT_NE(picture.pixel(319, 160), kSilver);
}

// A full repaint shows the background over the well and the preview; while
// paused, the repaint timer brings both back, the preview in rotation 1.
TEST_F(MainWindowRender, PauseRedrawsWellAndPreviewAfterARepaint) {
  shown.random->queue = {0, 0, 2};  // the next figure is previewed in rotation 3
  StartAndPaste();
  ASSERT_EQ(form.State().NextRotation, 3);
  const QImage playing = Shown();
  const QImage tile = form.Field().BackgroundTile();
  form.RepaintNow();
  EXPECT_EQ(Shown().pixel(112, 12), tile.pixel(112 % 21, 12 % 4));
  EXPECT_EQ(Shown().pixel(290, 130), tile.pixel(290 % 21, 130 % 4));

  form.Timer2Timer();  // not paused: nothing
  EXPECT_EQ(Shown().pixel(112, 12), tile.pixel(112 % 21, 12 % 4));

  form.PauseGame1->trigger();
  form.Timer2Timer();
  const QImage picture = Shown();
  EXPECT_EQ(Region(picture, {0, 0, 250, 500}), Region(playing, {0, 0, 250, 500}));
  const QImage cell = Bitmap("BITMAP_1");
  const int kind = form.State().NextKind;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const bool filled = Region(picture, PreviewCell(i, j)) == cell;
      EXPECT_EQ(filled, FigureCell(kind, 1, j, i) == 1) << i << "," << j;
    }
  }
}

TEST_F(MainWindowRender, PausedRepaintTimerDrawsWithinItsPeriod) {
  StartAndPaste();
  form.PauseGame1->trigger();
  form.RepaintNow();
  const QImage block = Bitmap("BITMAP_2");
  EXPECT_TRUE(QTest::qWaitFor([&] { return Region(Shown(), CellSquare(5, 1)) == block; }, 1000));
}

// The paused game's repaint timer stays enabled, but once a tick has put the
// well and the preview on screen it sleeps until something they show can
// change: then the next tick of its period comes as before.
TEST_F(MainWindowRender, PausedRepaintTimerSleepsUntilSomethingCanChange) {
  StartAndPaste();
  const QImage block = Bitmap("BITMAP_2");
  const auto settled = [&] {
    return QTest::qWaitFor([&] { return form.Timer2->Sleeping(); }, 1000) &&
           form.Timer2->isActive() && form.Timer2Enabled();
  };
  ASSERT_TRUE(settled()) << "a running game has nothing to repaint";
  form.Timer1Timer();
  QTest::keyClick(&form, Qt::Key_Left);
  EXPECT_TRUE(form.Timer2->Sleeping()) << "play woke the repaint timer";

  form.PauseGame1->trigger();
  EXPECT_FALSE(form.Timer2->Sleeping()) << "pause";
  ASSERT_TRUE(settled());
  const QImage paused = Shown();

  const std::pair<const char*, std::function<void()>> wakers[] = {
      {"repaint", [&] { form.RepaintNow(); }},
      {"language", [&] { form.English1->trigger(); }},
      {"key", [&] { QTest::keyClick(&form, Qt::Key_Right); }},
      {"window shown again",
       [&] {
         form.hide();
         form.show();
       }},
  };
  for (const auto& [what, wake] : wakers) {
    wake();
    EXPECT_FALSE(form.Timer2->Sleeping()) << what;
    ASSERT_TRUE(settled()) << what;
    const QImage picture = Shown();
    EXPECT_EQ(Region(picture, PlayField::kWellRect), Region(paused, PlayField::kWellRect)) << what;
    EXPECT_EQ(Region(picture, PlayField::kPreviewRect), Region(paused, PlayField::kPreviewRect))
        << what;
  }

  form.Exit1->trigger();  // a new game while paused: its empty well comes up
  EXPECT_FALSE(form.Timer2->Sleeping()) << "new game";
  ASSERT_TRUE(settled());
  EXPECT_EQ(Region(Shown(), CellSquare(5, 1)), Region(Bitmap("BITMAP_3"), CellSquare(5, 1)));
  EXPECT_NE(Region(Shown(), CellSquare(5, 1)), block);

  // Its fall timer is enabled but has nothing to do until the pause ends.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.Timer1->Sleeping(); }, 2000));
  EXPECT_TRUE(form.Timer1->isActive());
  form.PauseGame1->trigger();
  EXPECT_FALSE(form.Timer1->Sleeping()) << "the pause ended";
  EXPECT_TRUE(form.Timer1->isActive());
}

// The client area put together the way the game draws it, step by step
// into one picture: the tiles copied from the top left corner and the
// bevels over them, then the well composed from its bitmaps and the preview
// box, in the order the game drew them.
class DrawnByTheGame {
 public:
  explicit DrawnByTheGame(const TForm1& form) {
    const QImage tile = Bitmap("BITMAP_4");
    QPainter painter(&picture);
    for (int y = 0; y < picture.height(); y += tile.height()) {
      for (int x = 0; x < picture.width(); x += tile.width()) {
        painter.drawImage(x, y, tile);
      }
    }
    for (const Bevel* bevel : {form.Bevel3, form.Bevel2, form.Bevel1}) {
      PaintBevel(painter, *bevel);
    }
  }

  DrawnByTheGame& Well(const Board& board) {
    QImage well = Bitmap("BITMAP_3");
    const QImage block = Bitmap("BITMAP_2");
    QPainter composer(&well);
    for (int column = 1; column <= 10; ++column) {
      for (int row = 1; row <= 20; ++row) {
        if (board.At(column, row) == 1) {
          composer.drawImage(CellSquare(column, row).topLeft(), block);
        }
      }
    }
    composer.end();
    QPainter(&picture).drawImage(0, 0, well);
    return *this;
  }

  DrawnByTheGame& Preview(int kind, int rotation) {
    const QImage cell = Bitmap("BITMAP_1");
    QPainter painter(&picture);
    painter.fillRect(PlayField::kPreviewRect, QColor::fromRgb(kSilver));
    for (int i = 1; i <= 4; ++i) {
      for (int j = 1; j <= 4; ++j) {
        if (FigureCell(kind, rotation, j, i) == 1) {
          painter.drawImage(PreviewCell(i, j).topLeft(), cell);
        }
      }
    }
    return *this;
  }

  QImage picture{PlayField::kClientSize, QImage::Format_RGB32};
};

// `picture` with the places of the client area's labels and controls
// blacked out: on the screen they paint over it. The bevels and the empty
// picture box over the well draw nothing.
QImage WithoutControls(const TForm1& form, QImage picture) {
  QPainter painter(&picture);
  for (const QWidget* child :
       form.ClientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isVisible() && dynamic_cast<const Bevel*>(child) == nullptr &&
        child != form.Image1) {
      painter.fillRect(child->geometry(), Qt::black);
    }
  }
  return picture;
}

// The client area on a screen of `ratio` device pixels to one: painted
// from the play field, or a one-to-one picture of it scaled up.
QImage ScaledScreen(qreal ratio, const std::function<void(QPainter&)>& paint) {
  QImage screen((QSizeF(PlayField::kClientSize) * ratio).toSize(), QImage::Format_RGB32);
  screen.fill(Qt::black);
  screen.setDevicePixelRatio(ratio);
  QPainter painter(&screen);
  paint(painter);
  return screen;
}

// Every pixel of the client area, painted alone and on the screen under
// its labels and controls, is the one the game's drawing leaves there:
// idle, in play, after the repaints that cover the well and the preview,
// as the next move and the paused game draw them again. On a scaled screen
// it is that picture scaled up, bevels included.
TEST_F(MainWindowRender, ClientAreaShowsWhatTheGameDrew) {
  const auto expect_shows = [this](const DrawnByTheGame& drawn, const char* when) {
    EXPECT_EQ(Shown(), drawn.picture) << when;
    const QImage screen = form.ClientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(WithoutControls(form, screen), WithoutControls(form, drawn.picture))
        << when << ", on the screen";
    const QRect client(QPoint(0, 0), PlayField::kClientSize);
    for (const qreal ratio : {1.5, 2.0}) {
      EXPECT_EQ(ScaledScreen(ratio, [&](QPainter& p) { form.Field().Paint(p, client); }),
                ScaledScreen(ratio, [&](QPainter& p) { p.drawImage(client, drawn.picture); }))
          << when << ", scaled by " << ratio;
    }
  };
  shown.random->queue = {0, 0, 2};  // the next figure is previewed in rotation 3
  const GameState& state = form.State();
  expect_shows(DrawnByTheGame(form), "idle");

  StartAndPaste();
  ASSERT_EQ(state.NextRotation, 3);
  expect_shows(DrawnByTheGame(form).Preview(state.NextKind, 3).Well(state.board), "in play");

  form.RepaintNow();
  expect_shows(DrawnByTheGame(form), "after a repaint");
  QTest::keyClick(&form, Qt::Key_Left);
  expect_shows(DrawnByTheGame(form).Well(state.board), "the next move");

  form.PauseGame1->trigger();
  form.Timer2Timer();
  expect_shows(DrawnByTheGame(form).Well(state.board).Preview(state.NextKind, 1), "paused");
  form.RepaintNow();
  expect_shows(DrawnByTheGame(form), "paused, after a repaint");
  form.Timer2Timer();
  expect_shows(DrawnByTheGame(form).Well(state.board).Preview(state.NextKind, 1),
               "paused, the next repaint tick");
}

// The well shows the board after every move, as a fresh picture would:
// figures turned, shifted to either wall and dropped through every row, the
// ticks that bring the next, and a new game begun over a well with blocks.
TEST_F(MainWindowRender, WellShowsTheBoardAfterEveryMove) {
  const GameState& state = form.State();
  const QRect well_place(QPoint(0, 0), QSize(250, 500));
  const auto expect_board = [&](const std::string& when) {
    const QImage drawn = Region(DrawnByTheGame(form).Well(state.board).picture, well_place);
    EXPECT_EQ(Region(Shown(), well_place), drawn) << when;
    // What was put on the screen, as the window system holds it: what the
    // game repainted over what it held before.
    const QPoint at = form.ClientArea()->mapTo(&form, well_place.topLeft());
    const QImage screen =
        form.screen()
            ->grabWindow(form.winId(), at.x(), at.y(), well_place.width(), well_place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, drawn) << when << ", on the screen";
  };
  StartAndPaste();
  expect_board("pasted");
  for (int figure = 0; figure < 8; ++figure) {
    // Turned, then shifted to the left or the right wall.
    for (int turn = 0; turn < figure % 4; ++turn) {
      QTest::keyClick(&form, Qt::Key_Up);
    }
    for (int shift = 0; shift < 5; ++shift) {
      QTest::keyClick(&form, figure % 2 == 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    expect_board("figure " + std::to_string(figure) + " moved");
    QTest::keyClick(&form, Qt::Key_Space);
    expect_board("figure " + std::to_string(figure) + " dropped");
    form.Timer1Timer();
    expect_board("figure " + std::to_string(figure) + ", the next tick");
  }
  ASSERT_TRUE(state.GameActive);
  StartAndPaste();
  expect_board("a new game");
}

// A sleeping timer's next tick keeps the beat it had: it comes at the next
// whole period after its start, never a full period after the wake.
TEST(SleepingTimer, WakesOnItsBeat) {
  struct Case {
    qint64 elapsed;
    int interval;
    int delay;
  };
  for (const Case& c : {Case{0, 10, 0}, Case{3, 10, 7}, Case{10, 10, 0}, Case{29, 10, 1},
                        Case{1001, 500, 499}, Case{5, 0, 0}}) {
    EXPECT_EQ(SleepingTimer::DelayToNextBeat(c.elapsed, c.interval), c.delay)
        << c.elapsed << " " << c.interval;
  }
}

// Frames reuse the images made for the game: the well is composed in the
// same WellBitmap, never a new one, while a game is drawn and in the games
// after it.
TEST_F(MainWindowRender, DrawingReusesTheSameImages) {
  StartAndPaste();
  const QImage& well = form.Field().Well();
  const uchar* bits = well.constBits();
  for (int move = 0; move < 5; ++move) {
    QTest::keyClick(&form, Qt::Key_Right);
    form.Timer1Timer();
  }
  form.PauseGame1->trigger();
  form.Timer2Timer();
  EXPECT_EQ(well.constBits(), bits);
  // A new game composes in the same image, from the bitmaps it has.
  StartAndPaste();
  EXPECT_EQ(form.Field().Well().constBits(), bits);
}

}  // namespace
}  // namespace stakko
