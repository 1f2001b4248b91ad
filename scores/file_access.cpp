#include "scores/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "scores/in_place_write.h"
#include "scores/temp_file.h"

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

constexpr char kLockSuffix[] = ".lock";

// A read-only score file stays as it is: the replace below would otherwise
// go straight past its protection. Returns the file opened for writing,
// none for a file not there yet.
std::optional<Fd> OpenForReplace(const fs::path& target) {
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowForErrno(errno);
  }
  RefuseIrregular(info);
  return OpenPlainFile(target, O_WRONLY | O_NOFOLLOW);
}

}  // namespace

void ReplaceContent(const fs::path& target, const void* data, std::size_t size,
                    const WriteLock& lock) {
  std::optional<Fd> existing = OpenForReplace(target);
  RemoveStaleTemporaries(target, lock.held());
  struct stat info {};
  if (existing && ::fstat(existing->get(), &info) != 0) ThrowForErrno(errno);
  // A file with several names is shared through them: a new file would
  // take only this one.
  if (existing && info.st_nlink > 1) {
    WriteInPlace(std::move(*existing), data, size);
    return;
  }
  try {
    TempFile temp(target, existing);
    temp.Write(data, size);
    temp.Commit();
  } catch (const FolderRefusesNewFiles&) {
    if (!existing) ThrowFileAccessDenied();
    WriteInPlace(std::move(*existing), data, size);
  } catch (const NoRoomForNewFile&) {
    if (!existing || static_cast<std::size_t>(info.st_size) < size) ThrowDiskFull();
    WriteInPlace(std::move(*existing), data, size);
  }
}

void RemoveOldLockFile(const fs::path& file) {
  fs::path name = file;
  name += kLockSuffix;
  struct stat info {};
  if (::lstat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0) {
    ::unlink(name.c_str());
  }
}

}  // namespace stakko::score_io
