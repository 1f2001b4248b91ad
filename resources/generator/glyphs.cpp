/*
 * Paints the small bitmaps of the game: the blocks, the background tile and the pictures on
 * buttons and menu items. Glyph selects a painter by component name, and the painters start from a
 * Canvas filled with one ground colour. LoadGlyph treats the colour of the bottom-left pixel as
 * transparent, so a glyph has to leave that corner in its ground colour. PaintBlock supplies the
 * orange block at each size, which keeps the well, the preview and the glyphs alike.
 */
#include <QFont>
#include <QLinearGradient>
#include <QPainter>

#include <cstring>
#include <stdexcept>
#include <string>

#include "resources/generator/drawing.h"
#include "resources/generator/looks.h"
#include "resources/generator/pictures.h"

namespace stakko::assets {
namespace {

// This is the default ground and thus the transparent colour of most glyphs; a glyph pixel of
// exactly this value would vanish with it.
const QColor kSilver(192, 192, 192);
const QColor kOrange(250, 140, 20);
const QColor kOrangeLight(255, 206, 130);
const QColor kOrangeDark(196, 84, 0);
const QColor kOutline(96, 40, 0);

// The block of the well: an orange face with a bevel, lighter at the upper
// and left edges and darker at the lower and right ones; optionally a dark
// outline. Drawn pixel by pixel, no smoothing, so small sizes stay crisp.
void PaintBlock(QImage& image, QRect r, bool outline) {
  QPainter p(&image);
  if (outline) {
    p.fillRect(r, kOutline);
    r.adjust(1, 1, -1, -1);
  }
  // The width follows the block: 25 pixels with an outline leave 23 and give a bevel of 2, while
  // the 12-pixel preview cell gets 1.
  const int bevel = std::max(1, r.width() / 8);
  // The whole area is dark first, and the light lines then cover just the upper and left edges.
  // Each line stops one pixel short, so the light and dark edges meet on a diagonal at the
  // corners.
  p.fillRect(r, kOrangeDark);
  for (int i = 0; i < bevel; ++i) {  // upper and left edges, lighter
    p.fillRect(QRect(r.left() + i, r.top() + i, r.width() - 2 * i - 1, 1), kOrangeLight);
    p.fillRect(QRect(r.left() + i, r.top() + i, 1, r.height() - 2 * i - 1), kOrangeLight);
  }
  const QRect face = r.adjusted(bevel, bevel, -bevel, -bevel);
  QLinearGradient g(face.topLeft(), face.bottomRight());
  g.setColorAt(0, kOrange.lighter(108));
  g.setColorAt(1, kOrange.darker(106));
  p.fillRect(face, g);
}

QImage Canvas(int w, int h, const QColor& ground = kSilver) {
  QImage image(w, h, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so the fill is needed even where painting covers most of
  // it.
  image.fill(ground);
  return image;
}

QFont GlyphFont(int pixel_size, bool serif = false) {
  QFont f(serif ? "DejaVu Serif" : "DejaVu Sans");
  // A size in pixels keeps the lettering independent of the screen's resolution setting, so it
  // fits the fixed canvas.
  f.setPixelSize(pixel_size);
  f.setBold(true);
  return f;
}

QImage BlockGlyph(int side, int block) {
  QImage image = Canvas(side, side);
  // Side 41 and block 31 leave a margin of 5 all round. An odd difference would put the spare
  // pixel at the right and bottom.
  const int at = (side - block) / 2;
  PaintBlock(image, QRect(at, at, block, block), true);
  return image;
}

QImage CrossedBlockGlyph(int side, int block, const QColor& line, double width) {
  QImage image = BlockGlyph(side, block);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap));
  // The line reaches one pixel past the block at both ends: for 41 and 31 it runs from 4 to 37.
  // Going from upper left to lower right, it stays clear of the bottom-left corner.
  const double a = (side - block) / 2.0 - 1, b = side - a;
  p.drawLine(QPointF(a, a), QPointF(b, b));
  return image;
}

QImage LetterGlyph(int side, const QString& text, bool disc) {
  QImage image = Canvas(side, side);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The box is one pixel shorter than the canvas, which lifts the centred text by half a pixel.
  // The uneven insets of the disc make up for this: at side 39 it spans 2 to 37 both ways and
  // stays round.
  const QRectF box(0, 0, side, side - 1);
  if (disc) {
    QRadialGradient g(side * 0.38, side * 0.34, side * 0.6);
    g.setColorAt(0, kOrangeLight);
    g.setColorAt(0.5, kOrange);
    g.setColorAt(1, kOrangeDark);
    p.setPen(QPen(kOutline, 1));
    p.setBrush(g);
    p.drawEllipse(box.adjusted(2, 2, -2, -1));
    p.setFont(GlyphFont(side * 3 / 5));
    // The shadow, one pixel down and to the right, must be drawn before the white letter so that
    // it lies beneath.
    p.setPen(QColor(120, 50, 0, 140));
    p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(Qt::white);
  } else {
    p.setFont(GlyphFont(side - 1));
    p.setPen(kOrange);
  }
  p.drawText(box, Qt::AlignCenter, text);
  return image;
}

QImage BooksGlyph() {
  QImage image = Canvas(41, 41);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  struct Book {
    QColor cover;
    double x, y, w, h;
  };
  // The books are listed from the bottom up, each 8 high and 8 above the last, so they touch
  // without overlapping.
  const Book books[] = {{QColor(40, 90, 170), 5, 28, 31, 8},
                        {QColor(190, 40, 40), 8, 20, 28, 8},
                        {QColor(40, 130, 70), 4, 12, 30, 8},
                        {QColor(240, 150, 30), 9, 4, 26, 8}};
  for (const Book& b : books) {
    const QRectF r(b.x, b.y, b.w, b.h);
    p.setPen(QPen(b.cover.darker(170), 0.8));
    // The pages fill the whole book first. The spine and two cover strips of 1.8 then go on top
    // and leave a page band 4.4 high.
    p.setBrush(QColor(250, 246, 230));  // the pages
    p.drawRoundedRect(r, 1.5, 1.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, b.cover.lighter(130));
    g.setColorAt(1, b.cover.darker(120));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(b.x, b.y, 7, b.h), 1.5, 1.5);  // the spine end
    p.drawRect(QRectF(b.x + 5, b.y, b.w - 5, 1.8));
    p.drawRect(QRectF(b.x + 5, b.y + b.h - 1.8, b.w - 5, 1.8));
    p.setPen(QPen(QColor(255, 230, 140), 0.9));
    p.drawLine(QPointF(b.x + 2, b.y + b.h / 2), QPointF(b.x + 5, b.y + b.h / 2));
  }
  return image;
}

QImage NotesGlyph() {
  QImage image = Canvas(41, 41);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 41, 41);
  g.setColorAt(0, kOrangeLight);
  g.setColorAt(0.5, kOrange);
  g.setColorAt(1, kOrangeDark);
  p.setPen(QPen(kOutline, 1));
  p.setBrush(g);
  // Two note heads joined by a slanted beam.
  for (const QPointF head : {QPointF(11, 31), QPointF(29, 27)}) {
    // Without save and restore the second head would inherit the shift and tilt of the first, and
    // so would the beam and stems.
    p.save();
    p.translate(head);
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 6, 4.3);
    p.restore();
  }
  QPainterPath beam;
  beam.moveTo(15, 10);
  beam.lineTo(34, 5);
  beam.lineTo(34, 11);
  beam.lineTo(15, 16);
  beam.closeSubpath();
  p.drawPath(beam);
  // Both stems end at the height of their note head's centre, 12 + 19 = 31 and 7 + 20 = 27, so no
  // gap shows.
  p.drawRect(QRectF(14.2, 12, 2.6, 19));
  p.drawRect(QRectF(32.2, 7, 2.6, 20));
  return image;
}

QImage PortraitGlyph() {
  QImage image = Canvas(39, 39);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect frame(2, 2, 35, 35);
  QLinearGradient gold(frame.topLeft(), frame.bottomRight());
  gold.setColorAt(0, QColor(255, 226, 140));
  gold.setColorAt(1, QColor(170, 110, 30));
  p.setPen(QPen(QColor(110, 70, 10), 1));
  p.setBrush(gold);
  // The half-pixel inset centres the 1-pixel pen on whole pixels, which keeps the straight edges
  // sharp under antialiasing.
  p.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  // The frame takes 4 pixels on each side, leaving 27 x 27 for the picture. The view is requested
  // at that size, and the list of looks must have a first entry.
  const QRect inner = frame.adjusted(4, 4, -4, -4);
  p.drawImage(inner, PortraitView(RewardLooks()[0], HeadAndShouldersRect(), inner.size()));
  return image;
}

QImage CloseGlyph() {
  QImage image = Canvas(56, 24, Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f("DejaVu Serif");
  f.setPixelSize(18);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  const QRectF box(0, 0, 56, 23);
  // A soft shadow: the word spread a little in pale grey, then the word.
  for (int dx = 0; dx <= 2; ++dx) {
    for (int dy = 0; dy <= 2; ++dy) {
      // Nine faint copies add up: where all overlap the black covers about 56 percent, and it
      // thins out towards the edges.
      p.setPen(QColor(0, 0, 0, 22));
      p.drawText(box.translated(dx + 0.5, dy + 0.5), Qt::AlignCenter, "Close");
    }
  }
  p.setPen(kOrange);
  p.drawText(box, Qt::AlignCenter, "Close");
  // The painter has to release the image before a pixel is written directly. That write restores
  // pure white in the bottom-left corner, which decides the transparent colour, in case the shadow
  // tinted it.
  p.end();
  image.setPixelColor(0, 23, Qt::white);
  return image;
}

}  // namespace

QImage PreviewCell() {
  QImage image = Canvas(12, 12);
  PaintBlock(image, image.rect(), false);
  return image;
}

QImage WellBlock() {
  QImage image = Canvas(25, 25);
  PaintBlock(image, image.rect(), true);
  return image;
}

QImage BackgroundTile() {
  QImage image = Canvas(21, 4);
  const QColor rows[] = {QColor(194, 194, 194), QColor(186, 186, 186), QColor(175, 175, 175),
                         QColor(163, 163, 163)};
  // Every row has one grey along its length, so copies placed side by side join without a seam.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 21; ++x) image.setPixelColor(x, y, rows[y]);
  }
  return image;
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A new glyph needs an entry here and a branch in Glyph.
const std::vector<const char*>& GlyphNames() {
  static const std::vector<const char*> names = {
      "TForm1.SpeedButton1", "TForm1.SpeedButton2",   "TForm1.SpeedButton3",
      "TForm1.SpeedButton4", "TForm1.SpeedButton5",   "TForm1.SpeedButton6",
      "TForm1.Exit1",        "TForm1.Exit2",          "TForm1.PauseGame1",
      "TForm1.Help2",        "TForm8.RxSpeedButton1", "TForm9.RxSpeedButton1"};
  return names;
}

QImage Glyph(const char* component) {
  // The copy makes the comparisons below work on text rather than on pointers. The argument must
  // not be null, and an unknown name ends in the exception.
  const std::string name(component);
  if (name == "TForm1.SpeedButton1") return LetterGlyph(39, "P", true);
  if (name == "TForm1.SpeedButton2") return CrossedBlockGlyph(41, 31, QColor(220, 20, 20), 3.2);
  if (name == "TForm1.SpeedButton3") return BlockGlyph(41, 31);
  if (name == "TForm1.SpeedButton4") return BooksGlyph();
  if (name == "TForm1.SpeedButton5") return NotesGlyph();
  if (name == "TForm1.SpeedButton6") return PortraitGlyph();
  if (name == "TForm1.Exit1") return BlockGlyph(14, 12);
  if (name == "TForm1.Exit2") return CrossedBlockGlyph(14, 12, Qt::black, 1.3);
  if (name == "TForm1.PauseGame1") return LetterGlyph(14, "P", false);
  if (name == "TForm1.Help2") return LetterGlyph(14, "?", false);
  if (name == "TForm8.RxSpeedButton1") return BlockGlyph(41, 31);
  if (name == "TForm9.RxSpeedButton1") return CloseGlyph();
  throw std::invalid_argument("no glyph named " + name);
}

}  // namespace stakko::assets
