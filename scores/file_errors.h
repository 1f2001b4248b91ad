#pragma once

// The texts the player sees when the score file fails. Every failure raises
// ScoreFileError with one of them.
namespace stakko::score_io {

[[noreturn]] void ThrowFileAccessDenied();
[[noreturn]] void ThrowDiskFull();
// The run-time's texts for the common failures, the system's number for the rest.
[[noreturn]] void ThrowForErrno(int error);

}  // namespace stakko::score_io
