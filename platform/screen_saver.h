#pragma once

namespace stakko {

// Asks the desktop to start its screen saver now. Runs
// "xdg-screensaver activate" detached, with a fixed argument list and no
// shell; whether it starts is not checked.
void StartScreenSaver();

}  // namespace stakko
