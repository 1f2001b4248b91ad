/*
 * Opens, checks, writes and closes plain files through POSIX calls. OpenPlainFile checks the file
 * type twice, by name before open() and on the descriptor after it, and hands the result over in
 * an Fd, which WriteAll only borrows. FollowLinks walks a link chain by hand, one lstat() per hop.
 */
#include "scores/plain_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "scores/file_errors.h"

namespace stakko::score_io {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;  // the system's own limit before ELOOP

// A FIFO, device or socket is refused by its name before it is opened:
// opening some of them waits or acts on the device.
void RefuseIrregularByName(const fs::path& file) {
  struct stat info {};
  // A failed stat() is passed over here; the open() that follows reports it.
  if (::stat(file.c_str(), &info) == 0) RefuseIrregular(info);
}

void RefuseIrregularFd(const Fd& fd) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) ThrowForErrno(errno);
  RefuseIrregular(info);
}

}  // namespace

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
  // Cleared first, so that a throw below cannot make the destructor close the same number again.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) ThrowForErrno(errno);
}

void RefuseIrregular(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) ThrowForErrno(EISDIR);
  if (!S_ISREG(info.st_mode)) ThrowFileAccessDenied();
}

void RefuseIrregularByLink(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) RefuseIrregular(info);
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

void WriteAll(const Fd& fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    // A write may take only part: if 4 of 10 bytes go, the next call offers 6 from offset 4.
    const ssize_t put = ::write(fd.get(), bytes + done, size - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowForErrno(errno);
    }
    if (put == 0) ThrowDiskFull();
    done += static_cast<std::size_t>(put);
  }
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
  // Hops 0 to 40 let a chain of 40 links resolve; a 41st link ends in ELOOP.
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::error_code error;
    const fs::path next = fs::read_symlink(path, error);
    if (error) ThrowForErrno(error.value());
    // A relative link counts from its own folder: a/b naming c leads to a/c.
    path = next.is_absolute() ? next : FolderOf(path) / next;
  }
  ThrowForErrno(ELOOP);
}

}  // namespace stakko::score_io
