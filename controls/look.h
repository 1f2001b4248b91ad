#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace stakko {

// The system colours the play screen is drawn with.
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kButtonShadow(128, 128, 128);
inline const QColor kButtonHighlight(255, 255, 255);
inline const QColor kButtonDarkShadow(64, 64, 64);
inline const QColor kInfoBackground(255, 255, 225);
inline const QColor kSilver(192, 192, 192);
inline const QColor kGrayText(128, 128, 128);

// The light colours the toolkit gives windows on a desktop without a theme,
// which every window of the game was drawn with: black window text, light
// grounds, the grey of disabled text. Every text of the game stands on the
// game's own pictures and stripes, which a dark desktop theme leaves light,
// so the theme's own colours would leave the texts pale on light ground.
QPalette ClassicPalette();

// Gives a window and its controls, its menu bar included, the classic
// colours, whatever the desktop's theme is now or becomes later. The menus
// that drop from the menu bar are windows of their own and paint their own
// ground: they follow the desktop.
void UseClassicColours(QWidget& window);

}  // namespace stakko
