#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "scores/cp1251.h"

namespace stakko {

namespace fs = std::filesystem;

namespace {

constexpr char kDefaultName[] = "Kuzya Shurupkin";
constexpr std::int32_t kDefaultScoreStep = 100;
constexpr int kMaxTempAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as any new file

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

[[noreturn]] void ThrowFileAccessDenied() {
  throw ScoreFileError("File access denied");
}
[[noreturn]] void ThrowDiskFull() { throw ScoreFileError("Disk full"); }

// The player reads the run-time's texts for the common failures and the
// system's error number for the rest.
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

// A file descriptor that is closed on every way out; Close() reports the
// error of an explicit close, since a failed close can lose written data.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;

  int get() const { return fd_; }
  void Adopt(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowForErrno(errno);
  }

 private:
  int fd_;
};

Fd OpenExisting(const fs::path& file, int flags) {
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
  if (fd < 0) ThrowForErrno(errno);
  return Fd(fd);
}

bool FileExists(const fs::path& file) {
  struct stat info {};
  // Anything but a plain "not there" is left for the open to report.
  return ::stat(file.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// Reads one whole record; a file that ends before it is "Read beyond end of
// file".
RecordBytes ReadRecord(const Fd& fd) {
  RecordBytes bytes{};
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowForErrno(errno);
    }
    if (got == 0) throw ScoreFileError("Read beyond end of file");
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

void WriteRecord(const Fd& fd, const ScoreRecord& record) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(&record);
  std::size_t done = 0;
  while (done < kRecordSize) {
    const ssize_t put = ::write(fd.get(), data + done, kRecordSize - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      ThrowForErrno(errno);
    }
    if (put == 0) ThrowDiskFull();
    done += static_cast<std::size_t>(put);
  }
}

// The new content goes to a file of its own beside the score file, so the
// score file is replaced only by a complete one.
class TempFile {
 public:
  explicit TempFile(const fs::path& target) {
    for (int attempt = 0;; ++attempt) {
      path_ = target;
      path_ += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
      const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            kNewFileMode);
      if (fd >= 0) {
        fd_.Adopt(fd);
        return;
      }
      if (errno != EEXIST || attempt == kMaxTempAttempts) ThrowForErrno(errno);
    }
  }
  ~TempFile() {
    if (!committed_) ::unlink(path_.c_str());
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  Fd& fd() { return fd_; }

  // Flushes, closes and puts the file in place of `target`.
  void Commit(const fs::path& target) {
    if (::fsync(fd_.get()) != 0) ThrowForErrno(errno);
    fd_.Close();
    if (::rename(path_.c_str(), target.c_str()) != 0) ThrowForErrno(errno);
    committed_ = true;
  }

 private:
  fs::path path_;
  Fd fd_{-1};
  bool committed_ = false;
};

// A read-only score file stays as it is: the replace below would otherwise
// go straight past its protection. Returns the permissions the new file
// takes over, none for a file not there yet.
std::optional<mode_t> CheckWritable(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowForErrno(errno);
  }
  struct stat info {};
  const int rc = ::fstat(fd, &info);
  ::close(fd);
  if (rc != 0) return std::nullopt;
  return info.st_mode & 07777;
}

void WriteRecords(const ScoreRecord* first, const fs::path& file) {
  const std::optional<mode_t> mode = CheckWritable(file);
  TempFile temp(file);
  if (mode && ::fchmod(temp.fd().get(), *mode) != 0) ThrowForErrno(errno);
  for (std::size_t k = 0; k < kStoredEntries; ++k) WriteRecord(temp.fd(), first[k]);
  temp.Commit(file);
}

}  // namespace

std::int32_t ScoreRecord::Score() const {
  std::uint32_t value = 0;
  for (std::size_t i = ScoreBytes.size(); i-- > 0;) value = (value << 8) | ScoreBytes[i];
  return static_cast<std::int32_t>(value);
}

void ScoreRecord::SetScore(std::int32_t score) {
  auto value = static_cast<std::uint32_t>(score);
  for (auto& byte : ScoreBytes) {
    byte = static_cast<std::uint8_t>(value & 0xFF);
    value >>= 8;
  }
}

std::string ScoreRecord::Name() const {
  const std::size_t length = std::min<std::size_t>(NameLength, kNameCapacity);
  return Cp1251ToUtf8(
      std::string_view(reinterpret_cast<const char*>(NameChars.data()), length));
}

void ScoreRecord::SetName(std::string_view utf8) {
  // One byte per character in the code page, so the cut counts characters.
  const std::string bytes = Utf8ToCp1251(utf8).substr(0, kNameCapacity);
  NameLength = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(NameChars.data(), bytes.data(), bytes.size());
}

void LoadScores(ScoreTable& table, const fs::path& file) {
  if (!FileExists(file)) WriteDefaultScores(table, file);
  // Opened for writing too: a file that cannot be saved is refused at once.
  Fd fd = OpenExisting(file, O_RDWR);
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    const RecordBytes bytes = ReadRecord(fd);
    std::memcpy(&table[k], bytes.data(), kRecordSize);
  }
  fd.Close();
}

void WriteDefaultScores(ScoreTable& table, const fs::path& file) {
  // The defaults reach the table only once they are in the file.
  std::array<ScoreRecord, kStoredEntries> defaults{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    const auto n = static_cast<std::int32_t>(k + 1);
    defaults[k] = table[k];
    defaults[k].Place = static_cast<std::uint8_t>(n);
    defaults[k].SetScore(n * kDefaultScoreStep);
    defaults[k].NameLength = static_cast<std::uint8_t>(std::strlen(kDefaultName));
    std::memcpy(defaults[k].NameChars.data(), kDefaultName, std::strlen(kDefaultName));
  }
  WriteRecords(defaults.data(), file);
  std::copy(defaults.begin(), defaults.end(), table.begin());
}

void SaveScores(const ScoreTable& table, const fs::path& file) {
  WriteRecords(table.data(), file);
}

}  // namespace stakko
