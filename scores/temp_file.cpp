#include "scores/temp_file.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

#include "scores/file_errors.h"

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxTempAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as any new file
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kPermissionBits = 0777;  // set-id and sticky bits mean nothing here
constexpr char kTempInfix[] = ".tmp";
constexpr char kOwnFds[] = "/proc/self/fd/";
constexpr char kOwnProcess[] = "/proc/self";
// The access list (ACL) of a file, as the system keeps it.
constexpr char kAccessList[] = "system.posix_acl_access";

// When the process started, in the system's clock ticks since boot: with its
// number it names one process for good, where the number alone comes round
// again (in a sandbox of its own the game may always have the same one).
// None where /proc does not tell.
std::optional<std::uint64_t> StartTime(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  char buffer[1024];
  const ssize_t got = ::read(fd.get(), buffer, sizeof buffer - 1);
  if (got <= 0) return std::nullopt;
  const std::string text(buffer, static_cast<std::size_t>(got));
  // The program's name comes in parentheses and may hold anything, so the
  // fields are counted from its closing one: the start time is the 20th.
  std::size_t at = text.rfind(')');
  if (at == std::string::npos) return std::nullopt;
  constexpr int kStartTimeField = 20;
  for (int field = 0; field < kStartTimeField; ++field) {
    at = text.find(' ', at + 1);
    if (at == std::string::npos) return std::nullopt;
  }
  std::uint64_t value = 0;
  const char* first = text.data() + at + 1;
  const char* last = text.data() + text.size();
  const auto [stop, error] = std::from_chars(first, last, value);
  if (error != std::errc() || stop == first) return std::nullopt;
  return value;
}

std::string TempPrefix(const fs::path& target) { return target.filename().string() + kTempInfix; }

// This process's number as /proc knows it. In a PID namespace that shares
// the outer /proc, the number the process has inside means another process
// there; the one /proc shows is the number every copy outside can look up.
pid_t OwnNumberInProc() {
  char text[32] = {};
  const ssize_t got = ::readlink(kOwnProcess, text, sizeof text - 1);
  pid_t pid = 0;
  if (got > 0) {
    const auto [stop, error] = std::from_chars(text, text + got, pid);
    if (error == std::errc() && stop == text + got && pid > 0) return pid;
  }
  return ::getpid();
}

// "<name>.tmp<pid>-<start time>-<n>"; the game named them "<name>.tmp<pid>-<n>"
// before.
fs::path TempName(const fs::path& target, int attempt) {
  const pid_t own = OwnNumberInProc();
  return FolderOf(target) /
         (TempPrefix(target) + std::to_string(own) + "-" +
          std::to_string(StartTime(own).value_or(0)) + "-" + std::to_string(attempt));
}

// The process that named a temporary file, as far as its name tells.
struct TempOwner {
  pid_t pid = 0;
  std::optional<std::uint64_t> start_time;  // none in the older names, or 0 where unknown
};

// The owner named by a temporary file's name; none for any other name.
std::optional<TempOwner> TempOwnerOf(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  const char* at = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  while (true) {
    std::uint64_t value = 0;
    const auto [stop, error] = std::from_chars(at, last, value);
    if (error != std::errc() || stop == at || !std::isdigit(static_cast<unsigned char>(*at))) {
      return std::nullopt;
    }
    numbers.push_back(value);
    if (stop == last) break;
    if (*stop != '-') return std::nullopt;
    at = stop + 1;
  }
  constexpr std::uint64_t kMaxPid = 1U << 22;  // the kernel's own limit
  if (numbers.size() < 2 || numbers.size() > 3 || numbers[0] == 0 || numbers[0] > kMaxPid) {
    return std::nullopt;
  }
  TempOwner owner{static_cast<pid_t>(numbers[0]), std::nullopt};
  if (numbers.size() == 3 && numbers[1] != 0) owner.start_time = numbers[1];
  return owner;
}

// Whether a process of that number runs. Asked of /proc where it answers,
// as the names carry the numbers /proc knows; of the system otherwise.
bool Runs(pid_t pid) {
  char own[32];
  if (::readlink(kOwnProcess, own, sizeof own) > 0) {
    struct stat info {};
    return ::stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0;
  }
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

// The temporary files this process has open now: another thread's save
// (the check of a result saved without the lock) may run beside one.
std::atomic<int> own_temp_files{0};

// Whether a temporary file may belong to a save that runs now. Without the
// lock another copy may be saving with any name, so only the files of
// processes that are gone count as left over. Under the lock, a file of this
// process's number is a leftover (of an earlier process that had the number,
// or of a save of this one that failed) unless another save of this process
// runs now with a file of its own; another process's file may be its own
// while a process of that number runs and, where the name tells, started
// when the one that named the file did.
bool MayBeSaving(const TempOwner& owner, bool locked) {
  const pid_t own = OwnNumberInProc();
  if (locked && owner.pid == own) {
    if (own_temp_files.load() == 0) return false;
    const std::optional<std::uint64_t> own_start = StartTime(own);
    return !owner.start_time || !own_start || *owner.start_time == *own_start;
  }
  if (!Runs(owner.pid)) return false;
  if (!locked || !owner.start_time) return true;
  const std::optional<std::uint64_t> start_time = StartTime(owner.pid);
  return !start_time || *start_time == *owner.start_time;
}

[[noreturn]] void ThrowForCreate(int error) {
  if (error == EACCES || error == EPERM) throw FolderRefusesNewFiles{};
  if (error == ENOSPC || error == EDQUOT) throw NoRoomForNewFile{};
  ThrowForErrno(error);
}

// Players who share the file through entries of its access list keep them.
// A new file that cannot carry them is no place for the content. Where the
// old file has none, none that the folder hands down stays on the new one.
void CopyAccessList(const Fd& from, const Fd& to) {
  std::vector<char> list;
  while (true) {
    const ssize_t size = ::fgetxattr(from.get(), kAccessList, nullptr, 0);
    if (size < 0) {
      if (errno != ENODATA && errno != EOPNOTSUPP) ThrowForErrno(errno);
      if (::fremovexattr(to.get(), kAccessList) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
        throw FolderRefusesNewFiles{};
      }
      return;
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(from.get(), kAccessList, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    // The list grew since its size was asked.
    if (errno != ERANGE) ThrowForErrno(errno);
  }
  if (::fsetxattr(to.get(), kAccessList, list.data(), list.size(), 0) != 0) {
    throw FolderRefusesNewFiles{};
  }
}

}  // namespace

void RemoveStaleTemporaries(const fs::path& target, bool locked) {
  const std::string prefix = TempPrefix(target);
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end;
       it.increment(error)) {
    const std::optional<TempOwner> owner = TempOwnerOf(it->path().filename().string(), prefix);
    if (owner && !MayBeSaving(*owner, locked)) ::unlink(it->path().c_str());
  }
}

TempFile::Alive::Alive() { ++own_temp_files; }

TempFile::Alive::~Alive() { --own_temp_files; }

TempFile::TempFile(const fs::path& target, const std::optional<Fd>& existing) : target_(target) {
  const mode_t create_mode = existing ? kPrivateMode : kNewFileMode;
  if (::access(kOwnFds, X_OK) == 0) {
    const int fd = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, create_mode);
    if (fd >= 0) {
      fd_ = Fd(fd);
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      ThrowForCreate(errno);
    }
  }
  if (fd_.get() < 0) fd_ = Fd(CreateNamed(create_mode));
  if (existing) TakeOver(*existing);
}

TempFile::~TempFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

void TempFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::write(fd_.get(), bytes + done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowForCreate(errno);
    }
    if (put == 0) throw NoRoomForNewFile{};
    done += static_cast<std::size_t>(put);
  }
}

void TempFile::Commit() {
  if (::fsync(fd_.get()) != 0) ThrowForCreate(errno);
  if (path_.empty()) LinkIn();
  fd_.Close();
  // A folder with the sticky bit lets only the file's owner replace it.
  if (::rename(path_.c_str(), target_.c_str()) != 0) ThrowForCreate(errno);
  path_.clear();
}

int TempFile::CreateNamed(mode_t create_mode) {
  for (int attempt = 0;; ++attempt) {
    path_ = TempName(target_, attempt);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
    if (fd >= 0) return fd;
    const int error = errno;
    path_.clear();
    if (error != EEXIST || attempt == kMaxTempAttempts) ThrowForCreate(error);
  }
}

// Root saving a player's file gives it back to the player; a player may
// give it only a group of their own, and otherwise it becomes theirs, as
// any file they write anew. Owner first: a change of owner may clear
// permission bits.
void TempFile::TakeOver(const Fd& existing) {
  struct stat old_file {};
  struct stat new_file {};
  if (::fstat(existing.get(), &old_file) != 0 || ::fstat(fd_.get(), &new_file) != 0) {
    ThrowForErrno(errno);
  }
  if (old_file.st_uid != new_file.st_uid || old_file.st_gid != new_file.st_gid) {
    if (::fchown(fd_.get(), old_file.st_uid, old_file.st_gid) != 0) {
      if (errno != EPERM) ThrowForErrno(errno);
      if (::fchown(fd_.get(), static_cast<uid_t>(-1), old_file.st_gid) != 0 && errno != EPERM) {
        ThrowForErrno(errno);
      }
    }
  }
  if (::fchmod(fd_.get(), old_file.st_mode & kPermissionBits) != 0) ThrowForErrno(errno);
  // After the mode, which would otherwise narrow the list's mask.
  CopyAccessList(existing, fd_);
}

// The unnamed file gets its name only now, for the rename that follows.
void TempFile::LinkIn() {
  const std::string own = kOwnFds + std::to_string(fd_.get());
  for (int attempt = 0;; ++attempt) {
    const fs::path name = TempName(target_, attempt);
    if (::linkat(AT_FDCWD, own.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      path_ = name;
      return;
    }
    if (errno != EEXIST || attempt == kMaxTempAttempts) ThrowForCreate(errno);
  }
}

}  // namespace stakko::score_io
