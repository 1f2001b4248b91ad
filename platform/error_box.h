#pragma once

#include <QApplication>
#include <QString>

#include <functional>

namespace stakko {

// The message as the error box shows it: a full stop is added when the last
// character's code lies above that of ".", so "Файл не найден" gains one and
// "Готово." or "..." do not.
QString ErrorBoxText(const QString& message);

// Shows a modal box titled with the application's title (its application
// name), a critical icon, the message and an OK button.
void ShowErrorBox(const QString& message);

// Runs one handler; an exception that leaves it is shown in the error box and
// the handler ends there. Handlers are guarded where they start so that no
// exception has to unwind through the toolkit.
void ReportErrors(const std::function<void()>& handler);

// The game's application object: any exception that still leaves an event
// handler is caught here and shown in the error box; the message loop goes on.
// It gives the desktop the id of the game's menu entry as its own (the
// Wayland app id), so that the dock shows the entry's icon and groups the
// game's windows under it.
class StakkoApplication : public QApplication {
 public:
  StakkoApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace stakko
