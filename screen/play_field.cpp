#include "screen/play_field.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include "controls/look.h"
#include "resource_access/resources.h"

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

PlayField::PlayField() : canvas_(kClientSize, QImage::Format_RGB32) { canvas_.fill(kButtonFace); }

void PlayField::LoadBackgroundTile() { tile_ = LoadRgb32("BITMAP_4"); }

void PlayField::PaintBackground(const std::function<void(QPainter&)>& decorate) {
  ForgetShown();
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
  clean_well_ = LoadRgb32("BITMAP_3");
  // Bitmaps of the usual sizes compose the well in the image itself, where
  // it is shown; others need a well of their own to be cut to its size.
  well_ = ComposesInCanvas() ? QImage() : clean_well_.copy();
  preview_cell_ = LoadRgb32("BITMAP_1");
  block_row_ = QImage(kWellRect.width(), kCellPixels, QImage::Format_RGB32);
  for (int column = 0; column < kColumns; ++column) {
    CopyPixels(block_, block_row_, QPoint(kCellPixels * column, 0));
  }
  ForgetShown();
}

void PlayField::ReleaseBoardBitmaps() {
  block_ = QImage();
  well_ = QImage();
  clean_well_ = QImage();
  preview_cell_ = QImage();
  block_row_ = QImage();
  ForgetShown();
}

void PlayField::ForgetShown() {
  well_shown_ = false;
  preview_known_ = false;
}

bool PlayField::ComposesInCanvas() const {
  return block_.size() == QSize(kCellPixels, kCellPixels) && clean_well_.size() == kWellRect.size();
}

void PlayField::ComposeCells(const Cells& cells) {
  if (ComposesInCanvas()) {
    ComposeByLines(cells);
  } else {
    // Bitmaps of other sizes overlap or leave gaps: block by block, in
    // the well's order, gives the same picture.
    BeginWell();
    for (int column = 1; column <= kColumns; ++column) {
      for (int row = 1; row <= kRows; ++row) {
        if (cells[(row - 1) * kColumns + (column - 1)]) {
          PutBlock(column, row);
        }
      }
    }
    ShowWell();
  }
  shown_cells_ = cells;
  well_shown_ = true;
}

// Every pixel of the well is written once, from the empty well or from a
// block, one run of like cells at a time: the same picture as copying the
// empty well and then each block over it, in a third of the copying. The
// pixels go straight to the well's place in the image, as copying a
// composed well there would leave them.
void PlayField::ComposeByLines(const Cells& cells) {
  for (int row = 0; row < kRows; ++row) {
    const bool* line_cells = cells.data() + row * kColumns;
    for (int y = 0; y < kCellPixels; ++y) {
      const int well_y = row * kCellPixels + y;
      const auto* empty = reinterpret_cast<const QRgb*>(clean_well_.constScanLine(well_y));
      const auto* blocks = reinterpret_cast<const QRgb*>(block_row_.constScanLine(y));
      auto* to =
          reinterpret_cast<QRgb*>(canvas_.scanLine(kWellRect.top() + well_y)) + kWellRect.left();
      for (int first = 0; first < kColumns;) {
        int end = first + 1;
        while (end < kColumns && line_cells[end] == line_cells[first]) {
          ++end;
        }
        const int x = first * kCellPixels;
        const auto pixels = static_cast<std::size_t>((end - first) * kCellPixels);
        std::memcpy(to + x, (line_cells[first] ? blocks : empty) + x, pixels * sizeof(QRgb));
        first = end;
      }
    }
  }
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
  preview_mask_ = 0;
  preview_known_ = true;
}

void PlayField::PutPreviewCell(int column, int row) {
  CopyPixels(preview_cell_, canvas_,
             kPreviewOrigin + QPoint(kPreviewCellPixels * column, kPreviewCellPixels * row));
  preview_mask_ |= static_cast<std::uint16_t>(1U << ((row - 1) * kMask + (column - 1)));
}

}  // namespace stakko
