#include "platform/caption_animation.h"

#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRubberBand>
#include <QWidget>

#include "platform/window_parent.h"

namespace stakko {

namespace {

constexpr int kAnimationMs = 150;

}  // namespace

void PlayCaptionAnimation(QWidget& window, const QRect& from, CaptionAnimationWait wait) {
  // No Wayland client may draw over the desktop: a window there is a
  // toplevel that the compositor places (and tiles) as it likes.
  if (CompositorPlacesWindows()) return;
  // A parentless rubber band is a frameless top-level window that never
  // takes the focus. It stays parentless so that it is drawn over the
  // desktop, and goes with the window at the latest.
  auto* outline = new QRubberBand(QRubberBand::Line);
  QObject::connect(&window, &QObject::destroyed, outline, [outline] { delete outline; });
  outline->setAttribute(Qt::WA_TransparentForMouseEvents);
  outline->setGeometry(from);
  outline->show();

  auto* shrink = new QPropertyAnimation(outline, "geometry", outline);
  shrink->setDuration(kAnimationMs);
  shrink->setStartValue(from);
  shrink->setEndValue(QRect(0, 0, 1, 1));
  QObject::connect(shrink, &QPropertyAnimation::finished, outline, [outline] {
    outline->hide();
    outline->deleteLater();
  });

  QPointer<QPropertyAnimation> guard(shrink);
  QEventLoop loop;
  if (wait == CaptionAnimationWait::kUntilDone) {
    QObject::connect(shrink, &QPropertyAnimation::finished, &loop, &QEventLoop::quit);
    QObject::connect(shrink, &QObject::destroyed, &loop, &QEventLoop::quit);
  }
  shrink->start();
  if (wait == CaptionAnimationWait::kUntilDone && guard) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace stakko
