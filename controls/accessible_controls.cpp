/*
 * Lets assistive technology read and operate the program's custom buttons, picture thumbnails and
 * clickable labels. Once the factory is registered, Qt calls it with an object and gets back an
 * adapter matching the widget's class, or null. The adapters keep no state of their own: each
 * query reads the widget at that moment, and each action goes back through the widget's own click
 * path, so a screen reader and a mouse reach the same handlers.
 */
#include "controls/accessible_controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QStringList>

#include "controls/controls.h"
#include "controls/picture_choice.h"
#include "controls/speed_button.h"

namespace stakko {

namespace {

// A speed button: named by its hint unless its window names it, pressed
// and released like a click.
class AccessibleSpeedButton : public QAccessibleWidget {
 public:
  explicit AccessibleSpeedButton(SpeedButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  // A name set by the window wins over the hint: the chooser's OK button, given a name by
  // NameControls, is never announced by its tooltip.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? widget()->toolTip() : name;
    }
    // The hint is the name already: it is not read a second time.
    if (kind == QAccessible::Description) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Only a sticky button reports checked or pressed; any other keeps the base state, so it is
    // not announced as a toggle.
    if (Button().Sticky()) {
      state.checkable = true;
      state.checked = Button().Down();
      state.pressed = Button().Down();
    }
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    names.prepend(Button().Sticky() ? toggleAction() : pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    // Both action names are accepted whatever the button's kind. On a disabled button the request
    // is dropped here and does not reach the base class.
    if (action == pressAction() || action == toggleAction()) {
      if (widget()->isEnabled()) Button().Click();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  SpeedButton& Button() const { return *static_cast<SpeedButton*>(widget()); }
};

// One picture of a row the player picks from.
class AccessiblePictureChoice : public QAccessibleWidget {
 public:
  explicit AccessiblePictureChoice(PictureChoice* choice)
      : QAccessibleWidget(choice, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Choice().Chosen();
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Emitting the signal runs whatever the window connected to it; in the chooser that handler
      // calls SetChosen, which the checked state then reflects.
      if (widget()->isEnabled()) emit Choice().clicked();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  PictureChoice& Choice() const { return *static_cast<PictureChoice*>(widget()); }
};

// A label whose click runs a command is a link, named by its text; one
// that nobody listens to is plain text. Asked each time: a label may be
// heard before its window connects it.
class AccessibleClickLabel : public QAccessibleWidget {
 public:
  explicit AccessibleClickLabel(ClickLabel* label)
      : QAccessibleWidget(label, QAccessible::StaticText) {}

  QAccessible::Role role() const override {
    return Label().Clickable() ? QAccessible::Link : QAccessible::StaticText;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Label().text();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (Label().Clickable()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction()) {
      // Clickable is asked again here, since the listener may have gone after the action names
      // were read.
      if (widget()->isEnabled() && Label().Clickable()) emit Label().clicked();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  ClickLabel& Label() const { return *static_cast<ClickLabel*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& /*class_name*/, QObject* object) {
  if (auto* button = qobject_cast<SpeedButton*>(object)) {
    return new AccessibleSpeedButton(button);
  }
  // This test must come before the one for ClickLabel: a PictureChoice is also a ClickLabel, and
  // would otherwise be exposed as a link or plain text.
  if (auto* choice = qobject_cast<PictureChoice*>(object)) {
    return new AccessiblePictureChoice(choice);
  }
  if (auto* label = qobject_cast<ClickLabel*>(object)) {
    return new AccessibleClickLabel(label);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleControls() {
  // The static initialiser runs once, so repeated calls register the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeInterface);
    return true;
  }();
  static_cast<void>(installed);
}

}  // namespace stakko
