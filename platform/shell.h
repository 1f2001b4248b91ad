#pragma once

#include <QString>

namespace stakko {

// Opens documents and links with the desktop's own programs. Nothing is
// reported: a missing file or program simply opens nothing.

// The help file, looked up by its name in the current folder.
void OpenHelpFile(const QString& file_name);
// A web address in the browser.
void OpenWebPage(const QString& address);
// A "mailto:" link to the address in the mail program.
void OpenMailTo(const QString& address);

}  // namespace stakko
