#include "platform/window_fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace stakko {

namespace {

constexpr char kMsSansSerifFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr char kMsSansSerif[] = "MS Sans Serif";
constexpr char kScalableSans[] = "Liberation Sans";

}  // namespace

void LoadWindowFonts() {
  static bool loaded = false;
  if (loaded) {
    return;
  }
  loaded = true;
  // The window font comes only in bitmap strikes for 1x pixels; on a scaled
  // screen its glyphs would stay small inside widened cells, so a scalable
  // sans takes its place there.
  const bool scaled = qGuiApp != nullptr && qGuiApp->devicePixelRatio() != 1.0;
  if (!scaled && QFile::exists(QString::fromLatin1(kMsSansSerifFile))) {
    QFontDatabase::addApplicationFont(QString::fromLatin1(kMsSansSerifFile));
  } else {
    QFont::insertSubstitution(QString::fromLatin1(kMsSansSerif),
                              QString::fromLatin1(kScalableSans));
  }
}

QFont MakeFont(const FontSetting& look) {
  QFont font(QString::fromUtf8(look.family));
  font.setPixelSize(look.pixel_size);
  font.setBold(look.bold);
  font.setItalic(look.italic);
  font.setUnderline(look.underline);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont MakeFont(const FontSetting& look, qreal scale) {
  QFont font = MakeFont(look);
  if (scale != 1.0 && font.family() == QString::fromLatin1(kMsSansSerif)) {
    font.setFamily(QString::fromLatin1(kScalableSans));
  }
  return font;
}

}  // namespace stakko
