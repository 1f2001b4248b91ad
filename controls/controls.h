#pragma once

#include <QLabel>
#include <QWidget>

class QPainter;

namespace stakko {

// A lowered bevel: a box (dark top and left, light bottom and right) or an
// etched frame. The bevel widget only holds the place and the hint: its
// lines belong to the window's background, drawn by PaintBevel, so that the
// well drawn later covers them the way a direct copy to the window would.
class Bevel : public QWidget {
 public:
  enum class Shape { kBox, kFrame };

  Bevel(Shape shape, QWidget* parent);
  Shape GetShape() const { return shape_; }

 private:
  Shape shape_;
};

// How a bevel's lines reach a scaled screen: drawn there as lines, or as
// the whole pixels they cover at one to one, scaled up like the pictures
// around them. On an unscaled screen both are the same pixels.
enum class BevelLines { kDrawn, kWholePixels };

void PaintBevel(QPainter& painter, const Bevel& bevel, BevelLines lines = BevelLines::kDrawn);

// A panel with a lowered outer bevel, filled with the button face.
class Panel : public QWidget {
 public:
  explicit Panel(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A transparent, auto-sized label of plain text that reports clicks. A
// screen reader sees one whose clicks do something as a link to press.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(QWidget* parent);
  // Sets the text and fits the label to it.
  void SetCaption(const QString& text);
  // Whether anything listens to its clicks.
  bool Clickable() const;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace stakko
