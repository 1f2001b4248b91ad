#include "scores/score_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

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
using score_io::ThrowForErrno;
using score_io::WriteLock;

constexpr char kDefaultName[] = "Kuzya Shurupkin";
constexpr std::int32_t kDefaultScoreStep = 100;

using RecordBytes = std::array<std::uint8_t, kRecordSize>;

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

// Fills entries 1 to 10 record by record; a failed read leaves the entries
// after it as they were.
void ReadRecords(ScoreTable& table, const fs::path& file, int flags) {
  Fd fd = OpenPlainFile(file, flags);
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    const RecordBytes bytes = ReadRecord(fd);
    std::memcpy(&table[k], bytes.data(), kRecordSize);
  }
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
    ReadRecords(table, target, O_RDONLY);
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
  if (!FileExists(file)) {
    const fs::path target = FollowLinks(file);
    WriteLock lock(target);
    // Another copy of the game may have made it meanwhile.
    if (!FileExists(target)) WriteDefaults(table, target, lock);
    score_io::RemoveOldLockFile(file);
  }
  // Opened for writing too: a file that cannot be saved is refused at once.
  ReadRecords(table, file, O_RDWR);
}

void WriteDefaultScores(ScoreTable& table, const fs::path& file) {
  const fs::path target = FollowLinks(file);
  WriteLock lock(target);
  WriteDefaults(table, target, lock);
  score_io::RemoveOldLockFile(file);
}

void SaveScores(const ScoreTable& table, const fs::path& file) {
  const fs::path target = FollowLinks(file);
  WriteLock lock(target);
  WriteRecords(table.data(), target, lock);
  score_io::RemoveOldLockFile(file);
}

void SaveScoresWithResult(ScoreTable& table, const PlayerResult& player, const fs::path& file) {
  const fs::path target = FollowLinks(file);
  WriteLock lock(target);
  const ScoreTable written = RankedFromFile(player, target).value_or(table);
  WriteRecords(written.data(), target, lock);
  score_io::RemoveOldLockFile(file);
  table = written;
}

}  // namespace stakko
