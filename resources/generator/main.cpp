// Draws, composes and synthesises every asset of the game and writes them
// into the resources folder given as the only argument. The outputs are
// kept in the repository, so the game builds without running this.

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "resources/generator/audio.h"
#include "resources/generator/encoders.h"
#include "resources/generator/pictures.h"

namespace stakko::assets {
namespace {

constexpr int kThumbnailQuality = 90;
constexpr int kPictureQuality = 90;
constexpr int kWindowPictureQuality = 92;
// The frame times of an animated cursor count in sixtieths of a second: 100 holds the open eye for
// about 1.7 s, and 3 shows each blink frame for 0.05 s.
constexpr int kJiffiesEyeOpen = 100;
constexpr int kJiffiesBlink = 3;
// GIF delays count in hundredths of a second, so 100 is one second.
constexpr int kAnimationDelayCs = 100;
constexpr int kAnimationColours = 64;

// Creates the folders on the way to the file, then writes the data in one go. A failed open or a
// short write throws, which main turns into exit code 1; files written before that stay on disk.
void Write(const QString& root, const QString& relative, const QByteArray& data) {
  const QString path = root + "/" + relative;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
  std::printf("%8lld  %s\n", static_cast<long long>(data.size()), qPrintable(relative));
}

// Compares the exact colour, so a corner of 191 instead of 192 already stops the run.
void RequireCorner(const QImage& glyph, const QColor& expected, const char* name) {
  if (glyph.pixelColor(0, glyph.height() - 1) != expected) {
    throw std::runtime_error(std::string("bottom-left pixel of ") + name + " is not its ground");
  }
}

void WriteBitmaps(const QString& root) {
  Write(root, "bitmaps/BITMAP_1.bmp", EncodeBmp24(PreviewCell()));
  Write(root, "bitmaps/BITMAP_2.bmp", EncodeBmp24(WellBlock()));
  Write(root, "bitmaps/BITMAP_3.bmp", EncodeBmp24(WellBackground()));
  Write(root, "bitmaps/BITMAP_4.bmp", EncodeBmp24(BackgroundTile()));
  for (const char* name : GlyphNames()) {
    const QImage glyph = Glyph(name);
    // The name has to become a std::string first, since comparing two char pointers would compare
    // addresses and not text.
    const bool white_ground = std::string(name) == "TForm9.RxSpeedButton1";
    // The check comes before the write, so a glyph with a wrong corner does not reach the disk.
    RequireCorner(glyph, white_ground ? QColor(Qt::white) : QColor(192, 192, 192), name);
    Write(root, QString("glyphs/%1.bmp").arg(name), EncodeBmp24(glyph));
  }
}

void WritePictures(const QString& root) {
  // Thumbnails take the numbers 1 to 5 and the full pictures 6 to 10, so index 3 gives RCDATA_4
  // and RCDATA_9.
  for (int i = 0; i < 5; ++i) {
    Write(root, QString("pictures/RCDATA_%1.jpg").arg(i + 1),
          EncodeJpeg(RewardThumbnail(i), JpegMode::kProgressive, kThumbnailQuality));
    Write(root, QString("pictures/RCDATA_%1.jpg").arg(i + 6),
          EncodeJpeg(RewardPicture(i), JpegMode::kProgressive, kPictureQuality));
  }
  Write(root, "windows/TForm2.Image1.jpg",
        EncodeJpeg(SplashPicture(), JpegMode::kBaseline, kWindowPictureQuality));
  Write(root, "windows/TForm3.RxGIFAnimator1.gif",
        EncodeAnimatedGif(TitleAnimationFrames(), kAnimationColours, kAnimationDelayCs));
  Write(root, "windows/TForm8.Image7.jpg",
        EncodeJpeg(ChooserRose(), JpegMode::kProgressive, kWindowPictureQuality));
  Write(root, "windows/TForm9.Image1.jpg",
        EncodeJpeg(HighScoreBackground(), JpegMode::kProgressive, kWindowPictureQuality));
}

void WriteCursorAndIcon(const QString& root) {
  std::vector<QByteArray> frames;
  // Open, narrowed, closed, narrowed: the loop back to the first frame reopens the eye. The
  // durations and the order list below have one entry per frame and must grow with this list.
  for (int narrowing : {0, 1, 2, 1})
    frames.push_back(EncodeIconFile(CursorFrame(narrowing), true, 0, 0));
  Write(root, "cursor/ANICURSOR_1.ani",
        EncodeAnimatedCursor(frames, {kJiffiesEyeOpen, kJiffiesBlink, kJiffiesBlink, kJiffiesBlink},
                             {0, 1, 2, 3}));
  Write(root, "icon/MAINICON.ico", EncodeIconFile(MainIcon(), false, 0, 0));
}

void WriteMedia(const QString& root) {
  Write(root, "media/music.MID", ComposeMusic());
  Write(root, "media/menu.wav", EncodeWav16(SynthesizeRowSound(), kSampleRate));
  Write(root, "media/win.wav", EncodeWav16(SynthesizeGoalFanfare(), kSampleRate));
}

}  // namespace
}  // namespace stakko::assets

// Returns 2 for a wrong call, 1 when a step throws and 0 when all files are written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCES_FOLDER\n", argv[0]);
    return 2;
  }
  // Qt picks its platform while QGuiApplication is constructed, so this must come first. It lets
  // the program run without a display, and a value set by the user is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const QString root = QString::fromLocal8Bit(argv[1]);
  try {
    stakko::assets::WriteBitmaps(root);
    stakko::assets::WritePictures(root);
    stakko::assets::WriteCursorAndIcon(root);
    stakko::assets::WriteMedia(root);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
