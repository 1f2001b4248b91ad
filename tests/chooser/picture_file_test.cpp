// The chooser's short-lived picture files: made under names of their own in
// the temporary folder, loaded, and gone afterwards; a player's files of the
// old fixed names are never touched.
#include "chooser/picture_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "tests/chooser/chooser_test_support.h"

namespace stakko {
namespace {

using testing::Entries;
using testing::Picture;
using testing::TemporaryFolderAt;
using testing::UnwritableFolder;

QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty temporary folder of the test's own, named by TMPDIR while it
// lives.
struct OwnTemporaryFolder {
  OwnTemporaryFolder() { QDir().mkpath(QString::fromStdString(path)); }
  test::TempFolder scratch;
  const std::string path = scratch.Path("tmp");
  TemporaryFolderAt named{path};
};

TEST(PictureFile, LivesUnderAUniqueNameOnlyWhileLoading) {
  const OwnTemporaryFolder tmp;
  const std::string& folder = tmp.path;
  {
    const PictureFile file(8, kLargeSuffix);
    const QStringList names = Entries(folder);
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(QRegularExpression("^stakko-[A-Za-z0-9]{6}-8b\\.jpg$").match(names[0]).hasMatch())
        << names[0].toStdString();
    EXPECT_EQ(FileBytes(folder + "/" + names[0].toStdString()), LoadRawData("RCDATA_8"));
    EXPECT_EQ(file.Load(), Picture(8));
  }
  EXPECT_TRUE(Entries(folder).isEmpty());
}

// Files named as the pictures once were, in the working folder and in the
// temporary one, keep what they hold.
TEST(PictureFile, LeavesThePlayersFilesAlone) {
  test::TempFolder scratch;
  testing::PlayFolder play;
  std::ofstream(scratch.Path("1l.jpg")) << "mine";
  for (const std::string name : {"1l.jpg", "6b.jpg"}) {
    std::ofstream(play.Path(name)) << "mine";
  }
  TemporaryFolderAt tmp(scratch.Path(""));
  PictureFile(1, kThumbnailSuffix).Load();
  PictureFile(6, kLargeSuffix).Load();
  EXPECT_EQ(FileBytes(scratch.Path("1l.jpg")), "mine");
  EXPECT_EQ(FileBytes(play.Path("1l.jpg")), "mine");
  EXPECT_EQ(FileBytes(play.Path("6b.jpg")), "mine");
  EXPECT_EQ(Entries(scratch.Path("")), QStringList{"1l.jpg"});
}

// Check reads the file back as Load does, but only as far as the picture's
// header: it fails alike on a file that is not a picture or is gone.
TEST(PictureFile, CheckFailsAsLoadDoes) {
  const OwnTemporaryFolder tmp;
  const PictureFile file(2, kThumbnailSuffix);
  EXPECT_NO_THROW(file.Check());
  {
    QFile spoilt(file.FileName());
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoilt.write("not a picture");
  }
  EXPECT_THROW(file.Check(), PictureError);
  EXPECT_THROW(file.Load(), PictureError);
  ASSERT_TRUE(QFile::remove(file.FileName()));
  EXPECT_THROW(file.Check(), PictureFileError);
  EXPECT_THROW(file.Load(), PictureFileError);
}

TEST(PictureFile, AFileThatCannotBeMadeIsNamedInTheError) {
  test::TempFolder scratch;
  const std::string folder = UnwritableFolder(scratch);
  TemporaryFolderAt tmp(folder);
  try {
    PictureFile file(3, kThumbnailSuffix);
    FAIL() << "made " << file.FileName().toStdString();
  } catch (const PictureFileError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + folder + "/stakko-XXXXXX-3l.jpg");
  }
}

}  // namespace
}  // namespace stakko
