// Lays every picture of the game, read back through the game's own loaders,
// out on one sheet: contact_sheet OUTPUT.png

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "resource_access/ani_file.h"
#include "resource_access/resources.h"

namespace {

// Pixels kept free around the sheet's margin and between neighbouring pictures and rows.
constexpr int kGap = 10;
// Height of the strip above a picture that holds its label; the label font is 10 pixels high, so
// it fits.
constexpr int kLabel = 14;

// x_ and y_ mark the top left corner of the next label, and row_height_ the tallest entry so far
// in the current row. Put and NewRow move them, and Save reads them to find where the used part
// ends.
class Sheet {
 public:
  // image_ is declared before painter_ and must stay so: the painter opens on a finished image,
  // and on destruction it goes before the image it draws on.
  Sheet() : image_(1400, 1700, QImage::Format_RGB32), painter_(&image_) {
    image_.fill(QColor(90, 90, 96));
    painter_.setPen(Qt::white);
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    painter_.setFont(f);
  }
  // Places a picture at the cursor, labelled; rows wrap at the sheet's edge.
  void Put(const QImage& picture, const QString& label, int scale = 1) {
    const QSize size = picture.size() * scale;
    // The wrap is decided before anything is drawn. With the right limit at 1390, a picture 81
    // wide at x 1300 ends at 1381 and stays, while one 100 wide starts a new row.
    if (x_ + size.width() > image_.width() - kGap) NewRow();
    painter_.drawText(QRect(x_, y_, std::max(size.width(), 60), kLabel), Qt::AlignLeft, label);
    painter_.drawImage(QRect(QPoint(x_, y_ + kLabel), size), picture);
    // A narrow picture still takes 60 pixels, so that its label has room before the next one
    // begins.
    x_ += std::max(size.width(), 60) + kGap;
    row_height_ = std::max(row_height_, size.height() + kLabel);
  }
  void NewRow() {
    x_ = kGap;
    y_ += row_height_ + kGap;
    row_height_ = 0;
  }
  // Ends the painter first, so that the image is complete and no longer being painted on; after
  // this nothing more can be put on the sheet. The copy is cut off one gap below the last row.
  bool Save(const char* path) {
    painter_.end();
    return image_.copy(0, 0, image_.width(), y_ + row_height_ + kGap).save(path);
  }

 private:
  QImage image_;
  QPainter painter_;
  int x_ = kGap, y_ = kGap, row_height_ = 0;
};

// Needs a tile of non-zero width and height, since the loops step by them. Tiles that stick out at
// the right or bottom edge are clipped.
QImage Tiled(const QImage& tile, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  QPainter p(&out);
  for (int y = 0; y < size.height(); y += tile.height()) {
    for (int x = 0; x < size.width(); x += tile.width()) p.drawImage(x, y, tile);
  }
  return out;
}

// The copy shares its pixels with ground until the painter writes to it, so the caller's image
// stays as it was and can be used again.
QImage OnGround(const QPixmap& glyph, const QImage& ground) {
  QImage out = ground;
  QPainter p(&out);
  p.drawPixmap((out.width() - glyph.width()) / 2, (out.height() - glyph.height()) / 2, glyph);
  return out;
}

// The well as a game shows it: blocks over the faded background.
QImage WellWithBlocks() {
  QImage well = stakko::LoadBitmap("BITMAP_3");
  const QImage block = stakko::LoadBitmap("BITMAP_2");
  QPainter p(&well);
  const char* rows[] = {"  XX      ", " XXXX   X ", "XXXXXX XXX", "XXXXXXXXX "};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 10; ++c) {
      // Cells are 25 pixels square, and the four strings fill rows 16 to 19: the first lands at y
      // 400, the last at 475.
      if (rows[r][c] == 'X') p.drawImage(c * 25, (16 + r) * 25, block);
    }
  }
  // Four more blocks, in cells (4, 2), (5, 2), (5, 3) and (6, 3), make a piece still falling.
  p.drawImage(100, 50, block);
  p.drawImage(125, 50, block);
  p.drawImage(125, 75, block);
  p.drawImage(150, 75, block);
  return well;
}

void Fill(Sheet& sheet) {
  using namespace stakko;
  for (int n = 6; n <= 10; ++n)
    sheet.Put(LoadJpeg("RCDATA_" + std::to_string(n)), QString("RCDATA_%1").arg(n));
  sheet.NewRow();
  for (int n = 1; n <= 5; ++n)
    sheet.Put(LoadJpeg("RCDATA_" + std::to_string(n)), QString("RCDATA_%1").arg(n));
  for (int n = 1; n <= 5; ++n) {
    sheet.Put(LoadJpeg("RCDATA_" + std::to_string(n))
                  .scaled(81, 81, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              "81x81");
  }
  sheet.NewRow();
  sheet.Put(LoadBitmap("BITMAP_3"), "BITMAP_3");
  sheet.Put(WellWithBlocks(), "well in play");
  sheet.Put(LoadJpeg("TForm2.Image1"), "TForm2.Image1");
  sheet.Put(LoadJpeg("TForm9.Image1"), "TForm9.Image1");
  sheet.NewRow();
  const QImage tile = LoadBitmap("BITMAP_4");
  QImage chooser = Tiled(tile, {240, 120});
  // The painter is a temporary that ends with this statement, so chooser is finished before it is
  // put on the sheet.
  QPainter(&chooser).drawImage(0, 8, LoadJpeg("TForm8.Image7"));
  sheet.Put(LoadJpeg("TForm8.Image7"), "TForm8.Image7");
  sheet.Put(chooser, "rose on the tiles (top 8)");
  // The reader works on this buffer without owning it, so the buffer has to outlive it.
  QBuffer gif;
  gif.setData(LoadRawData("TForm3.RxGIFAnimator1"));
  QImageReader reader(&gif, "gif");
  // Successive read() calls move through the animation, one frame a call.
  for (int i = 0; i < reader.imageCount(); ++i)
    sheet.Put(reader.read(), QString("GIF frame %1").arg(i));
  sheet.NewRow();
  sheet.Put(LoadBitmap("BITMAP_1"), "BITMAP_1 x4", 4);
  sheet.Put(LoadBitmap("BITMAP_2"), "BITMAP_2 x3", 3);
  sheet.Put(tile, "BITMAP_4 x4", 4);
  const AniFile ani = ParseAni(LoadCursorData("anicursor_1"));
  const QImage checker = Tiled(QImage(QSize(16, 16), QImage::Format_RGB32), {32, 32});
  for (size_t i = 0; i < ani.icons.size(); ++i) {
    // An opaque ground makes the transparent parts of the cursor visible.
    QImage ground(32, 32, QImage::Format_RGB32);
    ground.fill(QColor(230, 230, 255));
    QPainter(&ground).drawImage(0, 0, DecodeCursorImage(ani.icons[i]).image);
    sheet.Put(ground, QString("cursor %1 x3").arg(i), 3);
  }
  QImage icon_ground(32, 32, QImage::Format_RGB32);
  icon_ground.fill(QColor(230, 230, 230));
  sheet.Put(OnGround(LoadMainIcon().pixmap(32, 32), icon_ground), "MAINICON x3", 3);
  sheet.NewRow();
  const char* glyphs[] = {"TForm1.SpeedButton1", "TForm1.SpeedButton2",   "TForm1.SpeedButton3",
                          "TForm1.SpeedButton4", "TForm1.SpeedButton5",   "TForm1.SpeedButton6",
                          "TForm1.Exit1",        "TForm1.Exit2",          "TForm1.PauseGame1",
                          "TForm1.Help2",        "TForm8.RxSpeedButton1", "TForm9.RxSpeedButton1"};
  for (const char* g : glyphs) {
    sheet.Put(LoadBitmap(g), QString(g).section('.', 1) + " x2", 2);
  }
  sheet.NewRow();
  for (const char* g : glyphs) {
    const QPixmap glyph = LoadGlyph(g);
    // Six pixels more than the glyph in both directions leave a margin of three tiled pixels
    // around it.
    sheet.Put(OnGround(glyph, Tiled(tile, glyph.size() + QSize(6, 6))), "on tiles x2", 2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  // Qt reads this when the application object is built, so it has to be set earlier. A platform
  // chosen by the caller is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  Sheet sheet;
  try {
    Fill(sheet);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return sheet.Save(argv[1]) ? 0 : 1;
}
