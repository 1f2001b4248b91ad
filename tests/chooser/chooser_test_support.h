#pragma once

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "resource_access/resources.h"
#include "tests/screen/screen_test_support.h"

namespace stakko::testing {

// The picture a resource holds, as the game decodes it.
inline QImage Picture(int number) {
  return LoadJpeg("RCDATA_" + std::to_string(number)).convertToFormat(QImage::Format_RGB32);
}

// The picture a picture box holds, unscaled; null when it holds none.
inline QImage Held(const QLabel& box) {
  return box.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

// Points the system's temporary folder (TMPDIR) at a folder for the life
// of this object, so that the chooser's short-lived files can be watched.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const std::string& path) {
    if (const char* old = std::getenv("TMPDIR")) previous_ = old;
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~TemporaryFolderAt() {
    if (previous_) {
      setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The names in a folder, hidden ones included.
inline QStringList Entries(const std::string& folder) {
  return QDir(QString::fromStdString(folder))
      .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A folder in which nobody, root included, can make a file: it lies under
// a regular file.
inline std::string UnwritableFolder(const test::TempFolder& scratch) {
  const std::string plain = scratch.Path("plain-file");
  std::ofstream(plain) << "not a folder";
  return plain + "/tmp";
}

}  // namespace stakko::testing
