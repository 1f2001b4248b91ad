#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryFile>

#include <stdexcept>

namespace stakko {

// Raised when a picture's short-lived file cannot be made, written or read
// back; the text names the file, as in "Cannot create file /tmp/...".
class PictureFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The suffix after a picture's number in its file name: "l" for the
// thumbnails 1 to 5, "b" for the large pictures 6 to 10.
inline constexpr char kThumbnailSuffix = 'l';
inline constexpr char kLargeSuffix = 'b';

// One of the chooser's pictures passed through a file, as its picture boxes
// load them: the bytes of the resource "RCDATA_<number>" go into a new file
// and are loaded back from it. The file gets a name of its own in the
// system's temporary folder (TMPDIR, or /tmp), like
// "stakko-a1B2c3-8b.jpg", so that no file of the player's is ever
// overwritten or deleted; it is removed when this object goes.
class PictureFile {
 public:
  // Makes and fills the file; throws PictureFileError when it cannot.
  PictureFile(int number, char suffix);
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  QString FileName() const { return name_; }
  // Reads the file by its name and decodes it as a JPEG picture. Throws
  // PictureFileError when the file cannot be opened, PictureError when its
  // bytes are not a picture.
  QImage Load() const;
  // Reads the file by its name as Load does, but only as far as the
  // picture's header: the same errors without decoding the picture.
  void Check() const;

 private:
  QByteArray Read() const;

  QTemporaryFile file_;
  QString name_;
};

}  // namespace stakko
