#pragma once

#include <QColor>

namespace stakko {

// The system colours the play screen is drawn with.
inline const QColor kButtonFace(212, 208, 200);
inline const QColor kButtonShadow(128, 128, 128);
inline const QColor kButtonHighlight(255, 255, 255);
inline const QColor kButtonDarkShadow(64, 64, 64);
inline const QColor kInfoBackground(255, 255, 225);
inline const QColor kSilver(192, 192, 192);
inline const QColor kGrayText(128, 128, 128);

}  // namespace stakko
