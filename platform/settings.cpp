/*
 * Turns the build's address macros into strings and shortens an address for display.
 */
#include "platform/settings.h"

namespace stakko {

QString HomePageAddress() { return QStringLiteral(STAKKO_HOME_PAGE); }

QString AuthorMailAddress() { return QStringLiteral(STAKKO_AUTHOR_MAIL); }

QString HomePageLabelText(const QString& address) {
  QString text = address;
  const qsizetype scheme_end = text.indexOf(QStringLiteral("://"));
  if (scheme_end >= 0) {
    text.remove(0, scheme_end + 3);
  }
  if (text.endsWith(QChar(u'/'))) {
    text.chop(1);
  }
  return text;
}

}  // namespace stakko
