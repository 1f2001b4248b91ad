#include "chooser/picture_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <string>

#include "resource_access/jpeg_decoder.h"
#include "resource_access/resources.h"

namespace stakko {

namespace {

// The folder named by TMPDIR, or /tmp. QDir::tempPath() is not used for a
// folder set by TMPDIR: it resolves a folder that does not exist to an
// empty path, and the files would go to the root folder.
QString TemporaryFolder() {
  const QString named = qEnvironmentVariable("TMPDIR");
  return named.isEmpty() ? QDir::tempPath() : QDir::cleanPath(named);
}

// A name no other program or run will take: the six X are replaced by
// random characters when the file is made.
QString NamePattern(int number, char suffix) {
  return TemporaryFolder() + QStringLiteral("/stakko-XXXXXX-") + QString::number(number) +
         QChar::fromLatin1(suffix) + QStringLiteral(".jpg");
}

std::string ResourceName(int number) { return "RCDATA_" + std::to_string(number); }

[[noreturn]] void Fail(const char* what, const QString& name) {
  throw PictureFileError(what + QDir::toNativeSeparators(name).toStdString());
}

}  // namespace

PictureFile::PictureFile(int number, char suffix) : file_(NamePattern(number, suffix)) {
  const QByteArray bytes = LoadRawData(ResourceName(number));
  if (!file_.open()) {
    Fail("Cannot create file ", file_.fileTemplate());
  }
  // On Linux the file may start without a name in the folder; asking for
  // its name gives it one now, so that it is a file like any other while
  // it is written and loaded.
  name_ = file_.fileName();
  // A short write would leave a picture cut off without a word: a full
  // disk has to be reported.
  const bool written = file_.write(bytes) == bytes.size() && file_.flush();
  file_.close();
  if (!written) {
    Fail("Cannot write file ", name_);
  }
}

QByteArray PictureFile::Read() const {
  QFile stored(name_);
  if (!stored.open(QIODevice::ReadOnly)) {
    Fail("Cannot open file ", name_);
  }
  return stored.readAll();
}

QImage PictureFile::Load() const { return DecodeJpeg(Read()); }

void PictureFile::Check() const { static_cast<void>(ReadJpegHeader(Read())); }

}  // namespace stakko
