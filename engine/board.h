#pragma once

#include <array>
#include <cstdint>

namespace stakko {

// The well as the player sees it, and its floor.
inline constexpr int kWellColumns = 10;  // columns 1..10
inline constexpr int kWellRows = 20;     // rows 1..20, row 1 at the top
inline constexpr int kFloorRow = 21;     // never drawn, never cleared by a row pass

// The grid of byte cells that holds settled cells, the floor and the falling
// figure alike (1 occupied, 0 empty), addressed (column, row), 1-based.
//
// The grid reaches five cells beyond the well on the left, top and right
// and further below it, so that the look-ups a figure makes next to a wall
// or the floor read an empty cell instead of leaving the grid. Only columns
// 1..10 of rows 1..21 are ever written.
class Board {
 public:
  static constexpr int kFirstColumn = -5;
  static constexpr int kLastColumn = 15;
  static constexpr int kFirstRow = -5;
  static constexpr int kLastRow = 26;
  static constexpr int kColumns = kLastColumn - kFirstColumn + 1;  // 21
  static constexpr int kRowsPerColumn = kLastRow - kFirstRow + 1;  // 32

  static constexpr bool Contains(int column, int row) {
    return column >= kFirstColumn && column <= kLastColumn && row >= kFirstRow && row <= kLastRow;
  }

  // Outside the grid a cell reads as empty and ignores writes.
  std::uint8_t At(int column, int row) const {
    return Contains(column, row) ? cells_[Index(column, row)] : 0;
  }
  void Set(int column, int row, std::uint8_t value) {
    if (Contains(column, row)) cells_[Index(column, row)] = value;
  }

  // Clears rows 1..21 of the well and lays the floor (row 21 all 1).
  void ClearWithFloor();
  // Clears rows first..last of the well's columns; the floor is untouched
  // unless it lies in the range.
  void ClearRows(int first, int last);
  // Row `to` (columns 1..10) becomes a copy of row `from`.
  void CopyRow(int from, int to);
  bool RowFull(int row) const;

  bool operator==(const Board&) const = default;

 private:
  // Each column's 32 rows lie one after another.
  static constexpr int Index(int column, int row) {
    return (column - kFirstColumn) * kRowsPerColumn + (row - kFirstRow);
  }

  std::array<std::uint8_t, kColumns * kRowsPerColumn> cells_{};
};

static_assert(sizeof(Board) == 672);

}  // namespace stakko
