#pragma once

#include <QByteArray>
#include <QImage>

namespace stakko {

// Reads a .bmp file as the game stores its bitmaps: 14-byte file header,
// an information header of at least 40 bytes, 24 bits per pixel without
// compression, rows bottom-up (or top-down for a negative height) padded to
// 4 bytes. Anything else, or a header that does not fit the data, throws
// PictureError naming what is wrong.
QImage ReadBitmap(const QByteArray& file);

// An icon (format "ICO") or cursor ("CUR") file, read by the toolkit's reader
// of that format alone; a null image when it cannot be read. Left to guess,
// the toolkit would load every picture reader it has to ask each of them.
QImage ReadIconFile(const QByteArray& file, const char* format);

}  // namespace stakko
