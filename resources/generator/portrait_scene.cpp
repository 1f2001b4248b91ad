/*
 * Renders a whole portrait into an image and paints the scene behind the figure. PortraitView asks
 * PaintPortrait for an enlarged picture, then crops and shrinks it; PaintPortrait scales the
 * painter to figure units and calls PaintScene before PaintFigure. PaintScene seeds one Dice from
 * the look and passes it to the chosen scene, which works from the sky forwards so that nearer
 * things cover farther ones. The scene's rolls come from that one sequence, so adding, removing or
 * reordering a roll changes what is painted after it.
 */
#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

#include <cmath>

#include "resources/generator/portrait_parts.h"

namespace stakko::assets {
namespace {

constexpr double kW = kFigureWidth;
constexpr double kH = kFigureHeight;

// Stops are fractions of the way down to the horizon: 0.45 with a horizon of 300 lies at y = 135.
// The fill goes one unit further, so no gap shows where the ground or sea begins.
void Sky(QPainter& p, double horizon, std::initializer_list<std::pair<double, QColor>> stops) {
  QLinearGradient g(0, 0, 0, horizon);
  for (const auto& [at, c] : stops) g.setColorAt(at, c);
  p.fillRect(QRectF(0, 0, kW, horizon + 1), g);
}

// The far colour belongs to the top edge and the near colour to the bottom of the picture,
// although near comes first in the parameters.
void Ground(QPainter& p, double top, const QColor& near_colour, const QColor& far_colour) {
  QLinearGradient g(0, top, 0, kH);
  g.setColorAt(0, far_colour);
  g.setColorAt(1, near_colour);
  p.fillRect(QRectF(0, top, kW, kH - top), g);
}

// Puts each crest between 0.3 and 1.0 of height above base; base 300 and height 14 give 286 to
// 295.8. The shape is filled down to the bottom of the picture, so Ground has to be painted after
// it.
void Hills(QPainter& p, double base, double height, const QColor& c, Dice& dice) {
  Points pts{{-10, kH}, {-10, base}};
  for (double x = 0; x <= kW + 30; x += 40)
    pts.push_back({x, base - dice.Uniform(0.3, 1.0) * height});
  pts.push_back({kW + 10, kH});
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(SmoothPath(pts, true));
}

void SunsetSea(QPainter& p, Dice& dice) {
  constexpr double horizon = 300;
  Sky(p, horizon,
      {{0, QColor(58, 40, 98)},
       {0.45, QColor(196, 86, 110)},
       {0.8, QColor(250, 160, 90)},
       {1, QColor(255, 214, 140)}});
  Glow(p, {170, horizon}, 90, QColor(255, 200, 120, 150));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 180));
  // The disc reaches down to y = 314, and the sea painted later covers everything below 300, which
  // makes the sun look half set.
  p.drawEllipse(QPointF(170, horizon - 6), 20, 20);
  for (int i = 0; i < 5; ++i) {  // long evening clouds
    const double y = 60 + i * 38 + dice.Uniform(-8, 8);
    p.setBrush(QColor(255, 190, 170, 70 + i * 12));
    p.drawRoundedRect(QRectF(dice.Uniform(-60, 120), y, dice.Uniform(90, 170), 6), 3, 3);
  }
  QLinearGradient sea(0, horizon, 0, 390);
  sea.setColorAt(0, QColor(120, 80, 120));
  sea.setColorAt(1, QColor(40, 52, 104));
  p.fillRect(QRectF(0, horizon, kW, 90), sea);
  for (int i = 0; i < 40; ++i) {  // the sun's path on the water
    const double y = horizon + 3 + i * 2.2;
    const double w = 8 + i * 1.4 + dice.Uniform(0, 8);
    // Opacity falls by 3 with each stripe, from 160 to 43 at the last of 40. Beyond 54 stripes it
    // would drop below zero, which is no valid colour.
    p.setBrush(QColor(255, 210, 140, 160 - i * 3));
    p.drawRect(QRectF(170 - w / 2 + dice.Uniform(-6, 6), y, w, 1.0));
  }
  // Begins two units above the lower end of the sea at 390, and the surf is then laid across the
  // join.
  Ground(p, 388, QColor(214, 176, 140), QColor(168, 120, 118));
  p.setBrush(QColor(255, 255, 255, 110));  // surf
  p.drawPath(SmoothPath(
      {{-5, 388}, {60, 384}, {130, 390}, {200, 385}, {255, 389}, {255, 393}, {-5, 393}}, true));
  p.setPen(QPen(QColor(50, 30, 60), 1.1, Qt::SolidLine, Qt::RoundCap));  // gulls
  for (int i = 0; i < 3; ++i) {
    const QPointF c(40 + i * 26 + dice.Uniform(-5, 5), 150 + i * 14 + dice.Uniform(-5, 5));
    p.drawPath(SmoothPath({c + QPointF(-5, -2), c + QPointF(-2, -3), c}, false));
    p.drawPath(SmoothPath({c, c + QPointF(2, -3), c + QPointF(5, -2)}, false));
  }
}

void BlossomGarden(QPainter& p, Dice& dice) {
  constexpr double horizon = 320;
  Sky(p, horizon, {{0, QColor(150, 196, 236)}, {1, QColor(230, 240, 248)}});
  Hills(p, horizon - 10, 40, QColor(170, 200, 170), dice);
  Hills(p, horizon + 10, 30, QColor(132, 180, 120), dice);
  Ground(p, horizon + 10, QColor(96, 150, 80), QColor(140, 186, 110));
  // Two blossoming branches reaching in from the top corners.
  for (double side : {0.0, 1.0}) {
    const double x0 = side == 0 ? -5 : kW + 5;
    // The second branch starts beyond the right edge and grows leftwards; the side terms also hang
    // it lower, so the two are not exact mirror images.
    const double dir = side == 0 ? 1 : -1;
    p.setPen(QPen(QColor(90, 60, 50), 5, Qt::SolidLine, Qt::RoundCap));
    const Points branch{
        {x0, 20 + side * 40}, {x0 + dir * 50, 50 + side * 30}, {x0 + dir * 95, 40 + side * 50}};
    p.drawPath(SmoothPath(branch, false));
    p.setPen(QPen(QColor(90, 60, 50), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(SmoothPath({branch[1], {x0 + dir * 70, 100 + side * 20}}, false));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
      const double t = dice.Uniform(0, 1);
      // Follows the straight line between the branch's ends, plus scatter and a sag. The sine adds
      // about 20 units near the middle (t = 0.52) and under 3 at the tip, so the blossom droops
      // with the branch.
      const QPointF on =
          branch[0] + (branch[2] - branch[0]) * t +
          QPointF(dice.Uniform(-14, 14), dice.Uniform(-14, 30) + 20 * std::sin(t * 3));
      p.setBrush(QColor(255, dice.Below(50) + 170, dice.Below(40) + 200, 220));
      p.drawEllipse(on, 3.5, 3.5);
    }
  }
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {  // falling petals
    p.setBrush(QColor(255, 200, 220, 200));
    p.drawEllipse(QPointF(dice.Uniform(0, kW), dice.Uniform(60, 480)), 1.8, 1.2);
  }
  for (int i = 0; i < 90; ++i) {  // flowers in the grass
    const double y = dice.Uniform(horizon + 20, kH);
    // Flowers grow as they come nearer: radius about 1.0 at y = 340 and 1.8 at y = 410.
    const double r = 0.8 + (y - horizon) / 90;
    p.setBrush(i % 3 == 0 ? QColor(255, 250, 250) : QColor(250, 220, 90));
    p.drawEllipse(QPointF(dice.Uniform(0, kW), y), r, r);
  }
}

void NightCity(QPainter& p, Dice& dice) {
  constexpr double horizon = 360;
  Sky(p, horizon, {{0, QColor(10, 14, 40)}, {0.7, QColor(40, 40, 90)}, {1, QColor(110, 70, 120)}});
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 70; ++i) {
    p.setBrush(QColor(255, 255, 230, dice.Below(150) + 80));
    const double r = dice.Uniform(0.3, 0.9);
    p.drawEllipse(QPointF(dice.Uniform(0, kW), dice.Uniform(0, 200)), r, r);
  }
  Glow(p, {196, 70}, 36, QColor(255, 250, 220, 90));
  p.setBrush(QColor(250, 246, 220));
  p.drawEllipse(QPointF(196, 70), 15, 15);
  p.setBrush(QColor(10, 14, 40));
  // Nothing is cut out: a smaller disc in the colour of the top of the sky covers the moon's upper
  // right and leaves the crescent at the lower left.
  p.drawEllipse(QPointF(203, 65), 13, 13);  // a crescent
  double x = -5;
  while (x < kW) {  // the skyline, lit windows
    // The width is also what ends the loop: x advances by at least 22 for each building.
    const double w = dice.Uniform(22, 40);
    const double top = dice.Uniform(170, 290);
    p.setBrush(QColor(28 + dice.Below(14), 28 + dice.Below(14), 60 + dice.Below(20)));
    p.drawRect(QRectF(x, top, w, horizon - top + 1));
    for (double wy = top + 6; wy < horizon - 6; wy += 8) {
      // Stopping 5 short of the wall leaves at least 2.4 units beside the last window, which is
      // 2.6 wide.
      for (double wx = x + 4; wx < x + w - 5; wx += 6) {
        // A dark window uses one roll and a lit one three, so the details of one building affect
        // the shape of the next.
        if (dice.Below(3) == 0) continue;
        p.setBrush(QColor(255, 210 + dice.Below(40), 120 + dice.Below(60), 200));
        p.drawRect(QRectF(wx, wy, 2.6, 3.4));
      }
    }
    x += w + dice.Uniform(0, 4);
  }
  Ground(p, horizon, QColor(30, 30, 50), QColor(60, 50, 80));
  for (int i = 0; i < 30; ++i) {  // reflections on the wet street
    p.setBrush(QColor(255, 210, 140, 60));
    p.drawRect(QRectF(dice.Uniform(0, kW), dice.Uniform(horizon + 5, kH), dice.Uniform(2, 5),
                      dice.Uniform(6, 20)));
  }
  for (double lx : {22.0, 228.0}) {  // street lamps
    p.setBrush(QColor(20, 20, 30));
    p.drawRect(QRectF(lx - 1.5, 250, 3, 130));
    Glow(p, {lx, 250}, 40, QColor(255, 220, 150, 120));
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(QPointF(lx, 250), 5, 5);
  }
}

void AutumnPark(QPainter& p, Dice& dice) {
  constexpr double horizon = 330;
  Sky(p, horizon, {{0, QColor(130, 170, 210)}, {1, QColor(250, 224, 180)}});
  p.setPen(Qt::NoPen);
  for (int t = 0; t < 5; ++t) {  // trees in their colours
    const double tx = -20 + t * 70 + dice.Uniform(-10, 10);
    const double top = dice.Uniform(120, 200);
    p.setBrush(QColor(80, 50, 40));
    // Trunks end at horizon + 20, whatever the tree's height: top = 160 gives 200 + 150 = 350. The
    // ground painted afterwards hides the excess, so none of them floats.
    p.drawRect(QRectF(tx - 3.5, top + 40, 7, horizon - top - 20));
    for (int i = 0; i < 40; ++i) {
      const QColor c =
          QColor::fromHsv(10 + dice.Below(35), 180 + dice.Below(60), 180 + dice.Below(70), 220);
      p.setBrush(c);
      p.drawEllipse(QPointF(tx + dice.Uniform(-34, 34), top + dice.Uniform(-30, 40)), 10, 9);
    }
  }
  Ground(p, horizon, QColor(150, 110, 60), QColor(170, 150, 90));
  // Narrows from 210 units at the bottom to 30 at the horizon, which gives the path its depth.
  QPainterPath path = SmoothPath({{110, horizon}, {140, horizon}, {230, kH}, {20, kH}}, true);
  p.setBrush(QColor(200, 180, 150));
  p.drawPath(path);
  for (int i = 0; i < 160; ++i) {  // leaves on the ground and in the air
    const bool air = i < 30;
    const double y = air ? dice.Uniform(20, 320) : dice.Uniform(horizon, kH);
    p.setBrush(QColor::fromHsv(8 + dice.Below(40), 200, 150 + dice.Below(100), 230));
    // Saved and restored for each leaf, as translate and rotate would otherwise add up and carry
    // later leaves out of the picture.
    p.save();
    p.translate(dice.Uniform(0, kW), y);
    p.rotate(dice.Uniform(0, 180));
    p.drawEllipse(QPointF(0, 0), 2.8, 1.4);
    p.restore();
  }
}

void LavenderField(QPainter& p, Dice& dice) {
  constexpr double horizon = 300;
  Sky(p, horizon,
      {{0, QColor(120, 150, 210)}, {0.6, QColor(236, 190, 200)}, {1, QColor(252, 226, 190)}});
  Glow(p, {60, horizon - 20}, 70, QColor(255, 240, 200, 170));
  Hills(p, horizon, 14, QColor(130, 130, 170), dice);
  for (double tx : {30.0, 200.0}) {  // cypresses in the distance
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 80, 70));
    p.drawEllipse(QRectF(tx - 5, horizon - 50, 10, 52));
  }
  Ground(p, horizon, QColor(120, 70, 150), QColor(160, 140, 190));
  // Rows of lavender running to the horizon.
  for (int r = -14; r <= 14; ++r) {
    const QPointF far(125 + r * 6, horizon);
    const QPointF near(125 + r * 48, kH + 40);
    for (int i = 0; i < 60; ++i) {
      // The power crowds plants towards the horizon: halfway through the row, i = 30, t is only
      // about 0.33 and the size 2.8. Going from far to near lets closer plants overlap those
      // behind.
      const double t = std::pow(i / 60.0, 1.6);
      const QPointF at = far + (near - far) * t;
      const double size = 0.8 + t * 6;
      p.setPen(Qt::NoPen);
      p.setBrush(
          QColor::fromHsv(268 + dice.Below(16), 120 + dice.Below(60), 150 + dice.Below(60), 230));
      p.drawEllipse(at + QPointF(dice.Uniform(-size, size), 0), size * 0.7, size);
    }
  }
}

// A studio backdrop: the ground colour, lit softly behind her head.
void Backdrop(QPainter& p, const QColor& ground) {
  QRadialGradient g(QPointF(125, 110), 260);
  g.setColorAt(0, ground.lighter(116));
  g.setColorAt(1, ground.darker(104));
  p.fillRect(QRectF(0, 0, kW, kH), g);
}

}  // namespace

// The plain backdrop takes no rolls and is the one scene that uses look.ground. With no default
// case, an unlisted value paints nothing and leaves the fill from PaintPortrait showing.
void PaintScene(QPainter& p, const Look& look) {
  Dice dice(look.seed);
  switch (look.scene) {
    case Scene::kSunsetSea:
      SunsetSea(p, dice);
      break;
    case Scene::kBlossomGarden:
      BlossomGarden(p, dice);
      break;
    case Scene::kNightCity:
      NightCity(p, dice);
      break;
    case Scene::kAutumnPark:
      AutumnPark(p, dice);
      break;
    case Scene::kLavenderField:
      LavenderField(p, dice);
      break;
    case Scene::kPlain:
      Backdrop(p, look.ground);
      break;
  }
}

QImage PaintPortrait(const Look& look, double scale) {
  QImage image(qRound(kW * scale), qRound(kH * scale), QImage::Format_ARGB32_Premultiplied);
  image.fill(look.ground);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // From here on all coordinates are figure units, so the painters need not know the output size.
  p.scale(scale, scale);
  PaintScene(p, look);
  PaintFigure(p, look);
  // Ends painting before the image is returned, so the painter no longer holds it when the caller
  // gets it.
  p.end();
  return image;
}

QImage PortraitView(const Look& look, const QRectF& area, QSize size) {
  constexpr double kSupersample = 3;
  // Only the widths set the scale: an area 50 wide shown 100 pixels wide gives 3 * 100 / 50 = 6,
  // so the crop is 300 pixels across. The area's width must be above zero, and the whole figure is
  // rendered at this scale however small the area is.
  const double scale = kSupersample * size.width() / area.width();
  const QImage full = PaintPortrait(look, scale);
  const QRect crop(qRound(area.x() * scale), qRound(area.y() * scale), qRound(area.width() * scale),
                   qRound(area.height() * scale));
  // The area should lie within the figure, since copy() fills anything outside with transparent
  // pixels that turn black in RGB32. It should also have the proportions of size, because the
  // aspect ratio is ignored and the picture would be stretched.
  return full.copy(crop)
      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace stakko::assets
