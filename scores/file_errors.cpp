#include "scores/file_errors.h"

#include <cerrno>
#include <string>

#include "scores/score_file.h"

namespace stakko::score_io {

[[noreturn]] void ThrowFileAccessDenied() { throw ScoreFileError("File access denied"); }

[[noreturn]] void ThrowDiskFull() { throw ScoreFileError("Disk full"); }

[[noreturn]] void ThrowForErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    // A folder, a link loop or a path through a file: no score file to use.
    case EISDIR:
    case ELOOP:
    case ENOTDIR:
      ThrowFileAccessDenied();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      ThrowDiskFull();
    default:
      throw ScoreFileError("I/O error " + std::to_string(error));
  }
}

}  // namespace stakko::score_io
