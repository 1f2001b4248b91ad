#pragma once

#include <QImage>
#include <QString>

namespace stakko {

// The square sizes a desktop icon theme asks for, in pixels.
inline constexpr int kIconThemeSizes[] = {16, 32, 48, 64, 128, 256};

// Scales a square image to size x size by nearest neighbour in whole-number
// arithmetic: target pixel (x, y) takes source pixel (x * n / size,
// y * n / size). For a whole multiple or divisor of the source size every
// source pixel becomes an equal block (or every k-th pixel is kept), so the
// icon's hard pixel edges stay hard; nothing is blended.
QImage ScaleNearest(const QImage& source, int size);

// Reads the game's icon file and checks that it is the square picture the
// sizes are made from; throws std::runtime_error saying what is wrong.
QImage LoadIconImage(const QString& path, int expected_size);

}  // namespace stakko
