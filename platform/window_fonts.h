#pragma once

#include <QFont>
#include <QString>

namespace stakko {

// Makes "MS Sans Serif" available from the bitmap-look TrueType font that
// fonts-wine ships outside fontconfig's folders. Safe to call again; without
// the file the family falls back to the desktop's sans serif.
void LoadWindowFonts();

struct FontSetting {
  const char* family;
  int pixel_size;  // character height in pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

QFont MakeFont(const FontSetting& look);

// The same for a screen of `scale` device pixels to the window's pixel: on
// a scaled screen the window font's bitmap face gives way to the scalable
// sans, as it does for the whole program when it starts on one.
QFont MakeFont(const FontSetting& look, qreal scale);

}  // namespace stakko
