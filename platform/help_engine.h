#pragma once

#include <QString>

namespace stakko {

// The application's help file name, kept as the application's setting; no
// command opens it.
void SetHelpFileName(const QString& name);
QString HelpFileName();

// Tells the help engine that the program needs no more help. This desktop
// has no help engine that keeps state for the program, so it does nothing.
void QuitHelp(const QString& help_file);

}  // namespace stakko
