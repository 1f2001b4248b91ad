#pragma once

#include <iosfwd>

namespace stakko {

// Exit statuses of the headless driver.
inline constexpr int kSimOk = 0;
inline constexpr int kSimBadInput = 2;

// Runs a script of commands, one a line, on a fresh engine whose window is
// a RecordingHost, as the main window stands after its creation:
//   draw V1 V2 ...   queue values for the random draws
//   new              a new game
//   tick             one period of the fall timer (acts only while enabled)
//   key CODE [shift] a key press with a virtual-key code
//   pause            the pause command
//   pictures         the picture chooser's OK
//   print            one line of JSON on `out`
// Blank lines are skipped. The first bad line (or a draw the queue cannot
// serve, a value past the 1048576 that may wait in the queue, or a line
// longer than 1 MiB) is reported on `err` with its number,
// and the run stops with kSimBadInput; everything printed before it has been
// flushed. Script text in the message is cut to 60 characters, with control
// bytes shown as escapes.
int RunSim(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace stakko
