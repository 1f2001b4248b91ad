#pragma once

#include <filesystem>

#include "scores/plain_file.h"

namespace stakko::score_io {

// The exclusive lock that every copy of the game holds while it writes a
// file: flock on the folder that holds it, opened for reading only, so it
// needs no file of its own and no right to write, and the system releases it
// when the holder ends, however it ends. A target that is no plain file is
// refused before anything is locked. The lock is waited for a few seconds at
// most: a copy that holds it longer (stopped, or hung on a network folder)
// is not waited for, and the save goes on unlocked, as on a file system that
// keeps no locks.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& target);

  bool held() const { return held_; }

 private:
  Fd folder_;
  bool held_ = false;
};

}  // namespace stakko::score_io
