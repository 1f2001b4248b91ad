#include "screen/play_field.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include "frame/resources.h"
#include "screen/look.h"

namespace stakko {

namespace {

QImage LoadRgb32(const char* name) {
  return LoadBitmap(name).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void CopyPixels(const QImage& src, QImage& dst, QPoint at) {
  const QRect target = QRect(at, src.size()).intersected(dst.rect());
  if (target.isEmpty()) {
    return;
  }
  const int src_x = target.left() - at.x();
  const int src_y = target.top() - at.y();
  const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
  for (int y = 0; y < target.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(src_y + y)) + src_x;
    auto* to = reinterpret_cast<QRgb*>(dst.scanLine(target.top() + y)) + target.left();
    std::memcpy(to, from, bytes);
  }
}

PlayField::PlayField() : canvas_(kClientSize, QImage::Format_RGB32) {
  canvas_.fill(kButtonFace);
}

void PlayField::LoadBackgroundTile() { tile_ = LoadRgb32("BITMAP_4"); }

void PlayField::PaintBackground(const std::function<void(QPainter&)>& decorate) {
  if (!tile_.isNull()) {
    for (int y = 0; y < canvas_.height(); y += tile_.height()) {
      for (int x = 0; x < canvas_.width(); x += tile_.width()) {
        CopyPixels(tile_, canvas_, QPoint(x, y));
      }
    }
  }
  if (decorate) {
    QPainter painter(&canvas_);
    decorate(painter);
  }
}

void PlayField::PrepareBoardBitmaps() {
  block_ = LoadRgb32("BITMAP_2");
  well_ = LoadRgb32("BITMAP_3");
  // A copy of its own, so that composing the well never touches it.
  clean_well_ = well_.copy();
  preview_cell_ = LoadRgb32("BITMAP_1");
}

void PlayField::ReleaseBoardBitmaps() {
  block_ = QImage();
  well_ = QImage();
  clean_well_ = QImage();
  preview_cell_ = QImage();
}

void PlayField::BeginWell() { CopyPixels(clean_well_, well_, QPoint(0, 0)); }

void PlayField::PutBlock(int column, int row) {
  CopyPixels(block_, well_, QPoint(kCellPixels * (column - 1), kCellPixels * (row - 1)));
}

void PlayField::ShowWell() { CopyPixels(well_, canvas_, kWellRect.topLeft()); }

void PlayField::ClearPreview() {
  for (int y = kPreviewRect.top(); y <= kPreviewRect.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(canvas_.scanLine(y));
    std::fill(line + kPreviewRect.left(), line + kPreviewRect.right() + 1, kSilver.rgb());
  }
}

void PlayField::PutPreviewCell(int column, int row) {
  CopyPixels(preview_cell_, canvas_,
             kPreviewOrigin + QPoint(kPreviewCellPixels * column, kPreviewCellPixels * row));
}

}  // namespace stakko
