/*
 * Builds a fixed light palette from a table and gives it to a window. ClassicPalette copies each
 * row of the table into the three colour groups, and UseClassicColours sets the result on the
 * window, from which its child controls inherit it.
 */
#include "controls/look.h"

#include <QRgb>
#include <QWidget>

#include <array>

namespace stakko {

namespace {

// One colour of the palette in its active, disabled and inactive groups.
struct RoleColours {
  QPalette::ColorRole role;
  QRgb active;
  QRgb disabled;
  QRgb inactive;
};

// The inactive column repeats the active one, so a window keeps its colours when it loses
// activation. Keep the array size equal to the number of rows: a missing row would be filled with
// zeros, and role 0 is WindowText, whose colour would become transparent.
constexpr std::array<RoleColours, 20> kClassicColours{{
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
}};

}  // namespace

QPalette ClassicPalette() {
  QPalette palette;
  for (const RoleColours& colours : kClassicColours) {
    // The conversion must keep the alpha byte: PlaceholderText is 0x80000000, black at alpha 128,
    // and would turn solid black without it.
    palette.setColor(QPalette::Active, colours.role, QColor::fromRgba(colours.active));
    palette.setColor(QPalette::Disabled, colours.role, QColor::fromRgba(colours.disabled));
    palette.setColor(QPalette::Inactive, colours.role, QColor::fromRgba(colours.inactive));
  }
  return palette;
}

void UseClassicColours(QWidget& window) { window.setPalette(ClassicPalette()); }

}  // namespace stakko
