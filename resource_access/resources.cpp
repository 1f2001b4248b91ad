#include "resource_access/resources.h"

#include <QBitmap>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <mutex>

#include "resource_access/bitmap_reader.h"

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace, and
// the compiled resources define it in the global one.
static void InitStakkoResources() { Q_INIT_RESOURCE(stakko); }

namespace stakko {
namespace {

// The folders of the compiled resources, one per kind, as the executable's
// resource types were.
constexpr char kRoot[] = ":/stakko/";
constexpr char kBitmaps[] = "bitmap";
constexpr char kRawData[] = "rcdata";
constexpr char kCursors[] = "cursor";
constexpr char kIcons[] = "icon";

QString Key(const QString& kind, const QString& name) { return kind + '/' + name.toUpper(); }

// Every resource by kind and upper-case name: names are found without
// regard to case, as the system always looked them up.
const QHash<QString, QString>& Index() {
  static const QHash<QString, QString> index = [] {
    InitStakkoResources();
    QHash<QString, QString> out;
    QDirIterator it(kRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QFileInfo info(path);
      out.insert(Key(info.dir().dirName(), info.fileName()), path);
    }
    return out;
  }();
  return index;
}

QByteArray Load(const char* kind, std::string_view name) {
  const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  const auto it = Index().find(Key(kind, qname));
  if (it == Index().end()) {
    throw ResourceError("Resource " + std::string(name) + " not found");
  }
  QFile file(it.value());
  if (!file.open(QIODevice::ReadOnly)) {
    throw ResourceError("Resource " + std::string(name) + " not found");
  }
  return file.readAll();
}

}  // namespace

QImage LoadBitmap(std::string_view name) { return ReadBitmap(LoadBitmapData(name)); }

QByteArray LoadBitmapData(std::string_view name) { return Load(kBitmaps, name); }

QByteArray LoadIconData(std::string_view name) { return Load(kIcons, name); }

QPixmap LoadGlyph(std::string_view name) {
  QImage image = LoadBitmap(name).convertToFormat(QImage::Format_ARGB32);
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == transparent) line[x] = qRgba(0, 0, 0, 0);
    }
  }
  return QPixmap::fromImage(image);
}

QByteArray LoadRawData(std::string_view name) { return Load(kRawData, name); }

QImage LoadJpeg(std::string_view name) { return DecodeJpeg(LoadRawData(name)); }

QByteArray LoadCursorData(std::string_view name) { return Load(kCursors, name); }

QIcon LoadMainIcon() {
  const QImage image = ReadIconFile(LoadIconData("MAINICON"), "ICO");
  if (image.isNull()) throw PictureError("The application icon cannot be decoded");
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace stakko
