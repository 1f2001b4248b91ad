/*
 * Checks the score file's exact bytes, and what loading and saving do when the file is missing,
 * short, too long, protected or not a file, or when the disk is full. Tests that touch the disk
 * work in a TempFolder of their own, and ErrorOf turns a failure into the text that the test
 * compares. DefaultFileBytes and NumberedTable give contents with different scores, so a test can
 * tell the old file from a newly saved one. Tests about permissions set the modes first and only
 * then take on the ordinary user.
 */
#include "scores/score_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sched.h>

#include "scores/ranking.h"
#include "tests/common/step_in_child.h"
#include "tests/scores/temp_folder.h"

namespace stakko {
namespace {

using test::AsOrdinaryUser;
using test::Bytes;
using test::FileBytesOf;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Ten records of 26 bytes. It is written as a plain number so that a change to the record's layout
// fails here instead of moving the expected size along with it.
constexpr std::size_t kFileSize = 260;

template <class Operation>
std::string ErrorOf(Operation&& operation) {
  // Only ScoreFileError becomes text; an exception of another type passes through and fails the
  // test.
  try {
    operation();
  } catch (const ScoreFileError& error) {
    return error.what();
  }
  return "no error";
}

// The default file written out byte by byte from its layout.
Bytes DefaultFileBytes() {
  Bytes bytes;
  const std::string name = "Kuzya Shurupkin";
  for (int n = 1; n <= 10; ++n) {
    // One record is the length byte, 20 name bytes, the place and a four-byte score, lowest byte
    // first. The name fills 15 bytes and zeros the other 5; the third score, 300, is 0x012C and is
    // written as 2C 01 00 00.
    bytes.push_back(15);
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.insert(bytes.end(), 5, 0);
    bytes.push_back(static_cast<std::uint8_t>(n));
    const std::uint32_t score = n * 100;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back((score >> shift) & 0xFF);
  }
  return bytes;
}

ScoreTable NumberedTable(std::int32_t first_score) {
  ScoreTable table{};
  // The scores fall by one from entry to entry, so with 5000 the tenth entry holds 4991 and the
  // table is already in ranked order.
  for (std::size_t k = 0; k < kTableEntries; ++k) {
    table[k].SetName("Entry " + std::to_string(k + 1));
    table[k].Place = static_cast<std::uint8_t>(k + 1);
    table[k].SetScore(first_score - static_cast<std::int32_t>(k));
  }
  return table;
}

TEST(ScoreFile, MissingFileIsCreatedWithTheDefaultsAndLoaded) {
  TempFolder folder;
  ScoreTable table{};
  // The player's entry is filled before the load to show that loading replaces the stored entries
  // and leaves this one as it was.
  table[kPlayerEntry].SetName("Player");
  table[kPlayerEntry].SetScore(4200);
  const ScoreRecord player = table[kPlayerEntry];

  LoadScores(table, folder.ScoreFile());

  ASSERT_EQ(ReadBytes(folder.ScoreFile()), DefaultFileBytes());
  for (std::size_t k = 0; k < kStoredEntries; ++k) {
    // Comparing memory with file bytes also holds the record to its file layout: padding between
    // its fields would break the match.
    EXPECT_EQ(0, std::memcmp(&table[k], DefaultFileBytes().data() + k * kRecordSize, kRecordSize))
        << "entry " << k + 1;
  }
  EXPECT_EQ(table[kPlayerEntry], player);
}

TEST(ScoreFile, DefaultRecordsKeepTheRestOfALongerNameTheEntryHeld) {
  TempFolder folder;
  ScoreTable table{};
  // All 20 name bytes are in use here. The default name overwrites the first 15, so PQRST stays
  // behind it and goes into the file.
  table[0].SetName("ABCDEFGHIJKLMNOPQRST");

  WriteDefaultScores(table, folder.ScoreFile());

  const Bytes bytes = ReadBytes(folder.ScoreFile());
  // Byte 0 is the length, so the name's sixteenth character lies at byte 16.
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 21), "PQRST");
  EXPECT_EQ(table[0].Name(), "Kuzya Shurupkin");
  EXPECT_EQ(table[0].Score(), 100);
}

TEST(ScoreFile, EveryScoreAndNameRoundTripsLittleEndian) {
  TempFolder folder;
  const std::int32_t scores[kStoredEntries] = {
      std::numeric_limits<std::int32_t>::max(), 0x01020304, 65536, 256, 255, 1, 0, -1, -256,
      std::numeric_limits<std::int32_t>::min()};
  ScoreTable saved{};
  for (std::size_t k = 0; k < kStoredEntries; ++k) saved[k].SetScore(scores[k]);
  saved[0].SetName("Twenty characters!!!");
  saved[1].SetName("Иван Петров");

  SaveScores(saved, folder.ScoreFile());
  const Bytes bytes = ReadBytes(folder.ScoreFile());
  ASSERT_EQ(bytes.size(), kFileSize);
  EXPECT_EQ(bytes[0], 20);
  // The second record starts at byte 26 and its score 22 bytes further on, at 48; 0x01020304 must
  // appear there with its lowest byte first.
  EXPECT_EQ((Bytes{bytes.begin() + 48, bytes.begin() + 52}), (Bytes{4, 3, 2, 1}));
  // The tenth record starts at 234, so its score takes bytes 256 to 259; the smallest 32-bit
  // number is 0x80000000.
  EXPECT_EQ((Bytes{bytes.begin() + 256, bytes.end()}), (Bytes{0, 0, 0, 0x80}));

  ScoreTable loaded{};
  LoadScores(loaded, folder.ScoreFile());
  for (std::size_t k = 0; k < kStoredEntries; ++k) EXPECT_EQ(loaded[k], saved[k]);
  EXPECT_EQ(loaded[1].Name(), "Иван Петров");

  SaveScores(loaded, folder.ScoreFile());
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), bytes);
}

TEST(ScoreFile, LongerFileLoadsItsFirstTenRecordsAndTheNextSaveCutsIt) {
  TempFolder folder;
  Bytes bytes = DefaultFileBytes();
  // Forty bytes are more than one record, so a load that went by the file's length would find an
  // eleventh.
  bytes.insert(bytes.end(), 40, 0xEE);
  WriteBytes(folder.ScoreFile(), bytes);

  ScoreTable table{};
  LoadScores(table, folder.ScoreFile());
  EXPECT_EQ(table[9].Score(), 1000);
  SaveScores(table, folder.ScoreFile());
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), DefaultFileBytes());
}

TEST(ScoreFile, ShortFileFailsOnTheLastReadAndKeepsWhatWasReadBefore) {
  TempFolder folder;
  Bytes bytes = DefaultFileBytes();
  // The file now has 259 bytes: nine whole records and 25 bytes of the tenth.
  bytes.pop_back();
  WriteBytes(folder.ScoreFile(), bytes);
  ScoreTable table = NumberedTable(5000);
  const ScoreRecord tenth = table[9];

  EXPECT_EQ(ErrorOf([&] { LoadScores(table, folder.ScoreFile()); }), "Read beyond end of file");
  // Records reach the table one at a time: the ninth already comes from the file, while the tenth
  // keeps its old value, with no part of the cut record in it.
  EXPECT_EQ(table[8].Score(), 900);
  EXPECT_EQ(table[9], tenth);
}

TEST(ScoreFile, LengthByteAboveTwentyReadsAsTwenty) {
  ScoreRecord record;
  record.SetName("ABCDEFGHIJKLMNOPQRST");
  // The length byte can hold up to 255, but there are only 20 name bytes to read.
  record.NameLength = 200;
  EXPECT_EQ(record.Name(), "ABCDEFGHIJKLMNOPQRST");
}

TEST(ScoreFile, ReadOnlyFileIsNeitherLoadedNorReplaced) {
  TempFolder folder;
  WriteBytes(folder.ScoreFile(), DefaultFileBytes());
  ::chmod(folder.ScoreFile().c_str(), 0444);
  ScoreTable table = NumberedTable(5000);
  const ScoreTable before = table;

  // Permission bits do not stop root, so the steps that must be refused run as an ordinary user.
  AsOrdinaryUser user;
  // Reading alone would be allowed by mode 0444; a load is refused all the same, because it needs
  // a file that may also be written.
  EXPECT_EQ(ErrorOf([&] { LoadScores(table, folder.ScoreFile()); }), "File access denied");
  EXPECT_EQ(table, before);
  EXPECT_EQ(ErrorOf([&] { SaveScores(table, folder.ScoreFile()); }), "File access denied");
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), DefaultFileBytes());
}

// A folder that takes no new file does not stop a save to a file that may
// be written: the table goes into the file itself, cut to its length, and
// the file stays the same file.
TEST(ScoreFile, AWritableFileInAFolderThatTakesNoNewFileIsSavedInPlace) {
  struct Save {
    const char* label;
    std::function<void(const std::filesystem::path&)> run;
    ScoreTable written;
  };
  ScoreTable player_only{};
  player_only[kPlayerEntry].SetName("Me");
  player_only[kPlayerEntry].SetScore(2000);
  // What Close writes: the file's records ranked, with the player's result.
  ScoreTable ranked{};
  // The file's 260 bytes fill exactly the ten stored entries, so the player's entry stays zero for
  // the first ranking.
  std::memcpy(static_cast<void*>(ranked.data()), DefaultFileBytes().data(), kFileSize);
  RankTable(ranked);
  ranked[kPlayerEntry] = player_only[kPlayerEntry];
  // The player's 2000 now comes first and the stored 100 drops out, which leaves 2000, then 1000
  // down to 200.
  RankTable(ranked);
  const Save saves[] = {
      {"save", [](const std::filesystem::path& file) { SaveScores(NumberedTable(5000), file); },
       NumberedTable(5000)},
      {"save with the entered result",
       [&](const std::filesystem::path& file) {
         // The step runs once for each folder shape, so it works on a copy and leaves player_only
         // as it was for the next run.
         ScoreTable table = player_only;
         PlayerResult player{ScoreRecord{}, player_only[kPlayerEntry]};
         SaveScoresWithResult(table, player, file);
       },
       ranked},
  };
  struct Folder {
    const char* label;
    mode_t mode;
  };
  // In a folder with the sticky bit only the file's owner may put another
  // file in its place; the file is root's, the player is not (as root).
  const Folder folders[] = {{"a folder the player cannot write", 0555},
                            {"a sticky folder, the file another player's", 01777}};
  for (const Folder& shape : folders) {
    for (const Save& save : saves) {
      SCOPED_TRACE(std::string(shape.label) + ", " + save.label);
      TempFolder folder;
      Bytes longer = DefaultFileBytes();
      // With 300 bytes in the old file, a save in place that did not cut it would leave 40 bytes
      // behind the table.
      longer.resize(300, 9);
      WriteBytes(folder.ScoreFile(), longer);
      ::chmod(folder.ScoreFile().c_str(), 0666);
      struct stat before {};
      ::stat(folder.ScoreFile().c_str(), &before);
      ::chmod(folder.path().c_str(), shape.mode);
      {
        AsOrdinaryUser user;
        EXPECT_EQ(ErrorOf([&] { save.run(folder.ScoreFile()); }), "no error");
      }
      EXPECT_EQ(ReadBytes(folder.ScoreFile()), test::FileBytesOf(save.written));
      struct stat after {};
      ::stat(folder.ScoreFile().c_str(), &after);
      // A new file renamed over the old one would have another inode number; the same number shows
      // that the table went into the file itself.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                              std::filesystem::directory_iterator()),
                1)
          << "no temporary file is left";
    }
  }
}

TEST(ScoreFile, MissingFileThatCannotBeCreatedLeavesTheTableAlone) {
  TempFolder folder;
  ::chmod(folder.path().c_str(), 0555);
  ScoreTable table = NumberedTable(5000);
  const ScoreTable before = table;

  AsOrdinaryUser user;
  EXPECT_EQ(ErrorOf([&] { LoadScores(table, folder.ScoreFile()); }), "File access denied");
  // The default records must not reach the table when the file that should hold them could not be
  // made.
  EXPECT_EQ(table, before);
}

// A file size limit makes the fourth record's write stop short, as a full
// disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process; when it is ignored, the write that passes the limit
    // fails with an error that the save can report.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without being root.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    // The handler comes back after the limit is lifted, so no write in between can raise the
    // signal with its default action.
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int);
};

// With the disk full, a save over a file of full length needs no new block:
// it is written in place. One that would need room still says so.
TEST(ScoreFile, AFullDiskTakesASaveThatNeedsNoNewRoom) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may mount a small file system";
  TempFolder folder;
  // A child process takes the private mount namespace with it when it ends. Making every mount
  // private first keeps the small tmpfs from spreading to the namespace the tests run in.
  const std::string outcome = test::StepInChild(
      [&folder]() -> std::string {
        // The mount stays in this child's own view of the file systems.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
          return "no mount";
        }
        // The score file is written before the filler, so it already has its room when the disk
        // runs full.
        WriteBytes(folder.ScoreFile(), DefaultFileBytes());
        {
          // Each block is flushed at once, so a full disk puts the stream into its failed state
          // and the next write ends the loop.
          std::ofstream filler(folder.path() / "filler", std::ios::binary);
          const std::string block(4096, 'x');
          while (filler.write(block.data(), block.size())) filler.flush();
        }
        std::string result = ErrorOf([&] { SaveScores(NumberedTable(5000), folder.ScoreFile()); });
        if (result == "no error") {
          result =
              ReadBytes(folder.ScoreFile()) == FileBytesOf(NumberedTable(5000)) ? "saved" : "torn";
        }
        ScoreTable table{};
        // This file does not exist yet, so its default records need room that the disk no longer
        // has.
        const std::string missing = ErrorOf([&] { LoadScores(table, folder.path() / "new.hi"); });
        return result + ", " + missing;
      },
      30);
  if (outcome == "no mount") GTEST_SKIP() << "no tmpfs may be mounted here";
  EXPECT_EQ(outcome, "saved, Disk full");
}

TEST(ScoreFile, SaveThatStopsPartWayKeepsTheOldFileWhole) {
  TempFolder folder;
  WriteBytes(folder.ScoreFile(), DefaultFileBytes());
  {
    // Three records take 78 bytes and the fourth would end at 104. The limit holds for the whole
    // process, so the braces lift it before the checks below.
    FileSizeLimit limit(100);
    EXPECT_EQ(ErrorOf([&] { SaveScores(NumberedTable(5000), folder.ScoreFile()); }), "Disk full");
  }
  EXPECT_EQ(ReadBytes(folder.ScoreFile()), DefaultFileBytes());
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name, "score.hi") << name << " is left";
  }
}

// A score.hi that is no file the game can use is refused as such, never
// with a system number the player cannot read.
TEST(ScoreFile, AScoreFileTheGameCannotUseIsAccessDenied) {
  struct Shape {
    const char* label;
    std::function<void(const TempFolder&)> make;
  };
  const Shape shapes[] = {
      {"a folder", [](const TempFolder& f) { std::filesystem::create_directory(f.ScoreFile()); }},
      {"a link to a folder",
       [](const TempFolder& f) {
         std::filesystem::create_directory(f.path() / "inside");
         std::filesystem::create_symlink("inside", f.ScoreFile());
       }},
      {"a link loop",
       [](const TempFolder& f) {
         // The two links name each other, so following either one never reaches a file.
         std::filesystem::create_symlink("other", f.ScoreFile());
         std::filesystem::create_symlink("score.hi", f.path() / "other");
       }},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.label);
    TempFolder folder;
    shape.make(folder);
    ScoreTable table{};
    EXPECT_EQ(ErrorOf([&] { LoadScores(table, folder.ScoreFile()); }), "File access denied");
    EXPECT_EQ(ErrorOf([&] { SaveScores(table, folder.ScoreFile()); }), "File access denied");
  }
}

TEST(ScoreFile, OtherSystemErrorsCarryTheirNumber) {
  TempFolder folder;
  // Linux file systems commonly allow 255 bytes in one name, so 300 fails with an error that has
  // no wording of its own.
  const std::filesystem::path too_long = folder.path() / std::string(300, 'x');
  ScoreTable table{};
  const std::string expected = "I/O error " + std::to_string(ENAMETOOLONG);
  EXPECT_EQ(ErrorOf([&] { LoadScores(table, too_long); }), expected);
  EXPECT_EQ(ErrorOf([&] { SaveScores(table, too_long); }), expected);
}

TEST(ScoreFile, SaveKeepsTheFilePermissions) {
  TempFolder folder;
  WriteBytes(folder.ScoreFile(), DefaultFileBytes());
  ::chmod(folder.ScoreFile().c_str(), 0640);

  SaveScores(NumberedTable(5000), folder.ScoreFile());

  struct stat info {};
  ASSERT_EQ(::stat(folder.ScoreFile().c_str(), &info), 0);
  // The mask drops the file type but keeps the set-user, set-group and sticky bits. A new file
  // under the common umask 022 would have 0644, so 0640 shows that the old mode was carried over.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace stakko
