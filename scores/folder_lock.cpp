#include "scores/folder_lock.h"

#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

// A save or a read waits this long at most for the lock, looking again at
// every poll.
constexpr auto kLockWait = std::chrono::seconds(2);
constexpr auto kLockPoll = std::chrono::milliseconds(20);

}  // namespace

template <typename GiveUp>
void FolderLock::Take(const fs::path& target, Kind kind, GiveUp give_up) {
  // Nothing is locked for a FIFO, a device or a folder.
  RefuseIrregularByLink(target);
  folder_ = Fd(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | kOpenFlags));
  // In a folder that cannot be read the caller goes on unlocked, and reports
  // what it meets.
  if (folder_.get() < 0) return;
  const int operation = (kind == Kind::kWrite ? LOCK_EX : LOCK_SH) | LOCK_NB;
  while (::flock(folder_.get(), operation) != 0) {
    if (errno == EINTR) continue;
    // Any other failure is a file system that keeps no locks.
    if (errno != EWOULDBLOCK) return;
    if (give_up()) {
      timed_out_ = true;
      return;
    }
    std::this_thread::sleep_for(kLockPoll);
  }
  held_ = true;
}

FolderLock::FolderLock(const fs::path& target, Kind kind) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  Take(target, kind, [deadline] { return std::chrono::steady_clock::now() >= deadline; });
}

FolderLock::FolderLock(const fs::path& target, Kind kind, std::stop_token stop) {
  Take(target, kind, [&stop] { return stop.stop_requested(); });
}

}  // namespace stakko::score_io
