// The score file where "score.hi" is not a plain file of its own: a FIFO, a
// device, a link of any shape; and the temporary files of saves that were
// killed half-way.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "scores/score_file.h"
#include "tests/common/step_in_child.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FileBytesOf;
using test::Names;
using test::RankedTable;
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

mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mode & 07777;
}

// The ways the game reaches the score file.
struct FileStep {
  const char* label;
  std::function<void(const fs::path&)> run;
};
const FileStep kLoad{"load", [](const fs::path& file) {
                       ScoreTable table{};
                       LoadScores(table, file);
                     }};
const FileStep kSave{"save", [](const fs::path& file) { SaveScores(RankedTable(), file); }};
const FileStep kDefaults{"defaults", [](const fs::path& file) {
                           ScoreTable table{};
                           WriteDefaultScores(table, file);
                         }};
const FileStep kSaveWithResult{"save with a result", [](const fs::path& file) {
                                 ScoreTable table = RankedTable();
                                 PlayerResult player;
                                 player.entered = RankedTable()[0];
                                 SaveScoresWithResult(table, player, file);
                               }};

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
  const FileStep readers[] = {kLoad, kSave, kDefaults};
  const bool dev_locks_before = fs::exists("/dev/null.lock") || fs::exists("/dev/zero.lock");
  for (const Kind& kind : kinds) {
    for (const FileStep& reader : readers) {
      SCOPED_TRACE(std::string(kind.label) + ", " + reader.label);
      TempFolder folder;
      kind.make(folder);
      const auto before = fs::symlink_status(folder.ScoreFile()).type();
      const std::set<std::string> names_before = Names(folder.path());
      EXPECT_EQ(ErrorWithin([&] { reader.run(folder.ScoreFile()); }), "File access denied");
      EXPECT_EQ(fs::symlink_status(folder.ScoreFile()).type(), before) << "left as it was";
      EXPECT_EQ(Names(folder.path()), names_before) << "nothing is made beside it";
    }
  }
  if (!dev_locks_before) {
    EXPECT_FALSE(fs::exists("/dev/null.lock") || fs::exists("/dev/zero.lock"));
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
    // No file joins the old names, in either folder.
    EXPECT_EQ(Names(folder.path()), names_before);
    EXPECT_EQ(Names(other.path()), other_before);
  }
}

// Root saving a player's score file, itself or through a link, leaves it
// the player's: same owner, group and permissions.
TEST(ScoreFileKinds, ASaveByRootKeepsTheOwnerOfThePlayersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may save another player's file";
  constexpr uid_t kPlayer = 65534;
  constexpr gid_t kPlayersGroup = 65534;
  for (const bool through_link : {false, true}) {
    SCOPED_TRACE(through_link ? "through a link" : "the file itself");
    TempFolder folder;
    const fs::path target = through_link ? folder.path() / "player.hi" : folder.ScoreFile();
    WriteBytes(target, FileBytesOf(ScoreTable{}));
    ASSERT_EQ(::chown(target.c_str(), kPlayer, kPlayersGroup), 0);
    ::chmod(target.c_str(), 0640);
    if (through_link) fs::create_symlink("player.hi", folder.ScoreFile());

    SaveScores(RankedTable(), folder.ScoreFile());

    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kPlayer);
    EXPECT_EQ(info.st_gid, kPlayersGroup);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(target), FileBytesOf(RankedTable()));
  }
}

// A link to no file makes nothing where it points, whoever runs the game:
// root would otherwise create files anywhere a link leads.
TEST(ScoreFileKinds, ALinkToAMissingFileIsRefusedAndNothingIsMade) {
  const FileStep readers[] = {kLoad, kSave, kSaveWithResult};
  for (const bool other_folder : {false, true}) {
    for (const FileStep& reader : readers) {
      SCOPED_TRACE(std::string(other_folder ? "into another folder, " : "beside it, ") +
                   reader.label);
      TempFolder folder;
      TempFolder other;
      const fs::path target = other_folder ? other.path() / "made" : fs::path("real.hi");
      fs::create_symlink(target, folder.ScoreFile());
      const std::set<std::string> names_before = Names(folder.path());

      EXPECT_EQ(ErrorOf([&] { reader.run(folder.ScoreFile()); }), "File access denied");

      EXPECT_TRUE(fs::is_symlink(folder.ScoreFile()));
      EXPECT_EQ(Names(folder.path()), names_before);
      EXPECT_TRUE(Names(other.path()).empty());
    }
  }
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

// When a process started, in the kernel's clock ticks: the 22nd field of its
// stat line, counted from the end of its name.
std::uint64_t StartTimeOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int n = 3; n <= 22; ++n) fields >> field;
  return std::stoull(field);
}

// In a sandbox of its own the game may run as the same process number every
// time: a leftover is told from a save that runs now by when its process
// started, not by the number alone.
TEST(ScoreFileKinds, LeftoversAreToldFromRunningSavesByMoreThanTheProcessNumber) {
  const std::string own = std::to_string(::getpid());
  const std::string parent = std::to_string(::getppid());
  const std::uint64_t parent_start = StartTimeOf(::getppid());
  struct Leftover {
    std::string name;
    bool kept;
  };
  const Leftover files[] = {
      {"score.hi.tmp" + own + "-0", false},  // an earlier run's, as the game once named them
      {"score.hi.tmp" + own + "-1", false},
      {"score.hi.tmp" + own + "-" + std::to_string(StartTimeOf(::getpid())) + "-0", false},
      {"score.hi.tmp" + parent + "-" + std::to_string(parent_start + 1) + "-0", false},
      {"score.hi.tmp" + parent + "-" + std::to_string(parent_start) + "-0", true},
      {"score.hi.tmp" + parent + "-0", true},
      {"score.hi.tmp-0", true},  // no name the game gives
  };
  TempFolder folder;
  SaveScores(RankedTable(), folder.ScoreFile());
  for (const Leftover& file : files) WriteBytes(folder.path() / file.name, Bytes(100, 1));

  SaveScores(RankedTable(), folder.ScoreFile());

  const std::set<std::string> names = Names(folder.path());
  for (const Leftover& file : files) EXPECT_EQ(names.count(file.name), file.kept) << file.name;
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), FileBytesOf(RankedTable()));
}

}  // namespace
}  // namespace stakko
