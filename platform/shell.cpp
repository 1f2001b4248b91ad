/*
 * Turns each target into a URL for the desktop to open, ignoring the result.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace stakko {

void OpenHelpFile(const QString& file_name) {
  // An absolute name stays as it is; a relative one joins the current folder.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(file_name)));
}

void OpenWebPage(const QString& address) { QDesktopServices::openUrl(QUrl(address)); }

void OpenMailTo(const QString& address) {
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
}

}  // namespace stakko
