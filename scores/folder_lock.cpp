#include "scores/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

// A save waits this long at most for the lock, looking again at every poll.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

}  // namespace

WriteLock::WriteLock(const fs::path& target) {
  // Nothing is locked for a FIFO, a device or a folder.
  RefuseIrregularByLink(target);
  folder_ = Fd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags));
  // In a folder that cannot be read the save goes on unlocked, and reports
  // what it meets.
  if (folder_.get() < 0) return;
  const auto give_up = std::chrono::steady_clock::now() + kLockWait;
  while (::flock(folder_.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Any other failure is a file system that keeps no locks.
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= give_up) return;
    std::this_thread::sleep_for(kLockPoll);
  }
  held_ = true;
}

}  // namespace stakko::score_io
