#pragma once

#include <QRect>
#include <Qt>

class QKeyEvent;
class QPainter;
class QWidget;

namespace stakko {

// The few controls that a keyboard player can reach (the chooser's pictures
// and its OK button) show where the focus is only while the keyboard put it
// there: a mouse player never sees a focus frame.
bool KeyboardMovedFocus(Qt::FocusReason reason);

// A dotted frame just inside `bounds`.
void DrawFocusFrame(QPainter& painter, const QRect& bounds);

// Space and both Enter keys, pressed anew (not a held key's repeat).
bool IsPressKey(const QKeyEvent& event);

// The arrow keys move the focus through the window's controls as Tab and
// Shift+Tab do: true when the event was one and the focus moved.
bool MoveFocusByArrow(QWidget& from, const QKeyEvent& event);

}  // namespace stakko
