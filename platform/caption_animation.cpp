#include "platform/caption_animation.h"

#include <QEventLoop>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRubberBand>

namespace stakko {

namespace {

constexpr int kAnimationMs = 150;

}  // namespace

void PlayCaptionAnimation(const QRect& from, CaptionAnimationWait wait) {
  // A parentless rubber band is a frameless top-level window that never
  // takes the focus.
  auto* outline = new QRubberBand(QRubberBand::Line);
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
  }
  shrink->start();
  if (wait == CaptionAnimationWait::kUntilDone && guard) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace stakko
