// The score file as anything may have left it: LoadScores reads the fuzz
// bytes as "score.hi" from a private folder, then the loaded table is
// ranked, shown as lines, saved and loaded again.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "scores/ranking.h"
#include "scores/score_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

namespace fs = std::filesystem;

fs::path g_file;

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(g_file.parent_path(), ignored);
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(g_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  FUZZ_CHECK(fd >= 0);
  FUZZ_CHECK(size == 0 || ::write(fd, data, size) == static_cast<ssize_t>(size));
  ::close(fd);
}

std::vector<std::uint8_t> ReadFile() {
  std::vector<std::uint8_t> bytes(2 * stakko::kStoredEntries * stakko::kRecordSize);
  const int fd = ::open(g_file.c_str(), O_RDONLY | O_CLOEXEC);
  FUZZ_CHECK(fd >= 0);
  const ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  FUZZ_CHECK(got >= 0);
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

const std::uint8_t* RecordBytes(const stakko::ScoreRecord& record) {
  return reinterpret_cast<const std::uint8_t*>(&record);
}

// A table whose every byte says where it came from, so that an entry the
// load must leave alone can be told from one it wrote.
stakko::ScoreTable MarkedTable() {
  stakko::ScoreTable table;
  std::memset(static_cast<void*>(table.data()), 0xA5, sizeof table);
  return table;
}

bool Loads(stakko::ScoreTable& table, std::string* error) {
  try {
    stakko::LoadScores(table, g_file);
    return true;
  } catch (const stakko::ScoreFileError& e) {
    *error = e.what();
    return false;
  }
}

// Each code-page byte is one character and goes back to one byte.
void CheckNameRoundTrip(const stakko::ScoreRecord& record) {
  stakko::ScoreRecord copy = record;
  copy.SetName(record.Name());
  FUZZ_CHECK(copy.NameLength == std::min<std::size_t>(record.NameLength, stakko::kNameCapacity));
}

// With ten positive stored scores and the player's entry at 0, ranking is a
// sort by falling score that keeps every stored record.
void CheckRanking(const stakko::ScoreTable& loaded) {
  stakko::ScoreTable table = loaded;
  table[stakko::kPlayerEntry] = stakko::ScoreRecord{};
  stakko::RankTable(table);
  for (std::size_t k = 0; k < stakko::kStoredEntries; ++k) {
    FUZZ_CHECK(table[k].Place == k + 1);
    (void)stakko::ScoreLine(table[k]);
  }
  const bool all_positive = std::all_of(loaded.begin(), loaded.begin() + stakko::kStoredEntries,
                                        [](const stakko::ScoreRecord& r) { return r.Score() > 0; });
  if (!all_positive) return;
  std::vector<std::int32_t> before, after;
  for (std::size_t k = 0; k < stakko::kStoredEntries; ++k) {
    before.push_back(loaded[k].Score());
    after.push_back(table[k].Score());
  }
  FUZZ_CHECK(std::is_sorted(after.rbegin(), after.rend()));
  std::sort(before.rbegin(), before.rend());
  FUZZ_CHECK(before == after);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string pattern = (fs::temp_directory_path() / "stakko-fuzz-XXXXXX").string();
  FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
  g_file = fs::path(pattern) / stakko::kScoreFileName;
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kFileBytes = stakko::kStoredEntries * stakko::kRecordSize;
  WriteFile(data, size);
  stakko::ScoreTable table = MarkedTable();
  const stakko::ScoreTable marked = table;
  std::string error;
  if (!Loads(table, &error)) {
    // Only a short file fails here; the records before its end are read,
    // the rest of the table is untouched.
    FUZZ_CHECK(size < kFileBytes);
    FUZZ_CHECK(error == "Read beyond end of file");
    const std::size_t whole = size / stakko::kRecordSize;
    for (std::size_t k = 0; k < stakko::kTableEntries; ++k) {
      const std::uint8_t* expected =
          k < whole ? data + k * stakko::kRecordSize : RecordBytes(marked[k]);
      FUZZ_CHECK(std::memcmp(RecordBytes(table[k]), expected, stakko::kRecordSize) == 0);
    }
    FUZZ_CHECK(ReadFile() == std::vector<std::uint8_t>(data, data + size));
    return 0;
  }
  FUZZ_CHECK(size >= kFileBytes);
  FUZZ_CHECK(std::memcmp(table.data(), data, kFileBytes) == 0);
  FUZZ_CHECK(table[stakko::kPlayerEntry] == marked[stakko::kPlayerEntry]);
  for (const stakko::ScoreRecord& record : table) CheckNameRoundTrip(record);
  CheckRanking(table);

  // What was loaded saves as the first 260 bytes, and loads back the same.
  stakko::SaveScores(table, g_file);
  FUZZ_CHECK(ReadFile() == std::vector<std::uint8_t>(data, data + kFileBytes));
  stakko::ScoreTable again = MarkedTable();
  FUZZ_CHECK(Loads(again, &error));
  FUZZ_CHECK(std::equal(table.begin(), table.begin() + stakko::kStoredEntries, again.begin()));
  return 0;
}
