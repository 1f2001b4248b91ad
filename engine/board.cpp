/*
 * Changes and tests whole rows of the grid through Set and At, touching columns 1 to 10 only, so
 * the margin beside the well stays empty.
 */
#include "engine/board.h"

namespace stakko {

void Board::ClearWithFloor() {
  // This wipes row 21 as well, so the floor has to be laid afterwards.
  ClearRows(1, kFloorRow);
  for (int column = 1; column <= kWellColumns; ++column) Set(column, kFloorRow, 1);
}

void Board::ClearRows(int first, int last) {
  for (int column = 1; column <= kWellColumns; ++column) {
    for (int row = first; row <= last; ++row) Set(column, row, 0);
  }
}

void Board::CopyRow(int from, int to) {
  for (int column = 1; column <= kWellColumns; ++column) Set(column, to, At(column, from));
}

bool Board::RowFull(int row) const {
  for (int column = 1; column <= kWellColumns; ++column) {
    if (At(column, row) != 1) return false;
  }
  return true;
}

}  // namespace stakko
