/*
 * Hands the request to a separate process and returns without waiting for it.
 */
#include "platform/screen_saver.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace stakko {

void StartScreenSaver() {
  QProcess::startDetached(QStringLiteral("xdg-screensaver"), {QStringLiteral("activate")});
}

}  // namespace stakko
