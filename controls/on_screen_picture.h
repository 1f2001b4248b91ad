#pragma once

#include <QImage>
#include <QLabel>
#include <QSize>

#include <functional>

class QHideEvent;
class QShowEvent;

namespace stakko {

// A picture box that holds its picture only while it is on the screen: the
// picture is decoded as the box is shown with its window and dropped as it
// is hidden. It is decoded once more when the box is made, so that a
// picture that cannot be decoded stops the window from being made, as a
// picture kept from the start would; between showings the box keeps only
// the picture's size.
class OnScreenPicture : public QLabel {
 public:
  // `decode` gives the picture each time; it throws when it cannot.
  OnScreenPicture(std::function<QImage()> decode, QWidget* parent);

  // The picture's size, held or not, so that the box fits it either way.
  QSize sizeHint() const override { return picture_size_; }
  bool HoldsPicture() const { return !pixmap().isNull(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::function<QImage()> decode_;
  QSize picture_size_;
};

}  // namespace stakko
