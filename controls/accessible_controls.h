#pragma once

namespace stakko {

// Teaches Qt's accessibility how to show the game's own painted controls
// to a screen reader: the speed buttons as push buttons (sticky ones as
// toggles with their pressed state) and the picked pictures as radio
// buttons, each with a press action that does what a click does. Safe to
// call any number of times; the controls call it as they are made.
void InstallAccessibleControls();

}  // namespace stakko
