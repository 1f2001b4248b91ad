// A score file that players share: through the entries of its access list,
// or through names of the same file in their play folders. A save leaves it
// shared as it found it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "scores/score_file.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

namespace fs = std::filesystem;
using test::AsOrdinaryUser;
using test::FileBytesOf;
using test::RankedTable;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

bool Shell(const std::string& command) {
  return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// The file's access list as getfacl writes it, owner and group left out.
std::string AccessListOf(const fs::path& file) {
  const std::string command = "getfacl --omit-header --numeric " + file.string() + " 2>/dev/null";
  std::string text;
  if (FILE* out = ::popen(command.c_str(), "r")) {
    char buffer[256];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
      text.append(buffer, got);
    }
    ::pclose(out);
  }
  return text;
}

TEST(SharedFile, ASaveLeavesTheAccessListAsItFoundIt) {
  struct Shape {
    const char* label;
    const char* file_entries;    // setfacl's entries for score.hi, if any
    const char* folder_default;  // entries the folder hands down to new files, if any
  };
  const Shape shapes[] = {
      {"players' entries on the file", "u:1234:rw,u:65534:rw", nullptr},
      {"a group's entry, narrow mask", "g:1234:rw,m::r", nullptr},
      {"entries the folder hands down, none on the file", nullptr, "u:1234:rw"},
      {"entries on both", "u:65534:rw", "u:1234:r"},
  };
  for (const Shape& shape : shapes) {
    for (const bool by_player : {false, true}) {
      SCOPED_TRACE(std::string(shape.label) + (by_player ? ", saved by a player" : ""));
      TempFolder folder;
      WriteBytes(folder.ScoreFile(), FileBytesOf(ScoreTable{}));
      ::chmod(folder.ScoreFile().c_str(), 0640);
      if (shape.file_entries != nullptr && !Shell("setfacl -m " + std::string(shape.file_entries) +
                                                  " " + folder.ScoreFile().string())) {
        GTEST_SKIP() << "no access lists here (setfacl missing, or the file system keeps none)";
      }
      if (shape.folder_default != nullptr) {
        ASSERT_TRUE(Shell("setfacl -d -m " + std::string(shape.folder_default) + " " +
                          folder.path().string()));
      }
      // The player needs an entry of their own to write a file root owns.
      if (by_player && !Shell("setfacl -m u:65534:rw " + folder.ScoreFile().string())) continue;
      const std::string before = AccessListOf(folder.ScoreFile());
      ASSERT_FALSE(before.empty());

      {
        std::optional<AsOrdinaryUser> player;
        if (by_player) player.emplace();
        SaveScores(RankedTable(), folder.ScoreFile());
      }

      EXPECT_EQ(AccessListOf(folder.ScoreFile()), before);
      EXPECT_EQ(ReadBytes(folder.ScoreFile()), FileBytesOf(RankedTable()));
    }
  }
}

// Two play folders that hold the same file under two names: a save through
// either name reaches both, and nothing is left beside them.
TEST(SharedFile, AFileWithSeveralNamesStaysOneFile) {
  TempFolder first;
  TempFolder second;
  WriteBytes(first.ScoreFile(), FileBytesOf(ScoreTable{}));
  fs::create_hard_link(first.ScoreFile(), second.ScoreFile());

  SaveScores(RankedTable(), second.ScoreFile());

  EXPECT_TRUE(fs::equivalent(first.ScoreFile(), second.ScoreFile()));
  EXPECT_EQ(fs::hard_link_count(first.ScoreFile()), 2u);
  EXPECT_EQ(ReadBytes(first.ScoreFile()), FileBytesOf(RankedTable()));
  EXPECT_EQ(test::Names(first.path()), std::set<std::string>{"score.hi"});
  EXPECT_EQ(test::Names(second.path()), std::set<std::string>{"score.hi"});
}

}  // namespace
}  // namespace stakko
