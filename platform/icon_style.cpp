#include "platform/icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace stakko {
namespace {

// Asks the style for the icon at the first use of any kind, and hands every
// later question to it.
class IconOnDraw final : public QIconEngine {
 public:
  IconOnDraw(const QProxyStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(widget) {}

  // As the toolkit's engines paint: the pixmap for the rectangle's size in
  // the device's pixels, drawn into the rectangle.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const QPaintDevice* device = painter->device();
    const qreal scale = device != nullptr ? device->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, Icon().pixmap(rect.size(), scale, mode, state));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  // The size comes in the device's pixels; the icon asks for it in the
  // window's.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return scale > 1.0 ? Icon().pixmap(size / scale, scale, mode, state)
                       : pixmap(size, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("IconOnDraw"); }
  QIconEngine* clone() const override { return new IconOnDraw(*this); }

 private:
  const QIcon& Icon() {
    if (!icon_) {
      // The style lives as long as the application, the widget may not.
      icon_ = style_->QProxyStyle::standardIcon(which_, nullptr, widget_.data());
    }
    return *icon_;
  }

  const QProxyStyle* style_;
  QStyle::StandardPixmap which_;
  QPointer<const QWidget> widget_;
  std::optional<QIcon> icon_;
};

bool ReadOnlyWhenDrawn(QStyle::StandardPixmap which) {
  return which == QStyle::SP_ToolBarHorizontalExtensionButton ||
         which == QStyle::SP_ToolBarVerticalExtensionButton;
}

}  // namespace

IconOnDrawStyle::IconOnDrawStyle(const QString& base) : QProxyStyle(base) {}

QIcon IconOnDrawStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                    const QWidget* widget) const {
  if (option == nullptr && ReadOnlyWhenDrawn(which)) {
    return QIcon(new IconOnDraw(this, which, widget));
  }
  return QProxyStyle::standardIcon(which, option, widget);
}

}  // namespace stakko
