// The score file where "score.hi" is not a plain file of its own: a FIFO, a
// device, a link of any shape; and the temporary files of saves that were
// killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "scores/score_file.h"
#include "tests/common/step_in_child.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FileBytesOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

constexpr unsigned kStepSeconds = 3;

std::string ErrorOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ScoreFileError& error) {
    return error.what();
  }
  return "no error";
}

// A step that could wait for ever runs in a child process, which an alarm
// ends: a hang fails the test instead of stopping the run.
std::string ErrorWithin(const std::function<void()>& step) {
  return test::StepInChild([&step] { return ErrorOf(step); }, kStepSeconds);
}

ScoreTable RankedTable() {
  ScoreTable table{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    table[k].SetName("Saved " + std::to_string(k + 1));
    table[k].Place = static_cast<std::uint8_t>(k + 1);
    table[k].SetScore(static_cast<std::int32_t>(5000 - 100 * k));
  }
  return table;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(ScoreFileKinds, AScoreFileThatIsNoPlainFileIsRefusedAtOnce) {
  struct Kind {
    const char* label;
    std::function<void(const TempFolder&)> make;
  };
  const Kind kinds[] = {
      {"FIFO", [](const TempFolder& f) { ::mkfifo(f.ScoreFile().c_str(), 0666); }},
      {"link to a FIFO",
       [](const TempFolder& f) {
         ::mkfifo((f.path() / "pipe").c_str(), 0666);
         fs::create_symlink("pipe", f.ScoreFile());
       }},
      {"link to /dev/zero",
       [](const TempFolder& f) { fs::create_symlink("/dev/zero", f.ScoreFile()); }},
      {"link to /dev/null",
       [](const TempFolder& f) { fs::create_symlink("/dev/null", f.ScoreFile()); }},
  };
  struct Reader {
    const char* label;
    std::function<void(const fs::path&)> run;
  };
  const Reader readers[] = {
      {"load",
       [](const fs::path& file) {
         ScoreTable table{};
         LoadScores(table, file);
       }},
      {"save", [](const fs::path& file) { SaveScores(RankedTable(), file); }},
      {"defaults",
       [](const fs::path& file) {
         ScoreTable table{};
         WriteDefaultScores(table, file);
       }},
  };
  for (const Kind& kind : kinds) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(std::string(kind.label) + ", " + reader.label);
      TempFolder folder;
      kind.make(folder);
      const auto before = fs::symlink_status(folder.ScoreFile()).type();
      EXPECT_EQ(ErrorWithin([&] { reader.run(folder.ScoreFile()); }), "File access denied");
      EXPECT_EQ(fs::symlink_status(folder.ScoreFile()).type(), before) << "left as it was";
    }
  }
}

// Where "score.hi" is a link, a save writes where the link points and the
// link stays; the new file takes the old one's permissions.
TEST(ScoreFileKinds, ASaveThroughALinkReplacesTheFileItPointsTo) {
  struct Shape {
    const char* label;
    const char* link;    // what "score.hi" holds; "OTHER" stands for the other folder
    const char* target;  // the file written, in the other folder
    mode_t mode;
  };
  const Shape shapes[] = {
      {"relative, same folder", "kept.hi", nullptr, 0640},
      {"absolute, other folder", "OTHER/scores.dat", "scores.dat", 0600},
      {"link to a link", "second-link", nullptr, 0644},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.label);
    TempFolder folder;
    TempFolder other;
    fs::path target;
    std::string link = shape.link;
    if (link.rfind("OTHER/", 0) == 0) {
      target = other.path() / shape.target;
      link = target.string();
    } else if (link == "second-link") {
      target = folder.path() / "kept.hi";
      fs::create_symlink("kept.hi", folder.path() / "second-link");
    } else {
      target = folder.path() / link;
    }
    WriteBytes(target, FileBytesOf(ScoreTable{}));
    ::chmod(target.c_str(), shape.mode);
    fs::create_symlink(link, folder.ScoreFile());
    const std::set<std::string> names_before = Names(folder.path());
    const std::set<std::string> other_before = Names(other.path());

    SaveScores(RankedTable(), folder.ScoreFile());

    EXPECT_TRUE(fs::is_symlink(folder.ScoreFile()));
    EXPECT_EQ(ReadBytes(target), FileBytesOf(RankedTable()));
    EXPECT_EQ(ModeOf(target), shape.mode);
    // Only the lock file may join the old names, beside the file written.
    std::set<std::string> names_after = Names(folder.path());
    std::set<std::string> other_after = Names(other.path());
    names_after.erase(target.filename().string() + ".lock");
    other_after.erase(target.filename().string() + ".lock");
    EXPECT_EQ(names_after, names_before);
    EXPECT_EQ(other_after, other_before);
  }
}

TEST(ScoreFileKinds, ALinkToAMissingFileGetsTheDefaultsWhereItPoints) {
  TempFolder folder;
  fs::create_symlink("real.hi", folder.ScoreFile());
  ScoreTable table{};
  LoadScores(table, folder.ScoreFile());
  EXPECT_TRUE(fs::is_symlink(folder.ScoreFile()));
  EXPECT_EQ(ReadBytes(folder.path() / "real.hi").size(), 260u);
  EXPECT_EQ(table[9].Score(), 1000);
}

TEST(ScoreFileKinds, ASaveNeverWidensThePermissions) {
  TempFolder folder;
  WriteBytes(folder.ScoreFile(), FileBytesOf(ScoreTable{}));
  ::chmod(folder.ScoreFile().c_str(), 04640);  // a set-user bit means nothing on scores
  SaveScores(RankedTable(), folder.ScoreFile());
  EXPECT_EQ(ModeOf(folder.ScoreFile()), 0640u);

  const mode_t old_mask = ::umask(077);
  TempFolder fresh;
  SaveScores(RankedTable(), fresh.ScoreFile());
  ::umask(old_mask);
  EXPECT_EQ(ModeOf(fresh.ScoreFile()), 0600u) << "a new file follows the umask";
}

bool IsTemporary(const std::string& name) { return name.rfind("score.hi.tmp", 0) == 0; }

std::size_t TemporariesIn(const fs::path& folder) {
  std::size_t count = 0;
  for (const std::string& name : Names(folder)) count += IsTemporary(name);
  return count;
}

// A save killed at any point leaves nothing that the next save does not
// clear away; the temporary files of a process that still runs are its own.
TEST(ScoreFileKinds, KilledSavesLeaveNoTemporaryFilesBehind) {
  TempFolder folder;
  SaveScores(RankedTable(), folder.ScoreFile());
  pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string stale = "score.hi.tmp" + std::to_string(dead) + "-0";
  const std::string live = "score.hi.tmp" + std::to_string(::getppid()) + "-0";
  WriteBytes(folder.path() / stale, Bytes(100, 1));
  WriteBytes(folder.path() / live, Bytes(100, 1));

  for (int round = 0; round < 20; ++round) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) SaveScores(RankedTable(), folder.ScoreFile());
    }
    ::usleep(2000 + 1000 * round);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  SaveScores(RankedTable(), folder.ScoreFile());

  const std::set<std::string> names = Names(folder.path());
  EXPECT_EQ(names.count(stale), 0u);
  EXPECT_EQ(names.count(live), 1u);
  EXPECT_EQ(TemporariesIn(folder.path()), 1u);
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), FileBytesOf(RankedTable()));
}

}  // namespace
}  // namespace stakko
