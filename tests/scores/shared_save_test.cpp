// Close's save when other copies of the game share the play folder: it
// re-reads the file under the lock every copy takes and ranks the player's
// result into what it finds. A copy alone writes what it always wrote.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "scores/ranking.h"
#include "scores/score_file.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

using test::Bytes;
using test::FileBytesOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

ScoreRecord Record(const std::string& name, std::int32_t score, std::uint8_t place = 0) {
  ScoreRecord record;
  record.SetName(name);
  record.SetScore(score);
  record.Place = place;
  return record;
}

// What the window does at one showing: load and rank; on Enter, set the
// player's entry and rank again.
struct Showing {
  ScoreTable table;
  PlayerResult player;

  Showing(ScoreTable before, const std::filesystem::path& file) : table(before) {
    player.at_show = table[kPlayerEntry];
    try {
      LoadScores(table, file);
      RankTable(table);
    } catch (const ScoreFileError&) {
    }
  }
  void Enter(const std::string& name, std::int32_t score) {
    table[kPlayerEntry].SetName(name);
    table[kPlayerEntry].SetScore(score);
    player.entered = table[kPlayerEntry];
    RankTable(table);
  }
};

std::vector<std::string> TopNames(const Bytes& file) {
  ScoreTable table{};
  std::memcpy(static_cast<void*>(table.data()), file.data(), std::min(file.size(), sizeof table));
  std::vector<std::string> names;
  for (std::size_t k = 0; k < kStoredEntries; ++k) names.push_back(table[k].Name());
  return names;
}

bool Holds(const Bytes& file, const std::string& name) {
  const auto names = TopNames(file);
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(SharedSave, TwoCopiesThatShowTogetherKeepBothResults) {
  TempFolder folder;
  Showing first(ScoreTable{}, folder.ScoreFile());
  Showing second(ScoreTable{}, folder.ScoreFile());
  first.Enter("AAA", 5000);
  SaveScoresWithResult(first.table, first.player, folder.ScoreFile());
  second.Enter("BBB", 4000);
  SaveScoresWithResult(second.table, second.player, folder.ScoreFile());

  const Bytes file = ReadBytes(folder.ScoreFile());
  EXPECT_EQ(TopNames(file)[0], "AAA");
  EXPECT_EQ(TopNames(file)[1], "BBB");
  EXPECT_EQ(FileBytesOf(second.table), file) << "the table left is the one written";
  EXPECT_EQ(second.table[1].Place, 2);
}

// Byte for byte what the table of the showing would have saved, whatever
// the file held, entered or not.
TEST(SharedSave, ACopyAloneWritesTheTableOfItsShowing) {
  struct Case {
    const char* label;
    std::optional<Bytes> file;  // none: missing at the showing
    bool enter;
  };
  ScoreTable odd{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) odd[k] = Record("Odd" + std::to_string(k), 0);
  odd[2].SetScore(-5);
  odd[4].SetScore(700);
  odd[7].SetScore(700);
  odd[9].SetName("A name that is long enough");
  odd[9].SetName("Short");
  const Case cases[] = {
      {"new file, closed", std::nullopt, false},
      {"new file, entered", std::nullopt, true},
      {"zero and negative scores, closed", FileBytesOf(odd), false},
      {"zero and negative scores, entered", FileBytesOf(odd), true},
      {"short file, entered", Bytes(100, 7), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder folder;
    if (c.file) WriteBytes(folder.ScoreFile(), *c.file);
    ScoreTable before{};
    before[kPlayerEntry] = Record("Earlier game with a long name", 0, 3);
    Showing showing(before, folder.ScoreFile());
    if (c.enter) showing.Enter("Me", 700);
    const ScoreTable expected = showing.table;

    SaveScoresWithResult(showing.table, showing.player, folder.ScoreFile());

    EXPECT_EQ(ReadBytes(folder.ScoreFile()), FileBytesOf(expected));
    EXPECT_EQ(showing.table, expected);
  }
}

TEST(SharedSave, AFailedSaveLeavesTheTableForTheNextTry) {
  TempFolder folder;
  Showing showing(ScoreTable{}, folder.ScoreFile());
  showing.Enter("Me", 5000);
  const ScoreTable before = showing.table;
  std::filesystem::remove(folder.ScoreFile());
  std::filesystem::create_directory(folder.ScoreFile());
  EXPECT_THROW(SaveScoresWithResult(showing.table, showing.player, folder.ScoreFile()),
               ScoreFileError);
  EXPECT_EQ(showing.table, before);
}

// The lock is the system's, on the folder: a save waits while another
// process holds it, and then ranks into what that process wrote.
TEST(SharedSave, ASaveWaitsForTheLockOfAnotherProcess) {
  TempFolder folder;
  Showing showing(ScoreTable{}, folder.ScoreFile());
  showing.Enter("Mine", 5000);

  int locked[2];
  ASSERT_EQ(::pipe(locked), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    (void)!::write(locked[1], "L", 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ScoreTable theirs = test::TableOfFile(folder.ScoreFile());
    theirs[9] = Record("Theirs", 4000, 10);
    // Written under its lock the plain way, as a copy of the game would.
    const Bytes bytes = FileBytesOf(theirs);
    WriteBytes(folder.path() / "theirs.tmp", bytes);
    std::filesystem::rename(folder.path() / "theirs.tmp", folder.ScoreFile());
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);

  SaveScoresWithResult(showing.table, showing.player, folder.ScoreFile());
  int status = 0;
  ::waitpid(other, &status, 0);
  ASSERT_EQ(status, 0);

  const Bytes file = ReadBytes(folder.ScoreFile());
  EXPECT_EQ(TopNames(file)[0], "Mine");
  EXPECT_EQ(TopNames(file)[1], "Theirs");
  EXPECT_TRUE(Holds(file, "Kuzya Shurupkin"));
}

// A copy that holds the lock past the wait (stopped mid-save) is not waited
// for: the save goes on and returns. When that copy then puts the table it
// made before over ours, our result is ranked in again once the lock is
// free, and both results stay.
TEST(SharedSave, AResultSavedPastAStalledCopyIsNotLostToItsLateSave) {
  TempFolder folder;
  Showing showing(ScoreTable{}, folder.ScoreFile());
  showing.Enter("Mine", 5000);

  int locked[2];
  int go_on[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(go_on), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    ScoreTable theirs = test::TableOfFile(folder.ScoreFile());
    theirs[kPlayerEntry] = Record("Theirs", 4000);
    RankTable(theirs);
    (void)!::write(locked[1], "L", 1);
    // Stalled until the other save is done.
    char byte = 0;
    if (::read(go_on[0], &byte, 1) != 1) ::_exit(2);
    WriteBytes(folder.path() / "theirs.tmp", FileBytesOf(theirs));
    std::filesystem::rename(folder.path() / "theirs.tmp", folder.ScoreFile());
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(locked[0], &byte, 1), 1);

  SaveScoresWithResult(showing.table, showing.player, folder.ScoreFile());
  EXPECT_EQ(TopNames(ReadBytes(folder.ScoreFile()))[0], "Mine");

  ASSERT_EQ(::write(go_on[1], "G", 1), 1);
  int status = 0;
  ::waitpid(other, &status, 0);
  ASSERT_EQ(status, 0);
  ASSERT_TRUE(WaitForResultChecks(std::chrono::minutes(1)));

  const Bytes file = ReadBytes(folder.ScoreFile());
  EXPECT_EQ(TopNames(file)[0], "Mine");
  EXPECT_EQ(TopNames(file)[1], "Theirs");
  EXPECT_TRUE(Holds(file, "Kuzya Shurupkin"));
  for (int fd : {locked[0], locked[1], go_on[0], go_on[1]}) ::close(fd);
}

}  // namespace
}  // namespace stakko
