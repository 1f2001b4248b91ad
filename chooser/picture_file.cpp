#include "chooser/picture_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <string>

#include "frame/resources.h"

namespace stakko {

namespace {

// A name no other program or run will take: the six X are replaced by
// random characters when the file is made.
QString NamePattern(int number, char suffix) {
  return QDir::tempPath() + QStringLiteral("/stakko-XXXXXX-") + QString::number(number) +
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
  // A short write would leave a picture cut off without a word: a full
  // disk has to be reported.
  const bool written = file_.write(bytes) == bytes.size() && file_.flush();
  file_.close();
  if (!written) {
    Fail("Cannot write file ", file_.fileName());
  }
}

QImage PictureFile::Load() const {
  QFile stored(file_.fileName());
  if (!stored.open(QIODevice::ReadOnly)) {
    Fail("Cannot open file ", file_.fileName());
  }
  return DecodeJpeg(stored.readAll());
}

}  // namespace stakko
