#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace stakko {

// The off-screen image of the main window's client area and the game's
// bitmaps. The well is composed in its place in the image (bitmaps of
// other sizes than the usual ones are composed in a WellBitmap of their
// own and copied there in one piece); the preview is drawn into the
// image's silver box. Every copy is a plain pixel copy into images made
// beforehand, so a frame allocates nothing.
class PlayField {
 public:
  static constexpr QSize kClientSize{581, 502};
  static constexpr int kCellPixels = 25;
  static constexpr QRect kWellRect{0, 0, 250, 500};
  static constexpr QRect kPreviewRect{259, 100, 60, 60};
  static constexpr int kPreviewCellPixels = 12;
  // Mask cell (i, j), 1-based, lies at (kPreviewOrigin + 12 i, + 12 j).
  static constexpr QPoint kPreviewOrigin{254, 96};

  PlayField();

  // The striped tile of "BITMAP_4", kept for the window's life.
  void LoadBackgroundTile();
  // Tiles the background over the whole image from (0, 0), then lets
  // `decorate` draw what belongs to the background (the bevels).
  void PaintBackground(const std::function<void(QPainter&)>& decorate);

  // Loads BlockBitmap, CleanWellBitmap and PreviewCellBitmap afresh (and a
  // WellBitmap where the well cannot be composed in the image); the set of
  // the game before is released.
  void PrepareBoardBitmaps();
  void ReleaseBoardBitmaps();
  bool HasBoardBitmaps() const { return !clean_well_.isNull(); }

  // Column c, row r (1-based, rows 1..20) is drawn when occupied(c, r).
  // Answers whether the image changed: when it already shows these cells
  // composed from these bitmaps, nothing is drawn and the caller need not
  // copy anything to the screen.
  template <typename Occupied>
  bool ComposeWell(const Occupied& occupied);
  void ClearPreview();
  // Mask cell (i, j) is drawn when filled(i, j).
  template <typename Filled>
  void DrawPreview(const Filled& filled);
  // Whether the preview box shows silver with exactly the cells filled(i, j)
  // drawn on it, as ClearPreview and DrawPreview would leave it.
  template <typename Filled>
  bool PreviewShows(const Filled& filled) const;

  const QImage& Canvas() const { return canvas_; }
  const QImage& BackgroundTile() const { return tile_; }

 private:
  static constexpr int kColumns = kWellRect.width() / kCellPixels;
  static constexpr int kRows = kWellRect.height() / kCellPixels;
  static constexpr int kMask = 4;
  using Cells = std::array<bool, kColumns * kRows>;

  template <typename Filled>
  static std::uint16_t PreviewMask(const Filled& filled);
  // Whether the bitmaps have the sizes that compose the well in the image:
  // blocks of a cell each, an empty well of the well's size.
  bool ComposesInCanvas() const;
  void ComposeCells(const Cells& cells);
  void ComposeByLines(const Cells& cells);
  void BeginWell();
  void PutBlock(int column, int row);
  void ShowWell();
  void PutPreviewCell(int column, int row);
  // The image no longer shows a known well or preview.
  void ForgetShown();

  QImage canvas_;
  QImage tile_;
  QImage block_;         // BlockBitmap
  QImage well_;          // WellBitmap, for bitmaps of other sizes only
  QImage clean_well_;    // CleanWellBitmap
  QImage preview_cell_;  // PreviewCellBitmap
  // BlockBitmap ten times side by side: a run of occupied cells on a line
  // of pixels is one copy from here.
  QImage block_row_;

  // What the image shows, so that an unchanged well or preview is not
  // drawn again: the paused game redraws both every 10 ms.
  Cells shown_cells_{};
  bool well_shown_ = false;
  std::uint16_t preview_mask_ = 0;
  bool preview_known_ = false;
};

// Copies src's pixels (all of it, cut to dst) into dst at `at`, unchanged.
// Both images are Format_RGB32.
void CopyPixels(const QImage& src, QImage& dst, QPoint at);

template <typename Occupied>
bool PlayField::ComposeWell(const Occupied& occupied) {
  Cells cells;
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      cells[(row - 1) * kColumns + (column - 1)] = occupied(column, row);
    }
  }
  if (well_shown_ && cells == shown_cells_) {
    return false;
  }
  ComposeCells(cells);
  return true;
}

template <typename Filled>
std::uint16_t PlayField::PreviewMask(const Filled& filled) {
  std::uint16_t mask = 0;
  for (int column = 1; column <= kMask; ++column) {
    for (int row = 1; row <= kMask; ++row) {
      if (filled(column, row)) {
        mask |= static_cast<std::uint16_t>(1U << ((row - 1) * kMask + (column - 1)));
      }
    }
  }
  return mask;
}

template <typename Filled>
void PlayField::DrawPreview(const Filled& filled) {
  for (int column = 1; column <= kMask; ++column) {
    for (int row = 1; row <= kMask; ++row) {
      if (filled(column, row)) {
        PutPreviewCell(column, row);
      }
    }
  }
}

template <typename Filled>
bool PlayField::PreviewShows(const Filled& filled) const {
  return preview_known_ && preview_mask_ == PreviewMask(filled);
}

}  // namespace stakko
