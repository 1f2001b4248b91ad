#pragma once

#include <QPixmap>
#include <QWidget>

namespace stakko {

// A flat tool button with a glyph, as the play screen's button column uses
// them. Buttons of the same parent that share a group index above 0 are
// sticky: a click toggles the clicked one (up again only when the group
// allows all up), and a button that goes down releases the others of its
// group without running their commands.
//
// Screen readers see a push button named by its hint, or for a sticky one
// a toggle with its pressed state. The button takes no focus unless its
// window gives it Tab focus; then Space and Enter click it, the arrows move
// on, and a focus frame shows while the keyboard has put the focus there.
class SpeedButton : public QWidget {
  Q_OBJECT

 public:
  explicit SpeedButton(QWidget* parent = nullptr);

  void SetGlyph(const QPixmap& glyph);
  void SetFlat(bool flat);
  bool Flat() const { return flat_; }
  // Going down releases the other buttons of the group.
  void SetDown(bool down);
  bool Down() const { return down_; }
  void SetGroupIndex(int index) { group_index_ = index; }
  int GroupIndex() const { return group_index_; }
  void SetAllowAllUp(bool allow) { allow_all_up_ = allow; }
  bool Sticky() const { return group_index_ > 0; }
  // A transparent face lets the parent show through; an opaque one is
  // filled with the button face colour.
  void SetTransparent(bool transparent);

  // What a click does: the group toggle first, then clicked().
  void Click();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ToggleInGroup();
  void ReleaseGroupSiblings();
  void ReportPressedState();

  QPixmap glyph_;
  bool flat_ = true;
  bool down_ = false;
  bool transparent_ = true;
  bool pressing_ = false;
  bool hovered_ = false;
  bool keyboard_focus_ = false;
  int group_index_ = 0;
  bool allow_all_up_ = false;
};

}  // namespace stakko
