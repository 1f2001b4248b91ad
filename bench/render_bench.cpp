// Speed of RenderBoard's drawing: composing a full well from its bitmaps in
// WellBitmap, beside the least any drawing of the well can cost, one plain
// copy of its 250 x 500 pixels; and painting the client area from what the
// game drew, for a frame of the well and for a full repaint.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "screen/play_field.h"

namespace {

using stakko::PlayField;

void BM_PlainWellCopy(benchmark::State& state) {
  const QImage from(PlayField::kWellRect.size(), QImage::Format_RGB32);
  QImage to(PlayField::kWellRect.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    stakko::CopyPixels(from, to, QPoint(0, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainWellCopy);

// Every cell taken; every other frame one cell of each row is free, so that
// every row of each frame is one the window does not show yet and the well
// is composed in full.
void BM_RenderFullWell(benchmark::State& state) {
  PlayField field;
  field.PrepareBoardBitmaps();
  bool gap = false;
  for (auto _ : state) {
    gap = !gap;
    const QRect changed =
        field.ComposeWell([gap](int column, int) { return !(gap && column == 5); });
    benchmark::DoNotOptimize(changed);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFullWell);

// A figure falling by a row over a half-full well, back at the top every
// eighth frame: the rows it leaves and enters are composed again.
void BM_RenderFallingFigure(benchmark::State& state) {
  PlayField field;
  field.PrepareBoardBitmaps();
  int top = 1;
  for (auto _ : state) {
    top = top % 8 + 1;
    const QRect changed = field.ComposeWell([top](int column, int row) {
      return row > 10 || (column == 5 && row >= top && row < top + 2);
    });
    benchmark::DoNotOptimize(changed);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFallingFigure);

// The paused game's 10 ms redraw when nothing has moved.
void BM_RenderUnchangedWell(benchmark::State& state) {
  PlayField field;
  field.PrepareBoardBitmaps();
  const auto half = [](int, int row) { return row > 10; };
  field.ComposeWell(half);
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.ComposeWell(half));
  }
}
BENCHMARK(BM_RenderUnchangedWell);

// A game in play: a half-full well and the preview.
void DrawGame(PlayField& field) {
  field.LoadBackgroundTile();
  field.PrepareBoardBitmaps();
  field.ComposeWell([](int, int row) { return row > 10; });
  field.ClearPreview();
  field.DrawPreview([](int column, int row) { return column == 2 || row == 1; });
}

// Painting `area` of the client area, as the window does when it is
// repainted, into an image of the client area's size.
void PaintArea(benchmark::State& state, const QRect& area) {
  PlayField field;
  DrawGame(field);
  QImage client(PlayField::kClientSize, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&client);
    field.Paint(painter, area);
    painter.end();
    benchmark::ClobberMemory();
  }
}

// What RenderBoard puts on the screen: the well's rectangle, one copy.
void BM_PaintWellFrame(benchmark::State& state) { PaintArea(state, PlayField::kWellRect); }
BENCHMARK(BM_PaintWellFrame);

// A full repaint: the tiled background and its bevels around the well.
void BM_PaintClientArea(benchmark::State& state) {
  PaintArea(state, QRect(QPoint(0, 0), PlayField::kClientSize));
}
BENCHMARK(BM_PaintClientArea);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
