#pragma once

#include <filesystem>
#include <stop_token>
#include <utility>

#include "scores/plain_file.h"

namespace stakko::score_io {

// The lock that every copy of the game takes on the folder that holds the
// score file: flock on the folder, opened for reading only, so it needs no
// file of its own and no right to write, and the system releases it when
// the holder ends, however it ends. A target that is no plain file is
// refused before anything is locked.
class FolderLock {
 public:
  // Exclusive for a save, shared for a read.
  enum class Kind { kWrite, kRead };

  // Waits a few seconds at most: a copy that holds the lock longer (stopped,
  // or hung on a network folder) is not waited for, and the caller goes on
  // unlocked, as on a file system that keeps no locks.
  FolderLock(const std::filesystem::path& target, Kind kind);
  // Waits until the lock comes free or `stop` is requested.
  FolderLock(const std::filesystem::path& target, Kind kind, std::stop_token stop);

  bool held() const { return held_; }
  // The lock was there to take, but another copy held it past the wait.
  bool timed_out() const { return timed_out_; }

 private:
  template <typename GiveUp>
  void Take(const std::filesystem::path& target, Kind kind, GiveUp give_up);

  Fd folder_;
  bool held_ = false;
  bool timed_out_ = false;
};

// The exclusive lock a copy holds while it writes the score file.
class WriteLock : public FolderLock {
 public:
  explicit WriteLock(const std::filesystem::path& target) : FolderLock(target, Kind::kWrite) {}
  WriteLock(const std::filesystem::path& target, std::stop_token stop)
      : FolderLock(target, Kind::kWrite, std::move(stop)) {}
};

// The shared lock a copy holds while it reads the score file, so that it
// never sees a table half written over another in place.
class ReadLock : public FolderLock {
 public:
  explicit ReadLock(const std::filesystem::path& target) : FolderLock(target, Kind::kRead) {}
};

}  // namespace stakko::score_io
