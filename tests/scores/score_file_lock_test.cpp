// The lock that copies of the game take to save one after the other: it is
// the folder's own, so the game keeps no file but "score.hi", and whoever
// holds it keeps a save waiting a few seconds at most.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "scores/score_file.h"
#include "tests/common/step_in_child.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::Bytes;
using test::FileBytesOf;
using test::Names;
using test::RankedTable;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Long enough that a save that waits for the holder fails the test.
constexpr unsigned kLockStepSeconds = 10;
constexpr auto kMostWait = std::chrono::seconds(5);

// Runs `step` in a child process and tells how it ended: "done" or the
// error's text, or how the child was killed when it waited too long.
std::string OutcomeWithin(const std::function<void()>& step) {
  return test::StepInChild(
      [&step]() -> std::string {
        try {
          step();
        } catch (const ScoreFileError& error) {
          return error.what();
        }
        return "done";
      },
      kLockStepSeconds);
}

// Holds an exclusive lock on `path` (a folder or a file) for its lifetime,
// as another copy of the game, stopped or hung, would.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ < 0) fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0) << path;
  }
  ~HeldLock() { ::close(fd_); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

// Neither the lock file of the game's earlier version nor the folder's own
// lock holds the game for longer than a few seconds, whether it saves or
// creates the file at the game's end.
TEST(ScoreFileLock, AHeldLockDelaysASaveAFewSecondsAtMost) {
  struct Holder {
    const char* label;
    std::function<fs::path(const TempFolder&)> path;
  };
  const Holder holders[] = {
      {"score.hi.lock",
       [](const TempFolder& f) { return fs::path(f.ScoreFile().string() + ".lock"); }},
      {"the folder", [](const TempFolder& f) { return f.path(); }},
  };
  struct Step {
    const char* label;
    bool file_before;
    std::function<void(const fs::path&)> run;
  };
  const Step steps[] = {
      {"save", true, [](const fs::path& file) { SaveScores(RankedTable(), file); }},
      {"load of a missing file", false,
       [](const fs::path& file) {
         ScoreTable table{};
         LoadScores(table, file);
       }},
  };
  for (const Holder& holder : holders) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(holder.label) + " held, " + step.label);
      TempFolder folder;
      if (step.file_before) WriteBytes(folder.ScoreFile(), FileBytesOf(ScoreTable{}));
      HeldLock held(holder.path(folder));
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(OutcomeWithin([&] { step.run(folder.ScoreFile()); }), "done");
      EXPECT_LT(std::chrono::steady_clock::now() - start, kMostWait);
      EXPECT_EQ(ReadBytes(folder.ScoreFile()).size(), kStoredEntries * kRecordSize);
    }
  }
}

// A copy that writes the file in place holds the folder's lock until the
// table is whole: a load meanwhile waits for it instead of reading half a
// table (which it would refuse as cut short).
TEST(ScoreFileLock, ALoadWaitsForAWriteInPlaceToFinish) {
  TempFolder folder;
  const Bytes whole = FileBytesOf(RankedTable());
  const Bytes half(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  std::optional<HeldLock> writer(std::in_place, folder.path());
  WriteBytes(folder.ScoreFile(), half);

  std::atomic<bool> started{false};
  ScoreTable loaded{};
  std::string outcome;
  std::thread reader([&] {
    started = true;
    try {
      LoadScores(loaded, folder.ScoreFile());
      outcome = "done";
    } catch (const ScoreFileError& error) {
      outcome = error.what();
    }
  });
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  WriteBytes(folder.ScoreFile(), whole);
  writer.reset();
  reader.join();

  EXPECT_EQ(outcome, "done");
  EXPECT_EQ(FileBytesOf(loaded), whole);
}

// A copy alone leaves "score.hi" and nothing else, as it always wrote it.
TEST(ScoreFileLock, TheGameKeepsNoFileButTheScoreFile) {
  TempFolder folder;
  ScoreTable table{};
  LoadScores(table, folder.ScoreFile());
  SaveScores(RankedTable(), folder.ScoreFile());
  PlayerResult player;
  player.entered = RankedTable()[0];
  SaveScoresWithResult(table, player, folder.ScoreFile());
  EXPECT_EQ(Names(folder.path()), std::set<std::string>{"score.hi"});
  EXPECT_EQ(ReadBytes(folder.ScoreFile()).size(), 260u);
}

// The earlier version's lock file, whatever shape it has, never stands in
// the way of a save; an empty one beside "score.hi" is removed, and nothing
// else of that name.
TEST(ScoreFileLock, TheOldLockFileNeverFailsASaveAndOnlyAnEmptyOneGoes) {
  struct Shape {
    const char* label;
    std::function<void(const fs::path&)> make;
    bool removed;
  };
  const Shape shapes[] = {
      {"empty", [](const fs::path& lock) { WriteBytes(lock, {}); }, true},
      {"empty, nobody may read it (another player's umask 077)",
       [](const fs::path& lock) {
         WriteBytes(lock, {});
         ::chmod(lock.c_str(), 0);
       },
       true},
      {"not empty", [](const fs::path& lock) { WriteBytes(lock, Bytes(3, 'x')); }, false},
      {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }, false},
      {"a link", [](const fs::path& lock) { fs::create_symlink("elsewhere", lock); }, false},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.label);
    TempFolder folder;
    const fs::path lock = folder.ScoreFile().string() + ".lock";
    shape.make(lock);
    {
      AsOrdinaryUser user;
      EXPECT_EQ(OutcomeWithin([&] { SaveScores(RankedTable(), folder.ScoreFile()); }), "done");
    }
    EXPECT_EQ(ReadBytes(folder.ScoreFile()), FileBytesOf(RankedTable()));
    EXPECT_EQ(fs::exists(fs::symlink_status(lock)), !shape.removed);
  }
}

// Where "score.hi" is a link, the earlier version locked beside the file it
// points to: that file is not the game's to remove.
TEST(ScoreFileLock, AnOldLockFileBesideALinksTargetStays) {
  TempFolder folder;
  TempFolder other;
  const fs::path target = other.path() / "kept.hi";
  WriteBytes(target, FileBytesOf(ScoreTable{}));
  WriteBytes(other.path() / "kept.hi.lock", {});
  fs::create_symlink(target, folder.ScoreFile());
  SaveScores(RankedTable(), folder.ScoreFile());
  EXPECT_EQ(ReadBytes(target), FileBytesOf(RankedTable()));
  EXPECT_TRUE(fs::exists(other.path() / "kept.hi.lock"));
}

}  // namespace
}  // namespace stakko
