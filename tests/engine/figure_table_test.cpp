/*
 * Checks the masks of the twelve figure kinds, each with four rotations in a 4 by 4 box whose rows
 * and columns count from 1. Masks are read as sets of cells or as text, then compared with fixed
 * shapes and with each other. Position in the box counts as well as shape, so only the
 * quarter-turn test disregards it.
 */
#include "engine/figure_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace stakko {
namespace {

using Cells = std::set<std::pair<int, int>>;  // (mask row, mask column)

// An index out of range gives an empty set, because FigureCell then reads as empty.
Cells CellsOf(int kind, int rotation) {
  Cells cells;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column) {
      if (FigureCell(kind, rotation, row, column) == 1) cells.insert({row, column});
    }
  }
  return cells;
}

// The shape moved to the top-left corner, so that shapes compare without
// regard to where they sit in the box.
Cells Normalised(const Cells& cells) {
  // No coordinate passed in exceeds 4, so 4 can start the search for the minimum; turned cells,
  // with rows from -4 to -1, simply lower it.
  int top = 4, left = 4;
  for (auto [row, column] : cells) {
    top = std::min(top, row);
    left = std::min(left, column);
  }
  Cells moved;
  for (auto [row, column] : cells) moved.insert({row - top, column - left});
  return moved;
}

std::string MaskText(int kind, int rotation) {
  std::string text;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 4; ++column)
      text += FigureCell(kind, rotation, row, column) ? 'X' : '.';
    if (row < 4) text += '/';
  }
  return text;
}

TEST(FigureTable, HoldsOnlyZeroAndOneWithFourOrFiveCellsPerMask) {
  // The bytes are unsigned, so at most 1 means 0 or 1.
  for (std::uint8_t byte : FigureTable) EXPECT_LE(byte, 1);
  for (int kind = 1; kind <= 12; ++kind) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      EXPECT_EQ(CellsOf(kind, rotation).size(), kind <= 7 ? 4u : 5u) << kind << "/" << rotation;
    }
  }
}

TEST(FigureTable, OnlyTheNamedMasksReachTheFourthRowOrColumnOrLeaveTheFirstColumnEmpty) {
  // These sets borrow the Cells type but hold (kind, rotation) pairs. Kind 3 upright fills rows 1
  // to 4, and lying it fills columns 1 to 4.
  const Cells uses_row4{{3, 2}, {3, 4}};
  const Cells uses_column4{{3, 1}, {3, 3}, {1, 2}, {1, 4}};
  const Cells empty_column1{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {6, 1}, {6, 2},
                            {6, 3}, {6, 4}, {3, 2}, {3, 4}, {7, 4}};
  for (int kind = 1; kind <= 12; ++kind) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      const Cells cells = CellsOf(kind, rotation);
      const auto any = [&](auto test) { return std::any_of(cells.begin(), cells.end(), test); };
      const std::pair<int, int> mask{kind, rotation};
      // Comparing two truth values tests both ways: a listed mask must reach row 4 and an unlisted
      // one must not.
      EXPECT_EQ(any([](auto c) { return c.first == 4; }), uses_row4.count(mask) == 1)
          << kind << "/" << rotation;
      EXPECT_EQ(any([](auto c) { return c.second == 4; }), uses_column4.count(mask) == 1)
          << kind << "/" << rotation;
      EXPECT_EQ(!any([](auto c) { return c.second == 1; }), empty_column1.count(mask) == 1)
          << kind << "/" << rotation;
    }
  }
}

TEST(FigureTable, ExactMasks) {
  struct Case {
    int kind, rotation;
    const char* mask;
  } cases[] = {
      {1, 3, "..X./..X./.XX./...."},  // the J
      {2, 3, "X.../X.../XX../...."},  // the L
      {3, 2, ".X../.X../.X../.X.."}, {7, 4, ".X../.XX./.X../...."},  {8, 1, "..../XXX./X.X./...."},
      {9, 3, "XXX./.X../.X../...."}, {11, 2, "X.../XXX./..X./...."}, {12, 1, "XX../.X../.XX./...."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaskText(c.kind, c.rotation), c.mask) << c.kind << "/" << c.rotation;
}

TEST(FigureTable, EachRotationTurnsAQuarterAnticlockwiseOnScreen) {
  for (int kind = 1; kind <= 12; ++kind) {
    for (int rotation = 1; rotation <= 4; ++rotation) {
      // Rows grow downward: turning anticlockwise takes (row, column) to
      // (-column, row).
      Cells turned;
      // For the upright bar, rows 1 to 4 of column 2 become columns 1 to 4 of row -2, which
      // normalise to (0, 0) through (0, 3), like the lying bar of rotation 3.
      for (auto [row, column] : CellsOf(kind, rotation)) turned.insert({-column, row});
      EXPECT_EQ(Normalised(turned), Normalised(CellsOf(kind, rotation % 4 + 1)))
          << kind << "/" << rotation;
    }
  }
}

TEST(FigureTable, SymmetricKindsRepeatTheirMasks) {
  // Compared without normalising: a half turn must return these kinds to the same cells of the
  // box, not just to the same shape.
  for (int kind : {3, 4, 5, 11, 12}) {
    EXPECT_EQ(CellsOf(kind, 3), CellsOf(kind, 1)) << kind;
    EXPECT_EQ(CellsOf(kind, 4), CellsOf(kind, 2)) << kind;
    EXPECT_NE(CellsOf(kind, 2), CellsOf(kind, 1)) << kind;
  }
  for (int kind : {6, 10}) {
    for (int rotation = 2; rotation <= 4; ++rotation)
      EXPECT_EQ(CellsOf(kind, rotation), CellsOf(kind, 1)) << kind;
  }
}

TEST(FigureTable, OutOfRangeKindOrRotationReadsEmpty) {
  // Each pair lies one step outside one end of a range. Naming std::pair once lets the compiler
  // deduce the type of the whole list.
  for (auto [kind, rotation] : {std::pair{0, 1}, {13, 1}, {1, 0}, {1, 5}}) {
    EXPECT_TRUE(CellsOf(kind, rotation).empty()) << kind << "/" << rotation;
  }
}

}  // namespace
}  // namespace stakko
