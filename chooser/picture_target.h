#pragma once

class QPixmap;
class QScreen;

namespace stakko {

// Where the chooser's pictures go: the main window's picture panel, and the
// game that uncovers the chosen picture. The program entry connects the two
// windows through it; the chooser knows nothing else of the main window.
class PictureTarget {
 public:
  // Whether the picture panel still takes a new picture: only until the
  // first row of the game has counted.
  virtual bool TakesPicture() const = 0;
  virtual void ShowPicture(const QPixmap& picture) = 0;
  // OK after a click: the game uncovers the picture now showing.
  virtual void ConfirmPicture() = 0;
  // The monitor that holds the main window, or null.
  virtual const QScreen* Screen() const = 0;

 protected:
  ~PictureTarget() = default;
};

}  // namespace stakko
