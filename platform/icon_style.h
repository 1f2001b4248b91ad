#pragma once

#include <QProxyStyle>

namespace stakko {

// The toolkit's own style, unchanged but for when its standard icons are
// made: each is read from a picture file only when it is first drawn or
// measured. Reading one makes the toolkit load every picture reader it has
// (the JPEG and GIF readers with their libraries) to ask each of them about
// the file, and every menu bar asks for the icon of its extension button as
// it is made, a button that shows only when the menus do not fit, which the
// game's windows never lets happen. Set on the application before its first
// window, over the style the application has then (the player's choice, if
// any).
class IconOnDrawStyle : public QProxyStyle {
 public:
  // The style of that name, as the toolkit's style factory makes it.
  explicit IconOnDrawStyle(const QString& base);

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace stakko
