#include "platform/window_parent.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace stakko {

namespace {

// Sets the transient parent as the window is shown: its native window then
// exists and is not yet on the screen, so the compositor learns of the
// owner together with the window itself.
class OwnerOnShow final : public QObject {
 public:
  OwnerOnShow(QWidget& window, const QWidget& owner) : QObject(&window), owner_(&owner) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && owner_ != nullptr) {
      QWindow* shown = static_cast<QWidget*>(watched)->windowHandle();
      QWindow* owner = owner_->windowHandle();
      if (shown != nullptr && owner != nullptr && shown != owner) {
        shown->setTransientParent(owner);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<const QWidget> owner_;
};

}  // namespace

bool CompositorPlacesWindows() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ShowOverOwner(QWidget& window, const QWidget& owner) {
  window.installEventFilter(new OwnerOnShow(window, owner));
}

}  // namespace stakko
