#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>

class QPainter;

namespace stakko {

// What the game has drawn on the main window's client area, and the game's
// bitmaps. The window keeps no picture of its client area: Qt's backing
// store holds its pixels, and whenever it asks for them they are painted
// from here, layer by layer, as the game drew them: the tiled background
// with its bevels, the well as last composed, the preview box. The well is
// composed off screen in WellBitmap and reaches the window in one copy.
// Every copy is a plain pixel copy from images made beforehand, so a frame
// allocates nothing.
class PlayField {
 public:
  static constexpr QSize kClientSize{581, 502};
  static constexpr int kCellPixels = 25;
  static constexpr QRect kWellRect{0, 0, 250, 500};
  static constexpr QRect kPreviewRect{259, 100, 60, 60};
  static constexpr int kPreviewCellPixels = 12;
  // Mask cell (i, j), 1-based, lies at (kPreviewOrigin + 12 i, + 12 j).
  static constexpr QPoint kPreviewOrigin{254, 96};

  // The striped tile of "BITMAP_4", kept for the window's life.
  void LoadBackgroundTile();
  // What belongs to the background besides the tiles (the bevels), drawn
  // over them at every paint. Given once, when the window is laid out.
  void SetDecoration(std::function<void(QPainter&)> decorate);
  // The background is painted over the whole client area: the well and
  // the preview box show it until the game draws them again.
  void CoverWithBackground();

  // Loads BlockBitmap, CleanWellBitmap and PreviewCellBitmap and makes the
  // WellBitmap they are composed in. A game after the first keeps the set
  // it finds: they are built-in pictures, the same every time, and held
  // between games all the same; loading them again would only decode them
  // anew. A well on screen stays there until the new game draws its own.
  void PrepareBoardBitmaps();
  // The window is closing: nothing of the game is painted any more.
  void ReleaseBoardBitmaps();
  bool HasBoardBitmaps() const { return !clean_well_.isNull(); }

  // Column c, row r (1-based, rows 1..20) is drawn when occupied(c, r).
  // Answers the part of the client area that changed, the rest of it
  // showing the same pixels as before: the well's rows whose cells changed,
  // the whole well where it was not on screen, nothing where it already
  // shows these cells.
  template <typename Occupied>
  QRect ComposeWell(const Occupied& occupied);
  void ClearPreview();
  // Mask cell (i, j) is drawn when filled(i, j).
  template <typename Filled>
  void DrawPreview(const Filled& filled);
  // Whether the preview box shows silver with exactly the cells filled(i, j)
  // drawn on it, as ClearPreview and DrawPreview would leave it.
  template <typename Filled>
  bool PreviewShows(const Filled& filled) const;

  // Paints the client area's pixels within `area` (client coordinates),
  // as the game has drawn them; the child widgets lie over them.
  void Paint(QPainter& painter, const QRect& area) const;

  QImage BackgroundTile() const { return tile_.toImage(); }
  // WellBitmap: the well as last composed.
  const QImage& Well() const { return well_; }

 private:
  static constexpr int kColumns = kWellRect.width() / kCellPixels;
  static constexpr int kRows = kWellRect.height() / kCellPixels;
  static constexpr int kMask = 4;
  using Cells = std::array<bool, kColumns * kRows>;
  // What the preview box shows under its cells.
  enum class PreviewGround { kBackground, kSilver };

  template <typename Filled>
  static std::uint16_t PreviewMask(const Filled& filled);
  // Whether the bitmaps have the usual sizes, which compose the well line
  // by line: blocks of a cell each, an empty well of the well's size.
  bool ComposesByLines() const;
  QRect ComposeCells(const Cells& cells);
  // Answers where it wrote, in client coordinates.
  QRect ComposeByLines(const Cells& cells);
  void AddPreviewCells(std::uint16_t mask);
  // The parts of `area` outside `hole`: above, below, left and right of it.
  static std::array<QRect, 4> Around(const QRect& area, const QRect& hole);
  // Where the well's picture lies in the client area.
  QRect WellPlace() const;
  void PaintBackground(QPainter& painter, const QRect& area) const;
  void PaintWell(QPainter& painter, const QRect& area) const;
  void PaintPreview(QPainter& painter) const;

  QPixmap tile_;
  std::function<void(QPainter&)> decorate_;
  QImage block_;         // BlockBitmap
  QImage well_;          // WellBitmap
  QImage clean_well_;    // CleanWellBitmap
  QImage preview_cell_;  // PreviewCellBitmap
  // BlockBitmap ten times side by side: a run of occupied cells on a line
  // of pixels is one copy from here.
  QImage block_row_;

  // What the client area shows over the background. The cells of the well
  // are kept so that an unchanged well is not composed again: the paused
  // game redraws the well and the preview every 10 ms.
  Cells shown_cells_{};
  bool well_shown_ = false;
  // Whether well_ holds shown_cells_ composed from the current bitmaps,
  // whether or not it is on screen.
  bool well_composed_ = false;
  PreviewGround preview_ground_ = PreviewGround::kBackground;
  // The preview cells drawn since the box was last cleared or covered.
  std::uint16_t preview_cells_ = 0;
  // Whether the preview was drawn after the well: it lies on top where a
  // well picture of an unusual size reaches into its box.
  bool preview_over_well_ = false;
};

// Copies src's pixels (all of it, cut to dst) into dst at `at`, unchanged.
// Both images are Format_RGB32.
void CopyPixels(const QImage& src, QImage& dst, QPoint at);

template <typename Occupied>
QRect PlayField::ComposeWell(const Occupied& occupied) {
  Cells cells;
  for (int column = 1; column <= kColumns; ++column) {
    for (int row = 1; row <= kRows; ++row) {
      cells[(row - 1) * kColumns + (column - 1)] = occupied(column, row);
    }
  }
  if (well_shown_ && cells == shown_cells_) {
    return {};
  }
  return ComposeCells(cells);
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
  AddPreviewCells(PreviewMask(filled));
}

template <typename Filled>
bool PlayField::PreviewShows(const Filled& filled) const {
  return preview_ground_ == PreviewGround::kSilver && preview_cells_ == PreviewMask(filled);
}

}  // namespace stakko
