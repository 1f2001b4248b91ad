// The desktop stand-ins that can be checked without a desktop.
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

#include "platform/caption_animation.h"
#include "platform/error_box.h"
#include "platform/icon_style.h"
#include "platform/settings.h"
#include "platform/taskbar.h"
#include "platform/window_parent.h"

namespace stakko {
namespace {

TEST(ErrorBoxText, FullStopFollowsCharactersAboveTheDot) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"No MCI device open", "No MCI device open."},
      {"Файл не найден", "Файл не найден."},
      {"Ready.", "Ready."},
      {"Why?", "Why?."},   // "?" lies above "."
      {"Done!", "Done!"},  // "!" lies below it
      {"path/", "path/."},
      {"code -", "code -"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
  }
}

QImage Painted(const QIcon& icon, int side, qreal scale) {
  QImage image(QSize(side, side) * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, image.rect());
  return image;
}

// The icons that the style makes only when they are drawn look, measure
// and paint as the toolkit's own, even after the widget they were made for
// has gone; the others are the toolkit's own.
TEST(IconOnDrawStyle, IconsAreTheToolkitsOwn) {
  QStyle& own = *QApplication::style();
  const IconOnDrawStyle style(own.name());
  for (const QStyle::StandardPixmap which :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
        QStyle::SP_MessageBoxCritical, QStyle::SP_TitleBarCloseButton}) {
    SCOPED_TRACE(which);
    auto widget = std::make_unique<QMenuBar>();
    const QIcon later = style.standardIcon(which, nullptr, widget.get());
    widget.reset();
    const QIcon expected = own.standardIcon(which);
    ASSERT_FALSE(expected.isNull());
    EXPECT_FALSE(later.isNull());
    EXPECT_EQ(later.availableSizes(), expected.availableSizes());
    for (const int side : {12, 16, 32}) {
      EXPECT_EQ(later.actualSize(QSize(side, side)), expected.actualSize(QSize(side, side)));
      EXPECT_EQ(later.pixmap(side).toImage(), expected.pixmap(side).toImage()) << side;
      EXPECT_EQ(later.pixmap(side, QIcon::Disabled).toImage(),
                expected.pixmap(side, QIcon::Disabled).toImage())
          << side;
      for (const qreal scale : {1.0, 2.0}) {
        EXPECT_EQ(later.pixmap(QSize(side, side), scale).toImage(),
                  expected.pixmap(QSize(side, side), scale).toImage())
            << side << " at " << scale;
        EXPECT_EQ(Painted(later, side, scale), Painted(expected, side, scale))
            << side << " at " << scale;
      }
    }
  }
}

TEST(HomePageLabelText, SchemeAndFinalSlashAreLeftOut) {
  const struct {
    const char* address;
    const char* shown;
  } cases[] = {
      {"https://velmora.example.org/", "velmora.example.org"},
      {"http://a.org/games/stakko/", "a.org/games/stakko"},
      {"https://a.org/page", "a.org/page"},
      {"a.org", "a.org"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HomePageLabelText(c.address), c.shown) << c.address;
  }
}

TEST(Settings, BuildTimeAddressesAreSet) {
  EXPECT_FALSE(HomePageAddress().isEmpty());
  EXPECT_FALSE(AuthorMailAddress().isEmpty());
  EXPECT_FALSE(AuthorMailAddress().startsWith("mailto:"));
}

// Without X11 (the offscreen platform) the taskbar request does nothing.
TEST(Taskbar, WithoutAnX11DesktopNothingBreaks) {
  QWidget window;
  SetTaskbarButtonShown(window, false);
  window.show();
  SetTaskbarButtonShown(window, false);
  SetTaskbarButtonShown(window, true);
  EXPECT_TRUE(window.isVisible());
}

int Outlines(bool visible_only) {
  int count = 0;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const bool counted = window->inherits("QRubberBand") && (!visible_only || window->isVisible());
    count += counted ? 1 : 0;
  }
  return count;
}
int VisibleOutlines() { return Outlines(true); }

TEST(CaptionAnimation, EndsByItselfAndLeavesNoOutlineBehind) {
  QWidget window;
  QElapsedTimer clock;
  clock.start();
  PlayCaptionAnimation(window, QRect(100, 100, 581, 540), CaptionAnimationWait::kUntilDone);
  EXPECT_LT(clock.elapsed(), 2000);
  EXPECT_EQ(VisibleOutlines(), 0);

  PlayCaptionAnimation(window, QRect(0, 0, 10, 10), CaptionAnimationWait::kNo);
  EXPECT_EQ(VisibleOutlines(), 1);
  EXPECT_TRUE(QTest::qWaitFor([] { return Outlines(false) == 0; }, 2000));
}

// A window that goes while its outline still shrinks takes the outline
// with it: nothing of it is left to outlive the program.
TEST(CaptionAnimation, OutlineGoesWithItsWindow) {
  auto window = std::make_unique<QWidget>();
  PlayCaptionAnimation(*window, QRect(0, 0, 300, 200), CaptionAnimationWait::kNo);
  ASSERT_EQ(Outlines(false), 1);
  window.reset();
  EXPECT_EQ(Outlines(false), 0);
}

// A window shown again and again names its owner every time, and one that
// is not told of an owner names none.
TEST(WindowParent, ShownWindowNamesItsOwner) {
  QWidget owner;
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  QWidget opened;
  QWidget alone;
  ShowOverOwner(opened, owner);
  for (int showing = 0; showing < 2; ++showing) {
    opened.show();
    alone.show();
    ASSERT_NE(opened.windowHandle(), nullptr);
    EXPECT_EQ(opened.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(alone.windowHandle()->transientParent(), nullptr);
    opened.hide();
    alone.hide();
  }
  // Off Wayland (here, the offscreen platform) the game leaves owners out.
  EXPECT_FALSE(CompositorPlacesWindows());
}

}  // namespace
}  // namespace stakko
