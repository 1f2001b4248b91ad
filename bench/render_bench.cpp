// Speed of RenderBoard's drawing: composing a full well from its bitmaps
// and putting it into the window's off-screen image, beside the least any
// drawing of the well can cost, one plain copy of its 250 x 500 pixels.
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "screen/play_field.h"

namespace {

using stakko::PlayField;

void BM_PlainWellCopy(benchmark::State& state) {
  const QImage from(PlayField::kWellRect.size(), QImage::Format_RGB32);
  QImage to(PlayField::kClientSize, QImage::Format_RGB32);
  for (auto _ : state) {
    stakko::CopyPixels(from, to, QPoint(0, 0));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainWellCopy);

// Every cell taken; every other frame one cell is free, so that each frame
// is a board the image does not show yet and is composed in full.
void BM_RenderFullWell(benchmark::State& state) {
  PlayField field;
  field.PrepareBoardBitmaps();
  bool gap = false;
  for (auto _ : state) {
    gap = !gap;
    const bool changed = field.ComposeWell(
        [gap](int column, int row) { return !(gap && column == 5 && row == 10); });
    benchmark::DoNotOptimize(changed);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderFullWell);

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
