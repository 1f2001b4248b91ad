#pragma once

#include <cstddef>
#include <filesystem>

// How the score file meets the file system: opened without ever waiting,
// only as a plain file; saved where its links point, under a lock that every
// copy of the game takes, through a temporary file that no kill can leave
// behind for long. Every failure raises ScoreFileError with the player's text.
namespace stakko::score_io {

[[noreturn]] void ThrowFileAccessDenied();
[[noreturn]] void ThrowDiskFull();
// The run-time's texts for the common failures, the system's number for the rest.
[[noreturn]] void ThrowForErrno(int error);

// A file descriptor that is closed on every way out; Close() reports the
// error of an explicit close, since a failed close can lose written data.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd();
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Fd& operator=(Fd&& other) noexcept;
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  void Close();

 private:
  int fd_;
};

// Opens an existing file. A FIFO, a device or a socket is refused at once
// with "File access denied" and never waited on; a folder fails as the
// system fails it.
Fd OpenPlainFile(const std::filesystem::path& file, int flags);

// True unless the file is plainly not there; anything else is left for the
// open to report.
bool FileExists(const std::filesystem::path& file);

// The file that a chain of links ends at, which need not exist yet; the file
// itself when it is no link.
std::filesystem::path FollowLinks(const std::filesystem::path& file);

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

// Replaces the content of `target` (no link) with `size` bytes, under the
// caller's WriteLock. The bytes reach the name only when complete; the new
// file keeps the old one's owner, group and permissions (a new one follows
// the umask); a target that is no plain file is refused. Where the folder
// takes no new file but the file itself may be written, the bytes are
// written into it in place. Temporary files that killed saves left beside
// the target are removed.
void ReplaceContent(const std::filesystem::path& target, const void* data, std::size_t size,
                    const WriteLock& lock);

// The game once locked "<file>.lock" beside the score file, and left it
// there. An empty one beside `file` (as named, not followed) is removed;
// anything else of that name stays.
void RemoveOldLockFile(const std::filesystem::path& file);

}  // namespace stakko::score_io
