// stakko-icon-sizes ICON OUTPUT_DIR NAME
//
// Writes the game's 32 x 32 icon at every size of the desktop icon theme, as
// OUTPUT_DIR/<size>x<size>/apps/NAME.png, the layout of share/icons/hicolor.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "packaging/icon_scaling.h"

namespace {

constexpr int kIconSourceSize = 32;

void WriteSize(const QImage& icon, const QString& output_dir, const QString& name, int size) {
  const QString folder = QStringLiteral("%1/%2x%2/apps").arg(output_dir).arg(size);
  const QString file = QStringLiteral("%1/%2.png").arg(folder, name);
  if (!QDir().mkpath(folder) || !stakko::ScaleNearest(icon, size).save(file, "PNG")) {
    throw std::runtime_error("cannot write " + file.toStdString());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The image readers are plugins; they are found through the application.
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: stakko-icon-sizes ICON OUTPUT_DIR NAME\n");
    return 2;
  }
  try {
    const QImage icon = stakko::LoadIconImage(QString::fromLocal8Bit(argv[1]), kIconSourceSize);
    for (const int size : stakko::kIconThemeSizes) {
      WriteSize(icon, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), size);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "stakko-icon-sizes: %s\n", error.what());
    return 1;
  }
  return 0;
}
