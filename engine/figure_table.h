#pragma once

#include <array>
#include <cstdint>

namespace stakko {

inline constexpr int kFigureKinds = 12;
inline constexpr int kRotations = 4;
inline constexpr int kMaskSize = 4;  // a mask is 4 x 4 cells
inline constexpr int kMaskCells = kMaskSize * kMaskSize;

// The shape of every figure kind (1..12) in every rotation (1..4): a 4 x 4
// mask per rotation, mask rows from the top, mask columns from the left,
// the column varying fastest. Byte (kind, rotation, row, column) is element
// (kind-1)*64 + (rotation-1)*16 + (row-1)*4 + (column-1). Kinds 1..7 have
// four cells, kinds 8..12 five. Each line below is one rotation: mask rows
// 1 to 4, left to right.
inline constexpr std::array<std::uint8_t, kFigureKinds* kRotations* kMaskCells> FigureTable = {
    // Kind 1
    0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 1
    0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0,  // rotation 2
    0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 3
    0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0,  // rotation 4
    // Kind 2
    1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 1
    0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 2
    1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 3
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,  // rotation 1
    0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,  // rotation 2
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,  // rotation 3
    0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0,  // rotation 4
    // Kind 4
    0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 1
    1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 2
    0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 5
    0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 1
    0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 2
    0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 3
    0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 6
    0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 1
    0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 2
    0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 3
    0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 7
    0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // rotation 1
    0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 2
    0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 8
    0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0,  // rotation 1
    1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 2
    1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // rotation 3
    1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 9
    0, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0,  // rotation 1
    0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0,  // rotation 2
    1, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 10
    0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 1
    0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 2
    0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    0, 1, 0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 11
    0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 1
    1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0,  // rotation 2
    0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0,  // rotation 3
    1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0,  // rotation 4
    // Kind 12
    1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 1
    0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 2
    1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0,  // rotation 3
    0, 0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0,  // rotation 4
};

static_assert(FigureTable.size() == 768);

// The sixteen bytes of one kind and rotation, row by row. A kind or a
// rotation outside the table gives an empty mask, so that a placement never
// read from a game (all fields zero before the first game) touches nothing.
inline const std::uint8_t* FigureMask(int kind, int rotation) {
  static constexpr std::array<std::uint8_t, kMaskCells> kEmptyMask{};
  if (kind < 1 || kind > kFigureKinds || rotation < 1 || rotation > kRotations) {
    return kEmptyMask.data();
  }
  return FigureTable.data() + (kind - 1) * kRotations * kMaskCells + (rotation - 1) * kMaskCells;
}

// Mask look-up with 1-based mask row and column.
inline std::uint8_t FigureCell(int kind, int rotation, int row, int column) {
  return FigureMask(kind, rotation)[(row - 1) * kMaskSize + (column - 1)];
}

}  // namespace stakko
