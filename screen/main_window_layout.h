#pragma once

#include <QRect>

#include "platform/window_fonts.h"

namespace stakko::layout {

// Places of the main window's controls in its client area (pixels; the
// speed buttons and the score box in their panels).
inline constexpr QRect kImage1{0, 1, 250, 500};
inline constexpr QRect kBevel3{0, 0, 250, 502};
inline constexpr QRect kImage2{330, 1, 250, 500};
inline constexpr QRect kBevel2{257, 98, 64, 64};
inline constexpr QRect kBevel1{329, 0, 252, 502};
inline constexpr QRect kPanel1{251, 0, 76, 73};
inline constexpr QRect kPanel2{251, 185, 76, 317};
inline constexpr QRect kEdit2{9, 33, 47, 19};  // left 9 until CentreLabels
inline constexpr int kLabel1Top = 13;
inline constexpr int kLabel5Top = 39;
inline constexpr int kLabel6Top = 26;

// The column of speed buttons in Panel2: design tops scaled by 1.25,
// halves to even.
inline constexpr int kSpeedButtonLeft = 16;
inline constexpr int kSpeedButtonSize = 43;
inline constexpr int kSpeedButton3Top = 18;
inline constexpr int kSpeedButton6Top = 65;
inline constexpr int kSpeedButton1Top = 115;
inline constexpr int kSpeedButton5Top = 164;
inline constexpr int kSpeedButton4Top = 212;
inline constexpr int kSpeedButton2Top = 261;

// The window font, which the menu bar shows, and the score box's font.
inline constexpr FontSetting kWindowFont{"MS Sans Serif", 10};
inline constexpr FontSetting kScoreFont{"MS Sans Serif", 12, true};

// The group of the two sticky buttons, pause and music.
inline constexpr int kStickyGroup = 1;

// Label offsets of CentreLabels.
inline constexpr int kLabel6Shift = -10;
inline constexpr int kLabel5Shift = 10;
inline constexpr int kLabel2Shift = -20;
inline constexpr int kLabel2Rows = 6;
inline constexpr int kLabel3Rows = 5;
inline constexpr int kLabel4Rows = 4;

// The repaint timer's period; the fall timer starts at the fall interval of
// a new game (kStartFallMs).
inline constexpr int kTimer2Ms = 10;

}  // namespace stakko::layout
