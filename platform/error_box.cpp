/*
 * Turns exceptions into a modal message box instead of letting them end the program. ReportErrors
 * stops a std::exception at the handler it runs; anything else that leaves an event handler
 * reaches notify, which catches exceptions of other types too. Both hand what() to ShowErrorBox,
 * read as UTF-8.
 */
#include "platform/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <exception>

namespace stakko {

namespace {

constexpr char16_t kFullStop = u'.';

}  // namespace

QString ErrorBoxText(const QString& message) {
  // The empty test comes first because back() needs at least one character.
  if (!message.isEmpty() && message.back().unicode() > kFullStop) {
    return message + QChar(kFullStop);
  }
  return message;
}

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorBoxText(message),
                  QMessageBox::Ok, QApplication::activeWindow());
  // Error texts come from files and devices: never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ReportErrors(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  }
}

StakkoApplication::StakkoApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setDesktopFileName(QStringLiteral(STAKKO_APP_ID));
}

bool StakkoApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromUtf8(error.what()));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown exception"));
  }
  // Reached only after an exception: the event is reported as not handled.
  return false;
}

}  // namespace stakko
