#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QPainter;

namespace stakko {

// The off-screen image of the main window's client area and the game's
// bitmaps. The well is composed in WellBitmap and copied to the image in
// one piece; the preview is drawn into the image's silver box. Every copy
// is a plain pixel copy into images made beforehand, so a frame allocates
// nothing.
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

  // Loads BlockBitmap, WellBitmap, CleanWellBitmap and PreviewCellBitmap
  // afresh; the set of the game before is released.
  void PrepareBoardBitmaps();
  void ReleaseBoardBitmaps();
  bool HasBoardBitmaps() const { return !well_.isNull(); }

  // Column c, row r (1-based, rows 1..20) is drawn when occupied(c, r).
  template <typename Occupied>
  void ComposeWell(const Occupied& occupied);
  void ClearPreview();
  // Mask cell (i, j) is drawn when filled(i, j).
  template <typename Filled>
  void DrawPreview(const Filled& filled);

  const QImage& Canvas() const { return canvas_; }
  const QImage& BackgroundTile() const { return tile_; }

 private:
  void BeginWell();
  void PutBlock(int column, int row);
  void ShowWell();
  void PutPreviewCell(int column, int row);

  QImage canvas_;
  QImage tile_;
  QImage block_;       // BlockBitmap
  QImage well_;        // WellBitmap
  QImage clean_well_;  // CleanWellBitmap
  QImage preview_cell_;  // PreviewCellBitmap
};

// Copies src's pixels (all of it, cut to dst) into dst at `at`, unchanged.
// Both images are Format_RGB32.
void CopyPixels(const QImage& src, QImage& dst, QPoint at);

template <typename Occupied>
void PlayField::ComposeWell(const Occupied& occupied) {
  BeginWell();
  for (int column = 1; column <= kWellRect.width() / kCellPixels; ++column) {
    for (int row = 1; row <= kWellRect.height() / kCellPixels; ++row) {
      if (occupied(column, row)) {
        PutBlock(column, row);
      }
    }
  }
  ShowWell();
}

template <typename Filled>
void PlayField::DrawPreview(const Filled& filled) {
  constexpr int kMask = 4;
  for (int column = 1; column <= kMask; ++column) {
    for (int row = 1; row <= kMask; ++row) {
      if (filled(column, row)) {
        PutPreviewCell(column, row);
      }
    }
  }
}

}  // namespace stakko
