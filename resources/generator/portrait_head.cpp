/*
 * Paints the head of a portrait in layers: hair behind, face, hair in front, hat and jewellery,
 * each through its own function taking a QPainter and a Look. The back hair spreads over the area
 * of the face, so it has to go down before PaintFace, and the front hair after it. Both hair
 * painters choose an outline by look.hair and hand it to FillHair, adding Strands where lines are
 * wanted, while curly hair goes through Curls instead. The painter is the only state they share,
 * and its pen and brush are often left changed, so a new step should set its own.
 */
#include <QLinearGradient>
#include <QPen>

#include <cmath>

#include "resources/generator/portrait_parts.h"

namespace stakko::assets {
namespace {

// The vertical line the head is mirrored about. Many outlines below write it as a literal 125, so
// changing this constant alone would move the eyes and mouth away from the hair and crown.
constexpr double kAxis = 125;
constexpr double kEyeY = 66;
// Distance from the axis to each eye's centre: 125 - 8.5 = 116.5 and 125 + 8.5 = 133.5.
constexpr double kEyeSpread = 8.5;

QColor Light(const QColor& c) { return c.lighter(118); }
QColor Dark(const QColor& c) { return c.darker(135); }

// Shades the whole shape first, then lays two arcs of sheen over it. Curly hair leaves before the
// arcs, because Curls covers the mass with its own highlights.
void FillHair(QPainter& p, const QPainterPath& shape, const Look& look) {
  FillShaded(p, shape, Light(look.hair_colour), Dark(look.hair_colour), {100, 30}, {150, 150}, 4);
  if (look.hair == Hair::kCurly) return;
  // A band of sheen where the crown catches the light.
  p.save();
  // Intersecting keeps the sheen inside this shape and inside any clip the caller already set; the
  // restore below removes it again.
  p.setClipPath(shape, Qt::IntersectClip);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(look.hair_colour.lighter(190), 70), 3.2, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This one
  // runs from 35 to 145 degrees, so it is centred on the top of the ellipse.
  p.drawArc(QRectF(kAxis - 19, 40, 38, 34), 35 * 16, 110 * 16);
  p.setPen(QPen(WithAlpha(look.hair_colour.lighter(220), 60), 1.2, Qt::SolidLine, Qt::RoundCap));
  // Same ellipse, but only from 55 to 115 degrees, so the thin bright line lies within the wide
  // band.
  p.drawArc(QRectF(kAxis - 19, 40, 38, 34), 55 * 16, 60 * 16);
  p.restore();
}

// Fine lighter and darker strands give the hair its sheen.
void Strands(QPainter& p, const QPainterPath& clip, const Look& look,
             const std::vector<Points>& strands) {
  p.save();
  p.setClipPath(clip, Qt::IntersectClip);
  int i = 0;
  for (const Points& s : strands) {
    // Tone follows position in the list: the first, third and later odd entries are light, those
    // between are dark and slightly thinner. Reordering the strands swaps their colours.
    const bool light = i++ % 2 == 0;
    p.setPen(
        QPen(WithAlpha(light ? look.hair_colour.lighter(150) : look.hair_colour.darker(160), 120),
             light ? 1.0 : 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(SmoothPath(s, false));
  }
  p.restore();
}

// Paints one eye, from lid shadow to brow; side is 1 or -1. The layers build on each other: white,
// iris, pupil and glint first, then the lashes, which cover the edge of the white.
void PaintEye(QPainter& p, const Look& look, int side) {
  const double cx = kAxis + side * kEyeSpread;
  // Turns an offset into a mirrored x, where positive always points away from the nose. For
  // example x(5.8), the outer corner, is 139.3 for side 1 and 110.7 for side -1.
  auto x = [&](double dx) { return cx + side * dx; };
  QPainterPath eye;
  eye.moveTo(x(-5), kEyeY + 0.6);
  eye.cubicTo(x(-2.6), kEyeY - 4.2, x(2.8), kEyeY - 4.4, x(5.8), kEyeY - 0.8);
  eye.cubicTo(x(3), kEyeY + 3.0, x(-2), kEyeY + 3.2, x(-5), kEyeY + 0.6);
  // A soft shadow of colour on the lid.
  Glow(p, {cx + side * 0.8, kEyeY - 3}, 6.5,
       WithAlpha(Mix(look.accent, SkinShade(look.skin), 0.5), 60));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(246, 242, 240));
  p.drawPath(eye);
  p.save();
  // The iris is a little taller than the opening: it spans 62.3 to 68.5, while the lids lie near
  // 62.8 and 68.3 at mid-curve. The clip trims it so that it looks tucked under both lids.
  p.setClipPath(eye);
  const QPointF iris(cx + side * 0.3, kEyeY - 0.6);
  FillShaded(
      p,
      [&] {
        QPainterPath c;
        c.addEllipse(iris, 3.1, 3.1);
        return c;
      }(),
      look.eye_colour.lighter(130), look.eye_colour.darker(150), iris + QPointF(0, 2.8),
      iris - QPointF(0, 2.8), 0.6);
  p.setBrush(QColor(20, 14, 12));
  p.drawEllipse(iris, 1.4, 1.4);
  p.setBrush(Qt::white);
  // The offset is not multiplied by side, so both glints sit at the upper left of the pupil, as
  // one light source would place them.
  p.drawEllipse(iris + QPointF(-1.0, -1.1), 0.8, 0.8);
  // The upper lid shades the eyeball.
  p.setPen(QPen(QColor(80, 50, 40, 60), 1.4));
  p.drawPath(SmoothPath({{x(-5), kEyeY - 0.8}, {x(0), kEyeY - 4.0}, {x(5.8), kEyeY - 1.8}}, false));
  p.restore();
  // Lash line with a flick at the outer corner, and the crease above.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 24, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
  QPainterPath lash;
  lash.moveTo(x(-5), kEyeY + 0.4);
  // Repeats the control points of the upper lid in the eye outline above. If one curve changes,
  // the other must follow, or the lashes will part from the white.
  lash.cubicTo(x(-2.6), kEyeY - 4.2, x(2.8), kEyeY - 4.4, x(5.8), kEyeY - 0.8);
  lash.lineTo(x(7.2), kEyeY - 2.2);
  p.drawPath(lash);
  p.setPen(QPen(QColor(60, 36, 30, 90), 0.5, Qt::SolidLine, Qt::RoundCap));  // lower lashes
  p.drawPath(SmoothPath({{x(-3), kEyeY + 2.6}, {x(1), kEyeY + 3.1}, {x(5.2), kEyeY + 0.6}}, false));
  p.setPen(QPen(WithAlpha(SkinShade(look.skin), 130), 0.55));
  p.drawPath(
      SmoothPath({{x(-4), kEyeY - 4.3}, {x(0.5), kEyeY - 6.3}, {x(5.2), kEyeY - 4.2}}, false));
  // Brow: full near the nose, tapering outwards.
  const QColor brow = look.hair_colour.darker(125);
  QPainterPath b;
  b.moveTo(x(-4.8), kEyeY - 7.0);
  b.cubicTo(x(-2), kEyeY - 9.4, x(3), kEyeY - 9.8, x(7.2), kEyeY - 7.4);
  // Returns below the first curve: the two are one unit apart at the inner end and meet in a point
  // at x(7.2), which is what tapers the brow.
  b.cubicTo(x(3), kEyeY - 8.8, x(-2), kEyeY - 8.4, x(-4.8), kEyeY - 6.0);
  p.setPen(Qt::NoPen);
  p.setBrush(WithAlpha(brow, 230));
  p.drawPath(b);
}

void PaintMouth(QPainter& p, const Look& look) {
  const double y = 84.8;
  // Moves only the ends of the line between the lips; the lip shapes stay put. With smile at 0 the
  // ends are at 84.6, with smile at 1 they are at 83.3.
  const double lift = look.smile * 1.3;  // the corners rise with the smile
  QPainterPath upper;
  upper.moveTo(kAxis - 5.2, y);
  upper.cubicTo(kAxis - 3.5, y - 1.6, kAxis - 1.5, y - 2.6, kAxis, y - 1.5);
  upper.cubicTo(kAxis + 1.5, y - 2.6, kAxis + 3.5, y - 1.6, kAxis + 5.2, y);
  // The lower lip starts with this same curve in the other direction, so the two shapes meet
  // without a gap. Change both together.
  upper.quadTo(kAxis, y + 0.8, kAxis - 5.2, y);
  QPainterPath lower;
  lower.moveTo(kAxis - 5.2, y);
  lower.quadTo(kAxis, y + 0.8, kAxis + 5.2, y);
  lower.cubicTo(kAxis + 3.5, y + 3.6, kAxis - 3.5, y + 3.6, kAxis - 5.2, y);
  FillShaded(p, upper, look.lip_colour, look.lip_colour.darker(130), {0, y - 3}, {0, y}, 0.4);
  FillShaded(p, lower, look.lip_colour.lighter(112), look.lip_colour.darker(120), {0, y},
             {0, y + 3}, 0.4);
  p.setPen(QPen(look.lip_colour.darker(190), 0.55, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(SmoothPath({{kAxis - 5.9, y - 0.2 - lift},
                         {kAxis - 4.4, y + 0.1},
                         {kAxis, y + 0.6},
                         {kAxis + 4.4, y + 0.1},
                         {kAxis + 5.9, y - 0.2 - lift}},
                        false));
  Glow(p, {kAxis + 0.8, y + 1.8}, 1.6, QColor(255, 255, 255, 120));
}

// Curly hair: the mass, then many small lit arcs, each a curl.
void Curls(QPainter& p, const QPainterPath& mass, const Look& look) {
  FillHair(p, mass, look);
  // A generator of its own, seeded from the look, so curls take no rolls from the scene's
  // sequence.
  Dice dice(look.seed + 5);
  p.save();
  p.setClipPath(mass, Qt::IntersectClip);
  const QRectF box = mass.boundingRect();
  for (int i = 0; i < 140; ++i) {
    // Centres are picked in the bounding box, not in the mass itself, so some fall outside it. The
    // clip above cuts those arcs off at the edge of the hair.
    const QPointF c(dice.Uniform(box.left(), box.right()), dice.Uniform(box.top(), box.bottom()));
    const double r = dice.Uniform(2.2, 4.2);
    p.setPen(QPen(WithAlpha(look.hair_colour.lighter(170 + dice.Below(60)), 150), 0.8,
                  Qt::SolidLine, Qt::RoundCap));
    // The start angle is random and the sweep is 200 degrees, a little over half a circle, so each
    // arc reads as an open curl and not as a ring.
    p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), dice.Below(360) * 16, 200 * 16);
  }
  p.restore();
}

}  // namespace

// Lists only the right half, from the top of the forehead on the axis down to the chin on the
// axis; MirroredPath supplies the left. The end points must stay on kAxis for the halves to join.
QPainterPath FaceOutline() {
  return MirroredPath({{125, 41},
                       {138, 43.5},
                       {145, 53},
                       {146.2, 65},
                       {144.5, 76},
                       {138, 85.5},
                       {130, 90.5},
                       {125, 91.5}},
                      kAxis);
}

void PaintFace(QPainter& p, const Look& look) {
  for (int side : {1, -1}) {  // ears, behind the face
    QPainterPath ear;
    // An ear reaches 19.5 + 3.2 = 22.7 from the axis, and the widest point listed for the face is
    // 21.2 from it. Only a narrow rim therefore shows once the face is painted over.
    ear.addEllipse(QPointF(kAxis + side * 19.5, 69), 3.2, 6);
    FillSkin(p, ear, look.skin, {kAxis, 0}, {kAxis + side * 23, 0}, 1);
  }
  const QPainterPath face = FaceOutline();
  FillSkin(p, face, look.skin, {110, 48}, {150, 95}, 3.2);
  // Light falls from the upper left: the far cheek and the jaw turn away.
  p.save();
  // The shade glow is centred at x = 147, beyond the edge of the jaw at that height. Without the
  // clip it would darken the hair and background beside the face.
  p.setClipPath(face);
  Glow(p, {116, 60}, 16, WithAlpha(SkinLight(look.skin), 120));
  Glow(p, {147, 80}, 14, WithAlpha(SkinShade(look.skin), 90));
  p.restore();
  for (int side : {1, -1}) {
    Glow(p, {kAxis + side * 11.5, 77}, 6, WithAlpha(QColor(236, 120, 116), 45));  // cheeks
    PaintEye(p, look, side);
  }
  // Nose: a light bridge, a soft shadow and the nostrils' curve.
  p.setBrush(Qt::NoBrush);
  Glow(p, {kAxis + 2.6, 73}, 3.2, WithAlpha(SkinShade(look.skin), 110));
  p.setPen(
      QPen(WithAlpha(SkinShade(look.skin).darker(115), 150), 0.8, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(SmoothPath({{kAxis + 2.2, 68.5}, {kAxis + 2.8, 74}, {kAxis + 2.7, 77.4}}, false));
  p.drawPath(SmoothPath({{kAxis - 3.0, 78.0}, {kAxis - 0.4, 79.4}, {kAxis + 3.0, 78.2}}, false));
  Glow(p, {kAxis - 0.4, 75.5}, 1.8, QColor(255, 255, 255, 90));
  PaintMouth(p, look);
}

// Each case sets the outline that the shared FillHair call after the switch paints. Anything that
// must lie beneath that outline is painted inside its case, and the bun, which lies on top, comes
// after the call.
void PaintHairBack(QPainter& p, const Look& look) {
  QPainterPath back;
  switch (look.hair) {
    case Hair::kLongWavy:
      back = MirroredPath({{125, 33},
                           {143, 36},
                           {155, 50},
                           {158, 72},
                           {157, 96},
                           {163, 120},
                           {159, 146},
                           {166, 172},
                           {150, 180},
                           {141, 150},
                           {137, 120},
                           {125, 114}},
                          kAxis);
      break;
    case Hair::kCurly:
      back = QPainterPath();
      for (int i = 0; i < 22; ++i) {
        const double a = i * 2 * M_PI / 22;
        // The radius swings between 24 and 36, so the silhouette is uneven but the same every
        // time. For i = 0 it is 30, which puts the first circle at (156.5, 70).
        const double r = 30 + 6 * std::sin(i * 1.7);
        // Fuller at the sides and below than on top, where a hat sits.
        const double up = std::sin(a) < 0 ? 0.78 : 1.2;
        back.addEllipse(QPointF(kAxis + std::cos(a) * r * 1.05, 70 + std::sin(a) * r * up), 11, 11);
      }
      back.addEllipse(QPointF(kAxis, 74), 34, 36);
      // Under Qt's default odd-even rule the overlaps of these circles would become holes. The
      // rule must be set before simplified(), which merges them into one outline and goes back to
      // the default rule.
      back.setFillRule(Qt::WindingFill);
      back = back.simplified();
      Curls(p, back, look);
      break;
    case Hair::kBob:
      back = MirroredPath(
          {{125, 34}, {144, 38}, {152, 54}, {151, 78}, {154, 96}, {142, 98}, {125, 96}}, kAxis);
      break;
    case Hair::kPonytail: {
      QPainterPath tail = SmoothPath({{144, 46},
                                      {158, 56},
                                      {164, 90},
                                      {170, 130},
                                      {160, 168},
                                      {156, 130},
                                      {150, 92},
                                      {140, 62}},
                                     true);
      // The tail goes down before the hair on the head, so its upper end is hidden where it is
      // tied.
      FillHair(p, tail, look);
      Strands(p, tail, look,
              {{{148, 52}, {160, 90}, {162, 150}}, {{146, 56}, {155, 100}, {158, 140}}});
      back =
          MirroredPath({{125, 35}, {141, 38}, {149, 52}, {150, 72}, {140, 80}, {125, 78}}, kAxis);
      break;
    }
    case Hair::kBun:
      back =
          MirroredPath({{125, 36}, {141, 38}, {149, 52}, {150, 72}, {140, 80}, {125, 78}}, kAxis);
      break;
  }
  // Curls has already filled the curly mass; filling it again here would cover the curls.
  if (look.hair != Hair::kCurly) FillHair(p, back, look);
  if (look.hair == Hair::kBun) {
    QPainterPath bun;
    bun.addEllipse(QPointF(kAxis + 4, 30), 13, 11);
    FillHair(p, bun, look);
    Strands(p, bun, look, {{{116, 28}, {126, 22}, {137, 28}}, {{115, 33}, {127, 27}, {138, 34}}});
  }
}

// Like the back hair, the cases set an outline and its strands for the shared calls at the end.
// These outlines run over the crown and return along the hairline, which leaves the face open.
void PaintHairFront(QPainter& p, const Look& look) {
  QPainterPath front;
  std::vector<Points> strands;
  switch (look.hair) {
    case Hair::kLongWavy: {
      // A side parting, the hair swept over the forehead and falling in a
      // wave over her left shoulder.
      front = SmoothPath({{104, 78},
                          {102, 56},
                          {112, 40},
                          {128, 34},
                          {145, 40},
                          {152, 56},
                          {153, 80},
                          {156, 104},
                          {162, 130},
                          {156, 156},
                          {148, 168},
                          {150, 140},
                          {146, 112},
                          {143, 86},
                          {142, 64},
                          {134, 52},
                          {122, 46},
                          {112, 56},
                          {108, 70}},
                         true);
      strands = {{{110, 60}, {118, 44}, {132, 39}},
                 {{140, 45}, {148, 70}, {152, 110}, {154, 150}},
                 {{143, 50}, {147, 90}, {150, 130}},
                 {{106, 70}, {108, 52}, {122, 40}}};
      break;
    }
    case Hair::kCurly: {
      front = QPainterPath();
      for (int i = 0; i < 9; ++i) {
        // Nine steps from 1.08 to 1.92 pi, symmetrical about 1.5 pi, which is straight up on
        // screen. The fifth circle, i = 4, lands on the axis at (125, 40), and the others form a
        // fringe down both sides.
        const double a = M_PI * (1.08 + i * 0.105);
        front.addEllipse(QPointF(kAxis + std::cos(a) * 20, 60 + std::sin(a) * 20), 6.5, 6.5);
      }
      front.setFillRule(Qt::WindingFill);
      front = front.simplified();
      Curls(p, front, look);
      // Returns because Curls has done the painting; the calls after the switch would paint a
      // plain fill over it.
      return;
      break;
    }
    case Hair::kBob:
      front = SmoothPath({{101, 92},
                          {100, 60},
                          {110, 40},
                          {125, 35},
                          {140, 40},
                          {150, 60},
                          {149, 92},
                          {145, 93},
                          {144, 62},
                          {137, 55},
                          {125, 56},
                          {113, 55},
                          {106, 62},
                          {105, 93}},
                         true);
      strands = {{{108, 50}, {106, 70}, {104, 90}},
                 {{142, 50}, {145, 70}, {146, 90}},
                 {{118, 40}, {116, 52}},
                 {{130, 39}, {131, 54}}};
      break;
    case Hair::kBun:
    case Hair::kPonytail:
      // Hair drawn back is the same from the front for both styles. The hairline passes the axis
      // at y = 47, below the top of the face at 41.
      front = SmoothPath({{104, 74},
                          {103, 54},
                          {112, 40},
                          {125, 36},
                          {138, 40},
                          {147, 54},
                          {146, 74},
                          {142, 60},
                          {134, 49},
                          {125, 47},
                          {116, 49},
                          {108, 60}},
                         true);
      strands = {{{108, 62}, {114, 46}, {125, 41}},
                 {{142, 62}, {136, 46}, {125, 41}},
                 {{112, 58}, {118, 47}},
                 {{138, 58}, {132, 47}}};
      break;
  }
  FillHair(p, front, look);
  Strands(p, front, look, strands);
}

void PaintHat(QPainter& p, const Look& look) {
  const QColor straw(226, 196, 128);
  QPainterPath brim;
  brim.addEllipse(QPointF(kAxis, 44), 50, 11);
  // The brim goes first so that the crown, whose base lies within it, covers its middle.
  FillShaded(p, brim, straw.lighter(112), straw.darker(125), {80, 36}, {170, 56}, 2);
  const QPainterPath crown =
      SmoothPath({{104, 45}, {106, 27}, {125, 21}, {144, 27}, {146, 45}, {125, 48}}, true);
  FillShaded(p, crown, straw.lighter(115), straw.darker(120), {105, 22}, {146, 48}, 2.5);
  // Flat caps end the band at x = 105 and 145, inside the crown. Round caps would add 2.25 at each
  // end and stick out past the straw.
  p.setPen(QPen(look.accent, 4.5, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(SmoothPath({{105, 40}, {125, 43.5}, {145, 40}}, false));
  // A flower on the band.
  for (int i = 0; i < 5; ++i) {
    // Five petals 72 degrees apart around (141, 41); the yellow centre is painted last to cover
    // where they meet.
    const double a = i * 2 * M_PI / 5;
    p.setPen(Qt::NoPen);
    p.setBrush(look.accent.lighter(150));
    p.drawEllipse(QPointF(141 + std::cos(a) * 2.6, 41 + std::sin(a) * 2.6), 2.2, 2.2);
  }
  p.setBrush(QColor(250, 220, 90));
  p.drawEllipse(QPointF(141, 41), 1.4, 1.4);
}

void PaintJewellery(QPainter& p, const Look& look) {
  const QColor gold(236, 204, 120);
  p.setPen(Qt::NoPen);
  for (int side : {1, -1}) {  // earrings
    // The ear ends at y = 69 + 6 = 75, so a glow of radius 2.6 around 78 hangs just under the
    // lobe.
    Glow(p, {kAxis + side * 19.8, 78}, 2.6, WithAlpha(gold.lighter(130), 220));
  }
  // A fine chain with a drop in the accent colour.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(gold, 0.7));
  p.drawPath(SmoothPath({{113, 101}, {119, 112}, {125, 116}, {131, 112}, {137, 101}}, false));
  // Starts at (125, 116), the lowest point of the chain, so the two must move together.
  QPainterPath drop = SmoothPath({{125, 116}, {127.6, 120}, {125, 123.5}, {122.4, 120}}, true);
  FillShaded(p, drop, look.accent.lighter(160), look.accent.darker(130), {123, 116}, {127, 123},
             0.5);
}

}  // namespace stakko::assets
