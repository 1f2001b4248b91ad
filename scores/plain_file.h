#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>

// The score file as the system shows it: a descriptor that is always
// closed, opened without ever waiting and only as a plain file, and the
// chain of links that leads to it.
namespace stakko::score_io {

// Never waits on a FIFO or a device, never takes a terminal.
inline constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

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

// The folder that holds `file`.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Anything but a plain file is refused: a folder as the system refuses it,
// the rest with "File access denied".
void RefuseIrregular(const struct stat& info);

// The same for the file a link names, which need not be there yet.
void RefuseIrregularByLink(const std::filesystem::path& file);

// Writes all `size` bytes or raises the failure.
void WriteAll(const Fd& fd, const void* data, std::size_t size);

}  // namespace stakko::score_io
