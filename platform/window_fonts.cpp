#include "platform/window_fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace stakko {

namespace {

constexpr char kMsSansSerifFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

}  // namespace

void LoadWindowFonts() {
  static bool loaded = false;
  if (loaded) {
    return;
  }
  loaded = true;
  if (QFile::exists(QString::fromLatin1(kMsSansSerifFile))) {
    QFontDatabase::addApplicationFont(QString::fromLatin1(kMsSansSerifFile));
  }
}

QFont MakeFont(const FontSpec& spec) {
  QFont font(QString::fromUtf8(spec.family));
  font.setPixelSize(spec.pixel_size);
  font.setBold(spec.bold);
  font.setItalic(spec.italic);
  font.setUnderline(spec.underline);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace stakko
