#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "resources/generator/drawing.h"
#include "resources/generator/looks.h"
#include "resources/generator/pictures.h"

namespace stakko::assets {
namespace {

const QColor kOrange(244, 140, 30);

// Blends every pixel towards `paper` by the weight the function gives for
// its row: the faded pictures behind the well and the score table.
QImage Fade(const QImage& source, const QColor& paper, double (*weight)(double y_fraction)) {
  QImage image = source.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const double w = weight(static_cast<double>(y) / image.height());
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(line[x]);
      line[x] = Mix(c, paper, w).rgb();
    }
  }
  return image;
}

QFont TitleFont(int pixel_size) {
  QFont f("DejaVu Serif");
  f.setPixelSize(pixel_size);
  f.setBold(true);
  f.setItalic(true);
  return f;
}

// Lettering with a dark drop shadow and a thin outline, centred in box.
void Letter(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
            const QColor& fill, const QColor& shadow) {
  QPainterPath path;
  const QFontMetricsF m(font);
  const QPointF at(box.center().x() - m.horizontalAdvance(text) / 2,
                   box.center().y() + (m.ascent() - m.descent()) / 2);
  path.addText(at, font, text);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(shadow, 140));
  p.drawPath(path.translated(1.5, 1.8));
  p.setPen(QPen(shadow, 1.2));
  QLinearGradient g(0, box.top(), 0, box.bottom());
  g.setColorAt(0, fill.lighter(104));
  g.setColorAt(1, Mix(fill, QColor(255, 220, 160), 0.4));
  p.setBrush(g);
  p.drawPath(path);
  p.restore();
}

void OrangeBand(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(255, 196, 96));
  g.setColorAt(0.45, kOrange);
  g.setColorAt(1, QColor(206, 96, 10));
  p.fillRect(r, g);
}

// A rose seen a little from above: petals behind, the cup, petals folding
// over its front, and the tight spiral of the heart.
void PaintRoseBloom(QPainter& p, QPointF centre) {
  p.save();
  p.translate(centre);
  const QColor deep(120, 8, 24), red(196, 22, 42), bright(236, 70, 80);
  auto petal = [&](const Points& outline, const QColor& base, QPointF lit_from, QPointF lit_to) {
    FillShaded(p, SmoothPath(outline, true), base.lighter(125), base.darker(160), lit_from, lit_to,
               1.6);
  };
  // Behind.
  petal({{-28, -4}, {-24, -22}, {-8, -26}, {-2, -12}, {-14, -2}}, red, {-20, -26}, {-6, -2});
  petal({{28, -6}, {22, -24}, {6, -27}, {0, -12}, {14, -2}}, red.darker(110), {16, -26}, {6, -2});
  petal({{-12, -18}, {0, -30}, {12, -18}, {0, -10}}, red, {0, -30}, {0, -10});
  // The cup, rim lit.
  petal({{-22, -8}, {-18, 10}, {0, 22}, {18, 10}, {22, -8}, {0, -2}}, red, {0, -8}, {0, 22});
  // The heart: a dark opening with the petals wound tight inside it.
  QPainterPath heart;
  heart.addEllipse(QPointF(0, -9), 14, 7.5);
  FillShaded(p, heart, red, deep, {0, -16}, {0, -2}, 1);
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 4; ++i) {
    const double r = 11 - i * 2.6;
    p.setPen(QPen(i % 2 == 0 ? bright : deep, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(-r + i * 0.8, -9 - r * 0.55, 2 * r, r * 1.1), (20 + i * 70) * 16, 250 * 16);
  }
  // Front petals folding over the cup, their edges curled and lit.
  petal({{-26, -2}, {-20, 16}, {-4, 24}, {2, 12}, {-8, 2}}, red.lighter(105), {-24, -2}, {0, 24});
  petal({{26, -4}, {22, 14}, {6, 24}, {-2, 12}, {10, 0}}, red, {24, -4}, {0, 24});
  p.setPen(QPen(WithAlpha(bright.lighter(120), 200), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(SmoothPath({{-25, -1}, {-16, 3}, {-8, 2}}, false));
  p.drawPath(SmoothPath({{25, -3}, {17, 1}, {10, 0}}, false));
  p.restore();
}

}  // namespace

QImage RewardThumbnail(int index) {
  return PortraitView(RewardLooks()[index], HeadAndShouldersRect(), {100, 100});
}

QImage RewardPicture(int index) {
  return PortraitView(RewardLooks()[index], {0, 0, kFigureWidth, kFigureHeight}, {250, 500});
}

QImage WellBackground() {
  const QImage bust = PortraitView(WellLook(), {60, 20, 130, 260}, {250, 500});
  return Fade(bust, QColor(252, 250, 246), [](double) { return 0.62; });
}

QImage HighScoreBackground() {
  QImage image = PortraitView(HighScoreLook(), {22, 8, 206, 348}, {296, 500});
  image = Fade(image, QColor(255, 255, 255), [](double y) {
    // Pale at the top, almost white below the middle where the scores stand.
    return std::clamp(0.72 + (y - 0.3) * 0.9, 0.72, 0.965);
  });
  QPainter p(&image);
  p.setPen(QPen(QColor(60, 50, 50), 1));
  p.drawRect(QRect(2, 2, image.width() - 5, image.height() - 5));
  return image;
}

QImage SplashPicture() {
  QImage image(229, 345, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect portrait(0, 0, 190, 290);
  p.drawImage(portrait, PortraitView(SplashLook(), {55, 24, 140, 214}, portrait.size()));
  OrangeBand(p, QRectF(190, 0, 39, 345));
  OrangeBand(p, QRectF(0, 290, 229, 55));
  p.setPen(QPen(QColor(150, 60, 0), 1.5));
  p.drawLine(QPointF(190, 0), QPointF(190, 290));
  p.drawLine(QPointF(0, 290), QPointF(190, 290));
  // "Velmora" runs down the right edge, "Stakko" across the foot.
  p.save();
  p.translate(209.5, 145);
  p.rotate(90);
  Letter(p, QRectF(-145, -19, 290, 38), "Velmora", TitleFont(34), Qt::white, QColor(120, 40, 0));
  p.restore();
  Letter(p, QRectF(0, 290, 229, 55), "Stakko", TitleFont(40), Qt::white, QColor(120, 40, 0));
  return image;
}

std::vector<QImage> TitleAnimationFrames() {
  const QString texts[] = {"Velmora", "Stakko", "Velmora Stakko"};
  constexpr double kLetteringWidth = 184;
  std::vector<QImage> frames;
  for (int i = 0; i < 3; ++i) {
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    OrangeBand(p, QRectF(0, 0, 200, 40));
    p.setPen(QPen(QColor(255, 226, 170), 1));
    p.drawLine(0, 2, 200, 2);
    p.setPen(QPen(QColor(160, 70, 0), 1));
    p.drawLine(0, 37, 200, 37);
    int size = 30;  // as large as the band allows
    while (QFontMetricsF(TitleFont(size)).horizontalAdvance(texts[i]) > kLetteringWidth) --size;
    Letter(p, QRectF(0, 0, 200, 39), texts[i], TitleFont(size), Qt::white, QColor(110, 40, 0));
    frames.push_back(image);
  }
  return frames;
}

QImage ChooserRose() {
  QImage image(153, 100, QImage::Format_RGB32);
  const QColor stripes[] = {QColor(194, 194, 194), QColor(186, 186, 186), QColor(175, 175, 175),
                            QColor(163, 163, 163)};
  // The chooser places this picture at a top that is a multiple of four, so
  // its stripes continue the tiled background's.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, stripes[y % 4]);
  }
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor leaf(60, 120, 50);
  p.setPen(QPen(QColor(50, 100, 40), 3, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(SmoothPath({{60, 45}, {85, 70}, {120, 88}, {150, 96}}, false));
  for (const auto& [at, angle] :
       {std::pair{QPointF(92, 72), -30.0}, std::pair{QPointF(118, 90), 20.0},
        std::pair{QPointF(80, 66), 60.0}}) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QPainterPath shape = SmoothPath({{0, 0}, {10, -6}, {22, 0}, {10, 6}}, true);
    FillShaded(p, shape, leaf.lighter(130), leaf.darker(130), {0, -6}, {0, 6}, 1);
    p.setPen(QPen(leaf.darker(160), 0.6));
    p.drawLine(QPointF(1, 0), QPointF(20, 0));
    p.restore();
  }
  PaintRoseBloom(p, {52, 40});
  return image;
}

}  // namespace stakko::assets
