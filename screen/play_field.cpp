#include "screen/play_field.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <utility>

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

void PlayField::LoadBackgroundTile() { tile_ = QPixmap::fromImage(LoadRgb32("BITMAP_4")); }

void PlayField::SetDecoration(std::function<void(QPainter&)> decorate) {
  decorate_ = std::move(decorate);
}

void PlayField::CoverWithBackground() {
  well_shown_ = false;
  preview_ground_ = PreviewGround::kBackground;
  preview_cells_ = 0;
}

void PlayField::PrepareBoardBitmaps() {
  if (HasBoardBitmaps()) {
    return;
  }
  block_ = LoadRgb32("BITMAP_2");
  clean_well_ = LoadRgb32("BITMAP_3");
  preview_cell_ = LoadRgb32("BITMAP_1");
  well_ = QImage(clean_well_.size(), QImage::Format_RGB32);
  well_shown_ = false;
  well_composed_ = false;
  block_row_ = QImage(kWellRect.width(), kCellPixels, QImage::Format_RGB32);
  for (int column = 0; column < kColumns; ++column) {
    CopyPixels(block_, block_row_, QPoint(kCellPixels * column, 0));
  }
}

void PlayField::ReleaseBoardBitmaps() {
  block_ = QImage();
  well_ = QImage();
  clean_well_ = QImage();
  preview_cell_ = QImage();
  block_row_ = QImage();
  well_shown_ = false;
  well_composed_ = false;
}

bool PlayField::ComposesByLines() const {
  return block_.size() == QSize(kCellPixels, kCellPixels) && clean_well_.size() == kWellRect.size();
}

QRect PlayField::ComposeCells(const Cells& cells) {
  QRect changed = kWellRect;
  if (ComposesByLines()) {
    const QRect written = ComposeByLines(cells);
    if (well_shown_) {
      changed = written;
    }
  } else {
    // Bitmaps of other sizes overlap or leave gaps: the empty well, then
    // block by block in the well's order, gives the same picture.
    CopyPixels(clean_well_, well_, QPoint(0, 0));
    for (int column = 1; column <= kColumns; ++column) {
      for (int row = 1; row <= kRows; ++row) {
        if (cells[(row - 1) * kColumns + (column - 1)]) {
          CopyPixels(block_, well_, QPoint(kCellPixels * (column - 1), kCellPixels * (row - 1)));
        }
      }
    }
  }
  shown_cells_ = cells;
  well_shown_ = true;
  well_composed_ = true;
  preview_over_well_ = false;
  return changed;
}

// Every pixel of the well is written once, from the empty well or from a
// block, one run of like cells at a time: the same picture as copying the
// empty well and then each block over it, in a third of the copying. Where
// the well already holds a composition from the same bitmaps, only the rows
// whose cells changed are written: a figure that falls by a row changes a
// few rows of the twenty.
QRect PlayField::ComposeByLines(const Cells& cells) {
  QRect written;
  for (int row = 0; row < kRows; ++row) {
    const bool* line_cells = cells.data() + row * kColumns;
    if (well_composed_ &&
        std::equal(line_cells, line_cells + kColumns, shown_cells_.data() + row * kColumns)) {
      continue;
    }
    written |= QRect(kWellRect.left(), kWellRect.top() + row * kCellPixels, kWellRect.width(),
                     kCellPixels);
    for (int y = 0; y < kCellPixels; ++y) {
      const int well_y = row * kCellPixels + y;
      const auto* empty = reinterpret_cast<const QRgb*>(clean_well_.constScanLine(well_y));
      const auto* blocks = reinterpret_cast<const QRgb*>(block_row_.constScanLine(y));
      auto* to = reinterpret_cast<QRgb*>(well_.scanLine(well_y));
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
  return written;
}

void PlayField::ClearPreview() {
  preview_ground_ = PreviewGround::kSilver;
  preview_cells_ = 0;
  preview_over_well_ = true;
}

void PlayField::AddPreviewCells(std::uint16_t mask) {
  preview_cells_ |= mask;
  if (mask != 0) {
    preview_over_well_ = true;
  }
}

void PlayField::Paint(QPainter& painter, const QRect& area) const {
  const QRect client = area.intersected(QRect(QPoint(0, 0), kClientSize));
  if (client.isEmpty()) {
    return;
  }
  painter.save();
  // Every layer is opaque: its pixels replace those below unchanged.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  // Nothing of the background shows through a well on screen: it is
  // painted around it, so that a frame of the well is a single copy.
  for (const QRect& band : Around(client, well_shown_ ? WellPlace() : QRect())) {
    if (!band.isEmpty()) {
      PaintBackground(painter, band);
    }
  }
  painter.setClipRect(client, Qt::IntersectClip);
  if (preview_over_well_) {
    PaintWell(painter, client);
    PaintPreview(painter);
  } else {
    PaintPreview(painter);
    PaintWell(painter, client);
  }
  painter.restore();
}

std::array<QRect, 4> PlayField::Around(const QRect& area, const QRect& hole) {
  const QRect cut = area.intersected(hole);
  if (cut.isEmpty()) {
    return {area, QRect(), QRect(), QRect()};
  }
  return {QRect(area.left(), area.top(), area.width(), cut.top() - area.top()),
          QRect(area.left(), cut.bottom() + 1, area.width(), area.bottom() - cut.bottom()),
          QRect(area.left(), cut.top(), cut.left() - area.left(), cut.height()),
          QRect(cut.right() + 1, cut.top(), area.right() - cut.right(), cut.height())};
}

void PlayField::PaintBackground(QPainter& painter, const QRect& area) const {
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  if (tile_.isNull()) {
    painter.fillRect(area, kButtonFace);
  } else {
    // The tiles lie from the client area's top left corner.
    painter.drawTiledPixmap(area, tile_,
                            QPoint(area.x() % tile_.width(), area.y() % tile_.height()));
  }
  if (decorate_) {
    decorate_(painter);
  }
  painter.restore();
}

QRect PlayField::WellPlace() const { return {kWellRect.topLeft(), well_.size()}; }

void PlayField::PaintWell(QPainter& painter, const QRect& area) const {
  if (!well_shown_) {
    return;
  }
  const QRect place = WellPlace();
  const QRect part = place.intersected(area);
  if (!part.isEmpty()) {
    painter.drawImage(part.topLeft(), well_, part.translated(-place.topLeft()));
  }
}

// The box's silver first, then its cells, column by column as DrawPreview
// puts them.
void PlayField::PaintPreview(QPainter& painter) const {
  if (preview_ground_ == PreviewGround::kSilver) {
    painter.fillRect(kPreviewRect, kSilver);
  }
  if (preview_cells_ == 0 || preview_cell_.isNull()) {
    return;
  }
  for (int column = 1; column <= kMask; ++column) {
    for (int row = 1; row <= kMask; ++row) {
      if ((preview_cells_ >> ((row - 1) * kMask + (column - 1))) & 1U) {
        painter.drawImage(
            kPreviewOrigin + QPoint(kPreviewCellPixels * column, kPreviewCellPixels * row),
            preview_cell_);
      }
    }
  }
}

}  // namespace stakko
