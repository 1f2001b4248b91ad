/*
 * Keeps the help file name as a dynamic property of the application object, so without that object
 * a name set is dropped and the name read is empty.
 */
#include "platform/help_engine.h"

#include <QCoreApplication>
#include <QVariant>

namespace stakko {

namespace {

constexpr char kHelpFileProperty[] = "stakkoHelpFile";

}  // namespace

void SetHelpFileName(const QString& name) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->setProperty(kHelpFileProperty, name);
  }
}

QString HelpFileName() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    return app->property(kHelpFileProperty).toString();
  }
  return {};
}

void QuitHelp(const QString& /*help_file*/) {}

}  // namespace stakko
