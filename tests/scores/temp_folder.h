#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "scores/score_file.h"

namespace stakko::test {

using Bytes = std::vector<std::uint8_t>;

// A private folder under the system's temporary folder, removed afterwards.
// Open to everyone, so that a test running as root can act in it as an
// ordinary user (see AsOrdinaryUser).
class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "stakko-scores-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    ::chmod(path_.c_str(), 0777);
  }
  ~TempFolder() {
    ::chmod(path_.c_str(), 0777);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path ScoreFile() const { return path_ / "score.hi"; }

 private:
  std::filesystem::path path_;
};

// Root may write anything, so permission tests run as "nobody" for their
// duration when the tests run as root.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : was_root_(::geteuid() == 0) {
    if (was_root_ && ::seteuid(kNobody) != 0) std::abort();
  }
  ~AsOrdinaryUser() {
    if (was_root_ && ::seteuid(0) != 0) std::abort();
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  bool was_root_;
};

inline Bytes ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A table as a save leaves it: ten names, places 1 to 10, falling scores.
inline ScoreTable RankedTable() {
  ScoreTable table{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    table[k].SetName("Saved " + std::to_string(k + 1));
    table[k].Place = static_cast<std::uint8_t>(k + 1);
    table[k].SetScore(static_cast<std::int32_t>(5000 - 100 * k));
  }
  return table;
}

// The names in a folder.
inline std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The bytes that score.hi holds for a table: its stored entries as they lie
// in memory.
inline Bytes FileBytesOf(const ScoreTable& table) {
  const auto* first = reinterpret_cast<const std::uint8_t*>(table.data());
  return Bytes(first, first + kStoredEntries * kRecordSize);
}

// The stored entries of a score file, read as a copy that holds the lock
// reads them.
inline ScoreTable TableOfFile(const std::filesystem::path& file) {
  ScoreTable table{};
  const Bytes bytes = ReadBytes(file);
  std::memcpy(table.data(), bytes.data(), std::min(bytes.size(), kStoredEntries * kRecordSize));
  return table;
}

}  // namespace stakko::test
