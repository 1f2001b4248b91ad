#pragma once

// Every picture of the game except the reward portraits' raw views.

#include <QImage>

#include <vector>

namespace stakko::assets {

QImage PreviewCell();     // BITMAP_1
QImage WellBlock();       // BITMAP_2
QImage WellBackground();  // BITMAP_3
QImage BackgroundTile();  // BITMAP_4

QImage RewardThumbnail(int index);  // 0..4
QImage RewardPicture(int index);    // 0..4

QImage SplashPicture();
std::vector<QImage> TitleAnimationFrames();
QImage ChooserRose();
QImage HighScoreBackground();

// Button and menu glyphs by their component name ("TForm1.SpeedButton1").
QImage Glyph(const char* component);
const std::vector<const char*>& GlyphNames();

// 32 x 32 ARGB: the icon, and the cursor's frames (eye open .. closed).
QImage MainIcon();
QImage CursorFrame(int narrowing);  // 0 open, 1 narrowed, 2 closed

}  // namespace stakko::assets
