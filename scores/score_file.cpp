#include "scores/score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "scores/cp1251.h"
#include "scores/file_access.h"
#include "scores/ranking.h"

namespace stakko {

namespace fs = std::filesystem;

namespace {

using score_io::Fd;
using score_io::FileExists;
using score_io::FollowLinks;
using score_io::OpenPlainFile;
using score_io::ReadLock;
using score_io::ThrowForErrno;
using score_io::WriteLock;

constexpr char kDefaultName[] = "Kuzya Shurupkin";
constexpr std::int32_t kDefaultScoreStep = 100;

// Whether the caller already holds the folder's lock for the read.
enum class Locked { kNo, kYes };

// Fills entries 1 to 10 from the file, read whole in one go (under the
// shared lock, unless the caller holds the lock), so that a save in place by
// another copy is seen before or after, never half-way. A file shorter than
// ten records fills the entries it holds whole and then fails with "Read
// beyond end of file"; the entries after them stay as they were.
void ReadRecords(ScoreTable& table, const fs::path& file, int flags, Locked locked) {
  std::optional<ReadLock> lock;
  if (locked == Locked::kNo) lock.emplace(FollowLinks(file));
  Fd fd = OpenPlainFile(file, flags);
  std::array<std::uint8_t, kStoredEntries * kRecordSize> bytes{};
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  for (std::size_t k = 0; k < done / kRecordSize; ++k) {
    std::memcpy(&table[k], bytes.data() + k * kRecordSize, kRecordSize);
  }
  if (error != 0) ThrowForErrno(error);
  if (done < bytes.size()) throw ScoreFileError("Read beyond end of file");
  fd.Close();
}

void WriteRecords(const ScoreRecord* first, const fs::path& target, const WriteLock& lock) {
  score_io::ReplaceContent(target, first, kStoredEntries * kRecordSize, lock);
}

// Writes the defaults to `target` (no link), under the caller's lock.
void WriteDefaults(ScoreTable& table, const fs::path& target, const WriteLock& lock) {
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
  WriteRecords(defaults.data(), target, lock);
  std::copy(defaults.begin(), defaults.end(), table.begin());
}

// What the showing makes of the file as it is now: ranked as it was shown,
// then with the entered result ranked in. Nothing when the file does not
// read whole.
std::optional<ScoreTable> RankedFromFile(const PlayerResult& player, const fs::path& target) {
  ScoreTable table{};
  table[kPlayerEntry] = player.at_show;
  try {
    ReadRecords(table, target, O_RDONLY, Locked::kYes);
  } catch (const ScoreFileError&) {
    return std::nullopt;
  }
  RankTable(table);
  if (player.entered) {
    table[kPlayerEntry] = *player.entered;
    RankTable(table);
  }
  return table;
}

// A link is followed to the file it names, which is never made through it:
// a link to no file is refused.
fs::path SaveTarget(const fs::path& file) {
  const fs::path target = FollowLinks(file);
  struct stat info {};
  if (target != file && ::lstat(target.c_str(), &info) != 0) {
    if (errno == ENOENT) score_io::ThrowFileAccessDenied();
    ThrowForErrno(errno);
  }
  return target;
}

bool SameResult(const ScoreRecord& a, const ScoreRecord& b) {
  const std::size_t length = std::min<std::size_t>(a.NameLength, kNameCapacity);
  return a.NameLength == b.NameLength && a.Score() == b.Score() &&
         std::equal(a.NameChars.begin(), a.NameChars.begin() + length, b.NameChars.begin());
}

std::size_t CopiesOf(const ScoreRecord& result, const ScoreTable& table) {
  return static_cast<std::size_t>(
      std::count_if(table.begin(), table.begin() + kStoredEntries,
                    [&result](const ScoreRecord& entry) { return SameResult(entry, result); }));
}

// A save that found the lock held past its wait wrote without it; the copy
// that held it may still put its own table over that one, made before ours
// was in the file. So once the lock comes free, a check in the background
// looks whether the file still holds as many copies of the entered result
// as the save wrote, and ranks it in again where one is missing. The window
// never waits for it.
class ResultChecks {
 public:
  ~ResultChecks() {
    // Ending the game ends the checks (each jthread asks its own to stop).
    std::lock_guard guard(mutex_);
    for (std::jthread& check : checks_) check.request_stop();
  }

  void Start(const fs::path& target, const ScoreRecord& entered, std::size_t copies) {
    std::lock_guard guard(mutex_);
    ++pending_;
    checks_.emplace_back([this, target, entered, copies](std::stop_token stop) {
      try {
        CheckIn(target, entered, copies, stop);
      } catch (const ScoreFileError&) {
        // Nobody to tell: the save itself went through.
      }
      std::lock_guard done_guard(mutex_);
      --pending_;
      done_.notify_all();
    });
  }

  bool WaitUntilDone(std::chrono::steady_clock::duration limit) {
    std::unique_lock guard(mutex_);
    return done_.wait_for(guard, limit, [this] { return pending_ == 0; });
  }

 private:
  static void CheckIn(const fs::path& target, const ScoreRecord& entered, std::size_t copies,
                      std::stop_token stop) {
    WriteLock lock(target, std::move(stop));
    if (!lock.held()) return;
    ScoreTable table{};
    ReadRecords(table, target, O_RDONLY, Locked::kYes);
    const std::size_t found = CopiesOf(entered, table);
    if (found >= copies) return;
    table[kPlayerEntry] = entered;
    RankTable(table);
    if (CopiesOf(entered, table) > found) WriteRecords(table.data(), target, lock);
  }

  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t pending_ = 0;
  std::list<std::jthread> checks_;
};

ResultChecks& Checks() {
  static ResultChecks checks;
  return checks;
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
  return Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(NameChars.data()), length));
}

void ScoreRecord::SetName(std::string_view utf8) {
  // One byte per character in the code page, so the cut counts characters.
  const std::string bytes = Utf8ToCp1251(utf8).substr(0, kNameCapacity);
  NameLength = static_cast<std::uint8_t>(bytes.size());
  std::memcpy(NameChars.data(), bytes.data(), bytes.size());
}

void LoadScores(ScoreTable& table, const fs::path& file) {
  // Opened for writing too: a file that cannot be saved is refused at once.
  if (FileExists(file)) {
    ReadRecords(table, file, O_RDWR, Locked::kNo);
    return;
  }
  const fs::path target = SaveTarget(file);
  WriteLock lock(target);
  // Another copy of the game may have made it meanwhile.
  if (!FileExists(target)) WriteDefaults(table, target, lock);
  score_io::RemoveOldLockFile(file);
  // Read under the same lock, or at once where its wait ran out.
  ReadRecords(table, file, O_RDWR, Locked::kYes);
}

void WriteDefaultScores(ScoreTable& table, const fs::path& file) {
  const fs::path target = SaveTarget(file);
  WriteLock lock(target);
  WriteDefaults(table, target, lock);
  score_io::RemoveOldLockFile(file);
}

void SaveScores(const ScoreTable& table, const fs::path& file) {
  const fs::path target = SaveTarget(file);
  WriteLock lock(target);
  WriteRecords(table.data(), target, lock);
  score_io::RemoveOldLockFile(file);
}

void SaveScoresWithResult(ScoreTable& table, const PlayerResult& player, const fs::path& file) {
  const fs::path target = SaveTarget(file);
  WriteLock lock(target);
  const ScoreTable written = RankedFromFile(player, target).value_or(table);
  WriteRecords(written.data(), target, lock);
  score_io::RemoveOldLockFile(file);
  table = written;
  if (lock.timed_out() && player.entered) {
    const std::size_t copies = CopiesOf(*player.entered, written);
    if (copies > 0) Checks().Start(target, *player.entered, copies);
  }
}

bool WaitForResultChecks(std::chrono::steady_clock::duration limit) {
  return Checks().WaitUntilDone(limit);
}

}  // namespace stakko
