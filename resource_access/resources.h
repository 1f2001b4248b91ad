#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <stdexcept>
#include <string>
#include <string_view>

namespace stakko {

// Raised when a name is not among the program's resources:
// "Resource BITMAP_9 not found".
class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when picture data cannot be decoded; the text says why.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Names, all built into the program:
//  bitmaps    BITMAP_1 .. BITMAP_4, and the glyphs kept with the windows:
//             TForm1.SpeedButton1 .. TForm1.SpeedButton6, TForm1.Exit1,
//             TForm1.Exit2, TForm1.PauseGame1, TForm1.Help2,
//             TForm8.RxSpeedButton1, TForm9.RxSpeedButton1
//  raw data   RCDATA_1 .. RCDATA_10 (JPEG), TForm2.Image1 (splash JPEG),
//             TForm3.RxGIFAnimator1 (GIF), TForm8.Image7 (rose JPEG),
//             TForm9.Image1 (high-score background JPEG)
//  cursor     ANICURSOR_1 (looked up without regard to case)
//  icon       MAINICON

// A 24-bit bitmap resource, decoded.
QImage LoadBitmap(std::string_view name);
// A glyph bitmap as drawn on its button or menu item: the colour of its
// bottom-left pixel is transparent.
QPixmap LoadGlyph(std::string_view name);
// The bytes of a raw-data resource, unchanged.
QByteArray LoadRawData(std::string_view name);
// JPEG bytes decoded (baseline or progressive) into a Format_RGB32 image.
QImage DecodeJpeg(const QByteArray& data);
// LoadRawData + DecodeJpeg.
QImage LoadJpeg(std::string_view name);
// The application icon.
QIcon LoadMainIcon();
// The bytes of an animated cursor resource (RIFF "ACON"), unchanged.
QByteArray LoadCursorData(std::string_view name);
// The stored file of a bitmap resource (.bmp, file header included), and of
// an icon resource (.ico), unchanged.
QByteArray LoadBitmapData(std::string_view name);
QByteArray LoadIconData(std::string_view name);

}  // namespace stakko
