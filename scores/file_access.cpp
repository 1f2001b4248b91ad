#include "scores/file_access.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "scores/score_file.h"

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTempAttempts = 100;
constexpr int kMaxLinkHops = 40;       // the system's own limit before ELOOP
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as any new file
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 0777;  // set-id and sticky bits mean nothing here
constexpr char kLockSuffix[] = ".lock";
constexpr char kTempInfix[] = ".tmp";
constexpr char kOwnFds[] = "/proc/self/fd/";

// Never waits on a FIFO or a device, never takes a terminal.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

void RefuseIrregular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) ThrowForErrno(EISDIR);
  if (!S_ISREG(info.st_mode)) ThrowFileAccessDenied();
}

// A FIFO, device or socket is refused by its name before it is opened:
// opening some of them waits or acts on the device.
void RefuseIrregularByName(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) RefuseIrregular(info);
}

void RefuseIrregularFd(const Fd& fd) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowForErrno(errno);
  RefuseIrregular(info);
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void WriteAll(const Fd& fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd.get(), bytes + done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowForErrno(errno);
    }
    if (put == 0) ThrowDiskFull();
    done += static_cast<std::size_t>(put);
  }
}

// A read-only score file stays as it is: the replace below would otherwise
// go straight past its protection. Returns the permissions the new file
// takes over, none for a file not there yet.
std::optional<mode_t> CheckWritable(const fs::path& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowForErrno(errno);
  }
  RefuseIrregular(info);
  Fd fd = OpenPlainFile(target, O_WRONLY | O_NOFOLLOW);
  if (::fstat(fd.get(), &info) != 0) ThrowForErrno(errno);
  return info.st_mode & kPermissionBits;
}

std::string TempPrefix(const fs::path& target) { return target.filename().string() + kTempInfix; }

fs::path TempName(const fs::path& target, int attempt) {
  return FolderOf(target) /
         (TempPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(attempt));
}

// The process that named a temporary file "<name>.tmp<pid>-<n>", or none
// for any other name.
std::optional<pid_t> TempOwner(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = name.substr(prefix.size());
  const auto dash = rest.find('-');
  if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) return std::nullopt;
  if (rest.find_first_not_of("0123456789") != dash ||
      rest.find_first_not_of("0123456789", dash + 1) != std::string::npos || dash > 9) {
    return std::nullopt;
  }
  return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

// A save killed between naming its temporary file and renaming it leaves
// that file. Under the lock no other copy is saving, so the files of
// processes that are gone are removed; a running process keeps its own.
void RemoveStaleTemporaries(const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end;
       it.increment(error)) {
    const std::optional<pid_t> owner = TempOwner(it->path().filename().string(), prefix);
    if (!owner || *owner == ::getpid()) continue;
    if (::kill(*owner, 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

// The new content is written to a file of its own beside the target, so the
// target is replaced only by a complete one. Where the system allows, that
// file has no name until it is complete: a kill while it is written leaves
// nothing.
class TempFile {
 public:
  TempFile(const fs::path& target, std::optional<mode_t> mode) : target_(target) {
    const mode_t create_mode = mode ? kPrivateMode : kNewFileMode;
    if (::access(kOwnFds, X_OK) == 0) {
      const int fd =
          ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, create_mode);
      if (fd >= 0) {
        fd_ = Fd(fd);
      } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        ThrowForErrno(errno);
      }
    }
    if (fd_.get() < 0) fd_ = Fd(CreateNamed(create_mode));
    if (mode && ::fchmod(fd_.get(), *mode) != 0) ThrowForErrno(errno);
  }
  ~TempFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const Fd& fd() const { return fd_; }

  // Flushes, closes and puts the file in place of the target.
  void Commit() {
    if (::fsync(fd_.get()) != 0) ThrowForErrno(errno);
    if (path_.empty()) LinkIn();
    fd_.Close();
    if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowForErrno(errno);
    path_.clear();
  }

 private:
  int CreateNamed(mode_t create_mode) {
    for (int attempt = 0;; ++attempt) {
      path_ = TempName(target_, attempt);
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
      if (fd >= 0) return fd;
      const int error = errno;
      path_.clear();
      if (error != EEXIST || attempt == kMaxTempAttempts) ThrowForErrno(error);
    }
  }

  // The unnamed file gets its name only now, for the rename that follows.
  void LinkIn() {
    const std::string own = kOwnFds + std::to_string(fd_.get());
    for (int attempt = 0;; ++attempt) {
      const fs::path name = TempName(target_, attempt);
      if (::linkat(AT_FDCWD, own.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        path_ = name;
        return;
      }
      if (errno != EEXIST || attempt == kMaxTempAttempts) ThrowForErrno(errno);
    }
  }

  fs::path target_;
  fs::path path_;  // the temporary file's name, once it has one
  Fd fd_;
};

}  // namespace

[[noreturn]] void ThrowFileAccessDenied() { throw ScoreFileError("File access denied"); }

[[noreturn]] void ThrowDiskFull() { throw ScoreFileError("Disk full"); }

[[noreturn]] void ThrowForErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      ThrowFileAccessDenied();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      ThrowDiskFull();
    default:
      throw ScoreFileError("I/O error " + std::to_string(error));
  }
}

Fd::~Fd() {
  if (fd_ >= 0) ::close(fd_);
}

Fd& Fd::operator=(Fd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void Fd::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowForErrno(errno);
}

Fd OpenPlainFile(const fs::path& file, int flags) {
  RefuseIrregularByName(file);
  Fd fd(::open(file.c_str(), flags | kOpenFlags));
  if (fd.get() < 0) ThrowForErrno(errno);
  // The name may have changed hands since it was looked at.
  RefuseIrregularFd(fd);
  return fd;
}

bool FileExists(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

fs::path FollowLinks(const fs::path& file) {
  fs::path path = file;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const fs::path next = fs::read_symlink(path, error);
    if (error) ThrowForErrno(error.value());
    path = next.is_absolute() ? next : FolderOf(path) / next;
  }
  ThrowForErrno(ELOOP);
}

WriteLock::WriteLock(const fs::path& target) {
  fs::path name = target;
  name += kLockSuffix;
  fd_ = Fd(::open(name.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | kOpenFlags, kNewFileMode));
  if (fd_.get() < 0) ThrowForErrno(errno);
  while (::flock(fd_.get(), LOCK_EX) != 0) {
    // A file system that keeps no locks saves as it always did, unlocked.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL) return;
    if (errno != EINTR) ThrowForErrno(errno);
  }
}

void ReplaceContent(const fs::path& target, const void* data, std::size_t size) {
  const std::optional<mode_t> mode = CheckWritable(target);
  RemoveStaleTemporaries(target);
  TempFile temp(target, mode);
  WriteAll(temp.fd(), data, size);
  temp.Commit();
}

}  // namespace stakko::score_io
