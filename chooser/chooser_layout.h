#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>

// Where the chooser's controls stand, in client coordinates.
namespace stakko::chooser_layout {

inline constexpr QSize kClientArea{464, 204};

inline constexpr QRect kBevel1{0, 0, 458, 94};
inline constexpr QRect kBevel2{323, 102, 85, 85};

// The thumbnail boxes by their own numbers 1 to 5; from the left they stand
// in the order 1, 5, 4, 3, 2.
inline constexpr QSize kThumbnailBox{81, 81};
inline constexpr std::array<QPoint, 5> kThumbnailAt{
    {{7, 7}, {371, 7}, {280, 7}, {189, 7}, {98, 7}}};

// The OK button is made larger than it was drawn, to fit its glyph.
inline constexpr QRect kRxSpeedButton1{423, 150, 41, 41};

inline constexpr QRect kImage6{325, 104, 81, 81};
inline constexpr QPoint kImage7{0, 104};
inline constexpr QPoint kLabel1{119, 119};
inline constexpr QPoint kLabel2{136, 146};

}  // namespace stakko::chooser_layout
