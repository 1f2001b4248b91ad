#include "controls/on_screen_picture.h"

#include <QHideEvent>
#include <QPixmap>
#include <QShowEvent>

#include <utility>

namespace stakko {

OnScreenPicture::OnScreenPicture(std::function<QImage()> decode, QWidget* parent)
    : QLabel(parent), decode_(std::move(decode)), picture_size_(decode_().size()) {
  resize(picture_size_);
}

void OnScreenPicture::showEvent(QShowEvent* event) {
  // Shown events come before the first paint of the showing: the picture
  // is there when the box is drawn.
  if (!HoldsPicture()) setPixmap(QPixmap::fromImage(decode_()));
  QLabel::showEvent(event);
}

void OnScreenPicture::hideEvent(QHideEvent* event) {
  QLabel::hideEvent(event);
  clear();
}

}  // namespace stakko
