// The game's windows keep the light desktop's colours under any theme: every
// text stands on the game's own pictures, which a dark theme leaves light.
#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/game_windows.h"
#include "controls/look.h"
#include "splash/splash_window.h"
#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::PlayFolder;

// The colours a dark desktop theme hands the toolkit: light texts on dark
// grounds, in every group.
QPalette DarkDesktopPalette() {
  QPalette dark(QColor(0xf0, 0xf0, 0xf0), QColor(0x32, 0x32, 0x32), QColor(0x4b, 0x4b, 0x4b),
                QColor(0x21, 0x21, 0x21), QColor(0x26, 0x26, 0x26), QColor(0xf0, 0xf0, 0xf0),
                QColor(0xf0, 0xf0, 0xf0), QColor(0x24, 0x24, 0x24), QColor(0x32, 0x32, 0x32));
  for (const QPalette::ColorRole text :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, text, QColor(0x82, 0x82, 0x82));
  }
  dark.setColor(QPalette::Disabled, QPalette::Base, QColor(0x32, 0x32, 0x32));
  dark.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
  return dark;
}

// The desktop's colours as its theme sets them, for the life of a test.
class DesktopColours {
 public:
  DesktopColours() : before_(QApplication::palette()) {}
  ~DesktopColours() { QApplication::setPalette(before_); }
  DesktopColours(const DesktopColours&) = delete;
  DesktopColours& operator=(const DesktopColours&) = delete;

  static void Set(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
  }

 private:
  QPalette before_;
};

QImage Shot(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The five windows made and shown as a player meets them, with a text in
// each kind of colour: the idle prompts, the About lines, the chooser's
// motto, and the high-score rows with the entry already made (greyed).
class ShownWindows {
 public:
  ShownWindows() {
    for (QWidget* window : std::initializer_list<QWidget*>{
             &splash_, &windows_.form1, &windows_.form3, &windows_.form8, &windows_.form9}) {
      window->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    auto* name = windows_.form9.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    name->setText(QStringLiteral("Maria"));
    QTest::keyClick(name, Qt::Key_Return);
  }

  std::map<std::string, QImage> Shots() {
    QCoreApplication::processEvents();
    return {{"splash", Shot(splash_)},
            {"main window", Shot(*windows_.form1.ClientArea())},
            {"About", Shot(windows_.form3)},
            {"chooser", Shot(windows_.form8)},
            {"high scores", Shot(windows_.form9)}};
  }

 private:
  TForm2 splash_;
  GameWindows windows_;
};

int DifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int different = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) ++different;
    }
  }
  return different;
}

void ExpectSamePixels(const std::map<std::string, QImage>& light,
                      const std::map<std::string, QImage>& dark, const char* when) {
  for (const auto& [window, shot] : light) {
    EXPECT_EQ(DifferentPixels(dark.at(window), shot), 0) << window << ", " << when;
  }
}

// The palette is the one the toolkit hands the windows on a desktop without
// a theme, so that the windows look as they always did there.
TEST(DesktopTheme, ClassicPaletteIsTheUnthemedDesktops) {
  const QPalette classic = ClassicPalette();
  const QPalette unthemed = QApplication::palette();
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto which = static_cast<QPalette::ColorRole>(role);
      EXPECT_EQ(classic.color(group, which).rgba(), unthemed.color(group, which).rgba())
          << "group " << group << ", role " << role;
    }
  }
}

TEST(DesktopTheme, DarkThemeLeavesEveryWindowAsOnTheLightOne) {
  const PlayFolder folder;
  const DesktopColours desktop;
  std::map<std::string, QImage> light;
  {
    ShownWindows windows;
    light = windows.Shots();
    // The desktop goes dark while the game runs.
    DesktopColours::Set(DarkDesktopPalette());
    ExpectSamePixels(light, windows.Shots(), "turned dark while shown");
  }
  // The game starts on a dark desktop.
  folder.Remove("score.hi");
  ShownWindows windows;
  ExpectSamePixels(light, windows.Shots(), "made on a dark desktop");
}

}  // namespace
}  // namespace stakko
