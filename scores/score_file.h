#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stakko {

inline constexpr std::size_t kNameCapacity = 20;
inline constexpr std::size_t kRecordSize = 26;
inline constexpr std::size_t kStoredEntries = 10;
inline constexpr std::size_t kTableEntries = kStoredEntries + 1;
// Index of the player's entry (entry 11) in a ScoreTable.
inline constexpr std::size_t kPlayerEntry = kStoredEntries;
inline constexpr char kScoreFileName[] = "score.hi";

// One record of the score file, laid out in memory exactly as on disk:
// length byte, 20 name bytes in code page 1251, place, and the score as four
// little-endian bytes. Only whole bytes, so it is 26 bytes on every host and
// a record moves between table and file as one block.
struct ScoreRecord {
  std::uint8_t NameLength = 0;
  std::array<std::uint8_t, kNameCapacity> NameChars{};
  std::uint8_t Place = 0;
  std::array<std::uint8_t, 4> ScoreBytes{};

  std::int32_t Score() const;
  void SetScore(std::int32_t score);

  // The name as Unicode (UTF-8). A length byte above 20 is read as 20.
  std::string Name() const;
  // Stores the first 20 characters of a UTF-8 name in code page 1251;
  // characters the code page lacks become "?". The name bytes past the new
  // length keep what they held.
  void SetName(std::string_view utf8);

  friend bool operator==(const ScoreRecord&, const ScoreRecord&) = default;
};
static_assert(sizeof(ScoreRecord) == kRecordSize);

// Entries 1 to 10 mirror the file; entry 11 is the player's.
using ScoreTable = std::array<ScoreRecord, kTableEntries>;

// An input/output failure of the score file; what() is the text the player
// sees: "File access denied", "Read beyond end of file", "Disk full" or
// "I/O error N" with the system's error number.
class ScoreFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Fills entries 1 to 10 from the file, creating it with the default records
// first when it is missing. A failed read leaves the entries it had not
// reached as they were. Entry 11 is never touched.
void LoadScores(ScoreTable& table, const std::filesystem::path& file = kScoreFileName);

// Creates or replaces the file with the ten default records and leaves them
// in entries 1 to 10.
void WriteDefaultScores(ScoreTable& table, const std::filesystem::path& file = kScoreFileName);

// Replaces the file's content with entries 1 to 10. The new content reaches
// the file name only when it is complete: a failed save leaves the old file
// as it was.
void SaveScores(const ScoreTable& table, const std::filesystem::path& file = kScoreFileName);

// The player's entry (entry 11) at one showing of the high-score window: as
// the showing found it, and as Enter set it, before the ranking, once Enter
// was pressed.
struct PlayerResult {
  ScoreRecord at_show;
  std::optional<ScoreRecord> entered;
};

// The Close button's save, safe with other copies of the game saving to the
// same file. Under the lock that every copy takes to write the file, it reads
// the file again, ranks it as the showing did, ranks the entered result into
// it and writes the ten best; `table` is then the table written. A file that
// does not read whole leaves nothing to merge with: the table is written as
// it stands, as any save does. On a failure the table is left unchanged.
// Where another copy held the lock past the wait, the save goes on without
// it and returns; once the lock comes free, a check in the background ranks
// the entered result into the file again if that copy's save took it out.
void SaveScoresWithResult(ScoreTable& table, const PlayerResult& player,
                          const std::filesystem::path& file = kScoreFileName);

// Waits at most `limit` for the background checks of saves that went on
// without the lock; true when none is left.
bool WaitForResultChecks(std::chrono::steady_clock::duration limit);

}  // namespace stakko
