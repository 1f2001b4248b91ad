/*
 * Paints the standing woman of a look, in figure units with y growing downwards. PaintFigure works
 * from back to front, and later layers cover the joins of earlier ones: shadow, back hair, legs,
 * neck, dress, head, jewellery and arms. The body is built around the vertical line x = 125,
 * mostly from half outlines that are mirrored. Only the head layers are turned by the tilt, about
 * a point in the neck. The helpers leave their last pen and brush in the painter, so each sets
 * what it needs before drawing.
 */
#include <QLinearGradient>
#include <QPen>

#include <cmath>

#include "resources/generator/portrait_parts.h"

namespace stakko::assets {
namespace {

constexpr double kAxis = 125;  // the figure stands on the middle of the frame
// Lies inside the neck, so the head can tilt without coming off the shoulders.
const QPointF kNeckPivot(125, 96);

// The two tones derived from a base colour for shading: about 18% brighter, and about three
// quarters of the brightness.
QColor Light(const QColor& c) { return c.lighter(118); }
QColor Dark(const QColor& c) { return c.darker(135); }

// The spine must hold exactly three points, because PaintArm reads them by index and PaintHand
// takes the last as the wrist.
struct Arm {
  Points spine;  // shoulder, elbow, wrist
  QPointF hand_tip;
};

// Gives the arm on the right of the picture. Every pose starts at the same shoulder point, which
// lies inside the chest outline, so the joint stays covered whatever the arm does.
Arm RightArm(Pose pose) {
  switch (pose) {
    case Pose::kHandOnHip:
      return {{{151, 118}, {178, 166}, {157, 200}}, {148, 206}};
    case Pose::kHandToHair:
      return {{{151, 118}, {178, 76}, {152, 52}}, {144, 47}};
    case Pose::kHandsClasped:
      return {{{151, 118}, {161, 176}, {139, 208}}, {128, 214}};
    case Pose::kArmsDown:
      // Hanging arms leave the switch and use the return below, which also serves a value outside
      // the enum.
      break;
  }
  return {{{151, 118}, {162, 180}, {165, 240}}, {166, 262}};
}

// Reflects a copy about the axis: the shoulder at x = 151 moves to 250 - 151 = 99, and heights
// stay the same.
Arm Mirror(const Arm& arm) {
  Arm out = arm;
  for (QPointF& p : out.spine) p.setX(2 * kAxis - p.x());
  out.hand_tip.setX(2 * kAxis - out.hand_tip.x());
  return out;
}

void PaintHand(QPainter& p, const Arm& arm, const Look& look) {
  const QPointF wrist = arm.spine.back();
  // The middle point lets the hand swell between wrist and finger tips, with one width for each
  // point.
  const QPointF mid = (wrist + arm.hand_tip) / 2;
  const QPainterPath hand = Limb({wrist, mid, arm.hand_tip}, {3.6, 4.4, 2.4});
  FillSkin(p, hand, look.skin, wrist - QPointF(3, 0), arm.hand_tip + QPointF(3, 0), 1.2);
}

void PaintArm(QPainter& p, const Arm& arm, const Look& look) {
  const bool sleeve = look.dress == Dress::kLongSleeves;
  // Shoulder, elbow, the forearm's fullness below the elbow, wrist.
  const Points spine{arm.spine[0], arm.spine[1], arm.spine[1] + (arm.spine[2] - arm.spine[1]) * 0.3,
                     arm.spine[2]};
  const QPainterPath limb = Limb(spine, sleeve ? std::vector<double>{10, 7.2, 6.8, 5.6}
                                               : std::vector<double>{7.6, 4.8, 4.6, 3.1});
  const bool outer_is_right = arm.spine[0].x() > kAxis;
  // The light end lies toward the body and the dark end outside, on either arm. For the shoulder
  // at x = 151 they are at 141 and 159.
  const QPointF lit = arm.spine[0] + QPointF(outer_is_right ? -10 : 10, 0);
  const QPointF shaded = arm.spine[0] + QPointF(outer_is_right ? 8 : -8, 0);
  if (sleeve) {
    FillShaded(p, limb, Light(look.dress_colour), Dark(look.dress_colour), lit, shaded, 3);
  } else {
    FillSkin(p, limb, look.skin, lit, shaded, 2.2);
  }
  PaintHand(p, arm, look);
  if (sleeve) {  // a cuff in the accent colour closes the sleeve
    p.setPen(QPen(look.accent, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF d = arm.spine[2] - arm.spine[1];
    // A vector at right angles to the forearm, scaled to 5.6, the sleeve's value at the wrist, so
    // the cuff follows the arm's direction. Elbow and wrist must differ, or this divides by zero.
    const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y()) * 5.6;
    p.drawLine(arm.spine[2] - d * 0.04 + n, arm.spine[2] - d * 0.04 - n);
  }
}

void PaintLegs(QPainter& p, const Look& look) {
  const bool trousers = look.dress == Dress::kTrousers;
  for (int side : {1, -1}) {
    // Turns a distance from the axis into a position on the current side: x(13) is 138 on the
    // right and 112 on the left.
    auto x = [&](double dx) { return kAxis + side * dx; };
    // The gown reaches the floor, so no legs are painted beneath it. The shoes are, and the gown
    // then covers whatever lies above its hem.
    if (look.dress != Dress::kGown) {
      // Thigh, knee, the calf's curve, ankle.
      const QPainterPath leg = Limb(
          {{x(13), 228}, {x(14), 300}, {x(12), 362}, {x(12.8), 398}, {x(11), 440}, {x(10), 468}},
          {15, 11.5, 7.6, 8.2, 5.6, 4.4});
      FillSkin(p, leg, look.skin, {x(-2), 0}, {x(24), 0}, 2.2);
    }
    // Shoes: a slim pump, toes turned a little outwards.
    const QPainterPath shoe = SmoothPath(
        {{x(5), 470}, {x(15), 468}, {x(19), 480}, {x(17), 490}, {x(9), 491}, {x(5), 484}}, true);
    FillShaded(p, shoe, Light(look.accent), Dark(look.accent).darker(120), {x(5), 468},
               {x(18), 492}, 1);
  }
  // A second pass, after both shoes, lets the trouser hems at about 474 to 478 fall over the shoe
  // tops, which begin near 468.
  if (trousers) {
    const QColor c = look.dress_colour;
    for (int side : {1, -1}) {
      auto x = [&](double dx) { return kAxis + side * dx; };
      const QPainterPath leg = SmoothPath({{x(1), 222},
                                           {x(33), 220},
                                           {x(32), 300},
                                           {x(30), 400},
                                           {x(31), 474},
                                           {x(18), 478},
                                           {x(2), 474},
                                           {x(3), 380},
                                           {x(2), 260}},
                                          true);
      FillShaded(p, leg, Light(c), Dark(c), {x(0), 0}, {x(34), 0}, 4);
      // A faint crease down the front of each leg.
      p.setPen(QPen(WithAlpha(Dark(c).darker(120), 110), 1.1));
      p.drawPath(SmoothPath({{x(16), 232}, {x(17), 340}, {x(16), 470}}, false));
    }
  }
}

void PaintNeckAndShoulders(QPainter& p, const Look& look) {
  // Only the right half is listed. The first and last points lie on the axis, so the mirrored
  // halves meet without a gap.
  const QPainterPath chest = MirroredPath({{125, 84},
                                           {131.5, 84},
                                           {132, 99},
                                           {138, 107},
                                           {150, 111},
                                           {158, 116},
                                           {160, 126},
                                           {152, 140},
                                           {125, 146}},
                                          kAxis);
  FillSkin(p, chest, look.skin, {104, 100}, {165, 150}, 2.5);
  // The chin's shadow on the neck.
  Glow(p, {125, 94}, 9, WithAlpha(SkinShade(look.skin).darker(110), 110));
  // Collarbones.
  p.setPen(QPen(WithAlpha(SkinShade(look.skin), 120), 0.8, Qt::SolidLine, Qt::RoundCap));
  // The second line is the first one mirrored by hand: 131 becomes 119 and 146 becomes 104. Change
  // them together.
  p.drawPath(SmoothPath({{131, 111}, {138, 110}, {146, 112}}, false));
  p.drawPath(SmoothPath({{119, 111}, {112, 110}, {104, 112}}, false));
}

// Each outline runs from the middle of the neckline round the right side to the middle of the hem.
// All four cuts pass through (145, 186) at the waist, where PaintDress lays the sash, so a new cut
// should keep that point.
QPainterPath DressShape(const Look& look) {
  switch (look.dress) {
    case Dress::kGown:
      return MirroredPath({{125, 140},
                           {134, 131},
                           {146, 127},
                           {153, 131},
                           {152, 148},
                           {146, 170},
                           {145, 186},
                           {157, 222},
                           {166, 300},
                           {180, 400},
                           {196, 482},
                           {172, 490},
                           {148, 486},
                           {125, 491}},
                          kAxis);
    case Dress::kSundress:
      return MirroredPath({{125, 138},
                           {135, 131},
                           {146, 128},
                           {153, 131},
                           {152, 148},
                           {146, 170},
                           {145, 186},
                           {158, 220},
                           {170, 280},
                           {186, 330},
                           {170, 338},
                           {150, 333},
                           {125, 338}},
                          kAxis);
    case Dress::kLongSleeves:
      return MirroredPath({{125, 108},
                           {134, 105},
                           {146, 110},
                           {158, 116},
                           {160, 128},
                           {153, 150},
                           {146, 172},
                           {145, 186},
                           {158, 222},
                           {167, 300},
                           {176, 372},
                           {160, 378},
                           {140, 374},
                           {125, 378}},
                          kAxis);
    case Dress::kTrousers:
      // Only the top, which ends near 240. It overlaps the trouser legs that PaintLegs began at
      // about 220, and so hides their upper edge.
      return MirroredPath({{125, 134},
                           {133, 126},
                           {146, 124},
                           {154, 129},
                           {153, 150},
                           {147, 172},
                           {145, 186},
                           {156, 214},
                           {158, 236},
                           {125, 240}},
                          kAxis);
  }
  return {};
}

// Draws seven curves that start 5.5 units apart at the waist and fan out to about `spread` on
// either side at the hem, each shifted a little at random. The caller has to clip to the dress,
// since the outer ones can run past its edge.
void PaintFolds(QPainter& p, const Look& look, double top, double bottom, double spread) {
  // The numbers depend only on the look's seed. They are drawn in sequence, so an added or removed
  // call changes all folds after it.
  Dice dice(look.seed * 7 + 3);
  const QColor shade = WithAlpha(Dark(look.dress_colour).darker(115), 95);
  const QColor shine = WithAlpha(Light(look.dress_colour).lighter(115), 90);
  for (int i = -3; i <= 3; ++i) {
    const double x0 = kAxis + i * 5.5;
    const double x1 = kAxis + i * spread / 3.0 + dice.Uniform(-4, 4);
    const QPainterPath fold = SmoothPath(
        {{x0, top}, {(x0 + x1) / 2 + dice.Uniform(-3, 3), (top + bottom) / 2}, {x1, bottom}},
        false);
    // Even folds are dark and wide, odd ones bright and thin. The test against 0 also works for
    // negative i, where an odd number leaves -1.
    p.setPen(QPen(i % 2 == 0 ? shade : shine, i % 2 == 0 ? 2.2 : 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fold);
  }
}

// Dots, sparkles or buttons on the dress; drawn clipped to it.
void PaintPattern(QPainter& p, const Look& look, const QRectF& box) {
  Dice dice(look.seed * 13 + 1);
  p.setPen(Qt::NoPen);
  switch (look.pattern) {
    case Pattern::kPlain:
      return;
    case Pattern::kDots:
      for (double y = box.top() + 4; y < box.bottom(); y += 9) {
        // Shifts every other row by half a step. Rows are 9 apart, so they fall in turn into the
        // lower and upper half of 18: y = 130 leaves 4 and gets no shift, y = 139 leaves 13 and
        // gets 4.5.
        const double shift = std::fmod(y, 18) < 9 ? 0 : 4.5;
        for (double x = box.left() + shift; x < box.right(); x += 9) {
          p.setBrush(QColor(255, 255, 255, 200));
          p.drawEllipse(QPointF(x, y), 1.5, 1.5);
        }
      }
      return;
    case Pattern::kSparkles:
      // These are 140 attempts, not 140 sparkles. A spot is kept with a chance of 15% at the top
      // of the dress, 65% halfway down and 100% from 85% of the height onwards.
      for (int i = 0; i < 140; ++i) {
        const QPointF at(dice.Uniform(box.left(), box.right()),
                         dice.Uniform(box.top(), box.bottom()));
        // Denser toward the hem, like beads sewn on a gown.
        if (dice.Uniform(0, 1) > (at.y() - box.top()) / box.height() + 0.15) continue;
        Glow(p, at, dice.Uniform(1.2, 2.6), QColor(230, 255, 240, 200));
      }
      return;
    case Pattern::kButtons:
      for (int i = 0; i < 5; ++i) {
        p.setBrush(look.accent);
        // The heights are 118, 131, 144, 157 and 170, so the last button stays above the sash.
        p.drawEllipse(QPointF(kAxis, 118 + i * 13), 1.6, 1.6);
      }
      return;
  }
}

void PaintDress(QPainter& p, const Look& look) {
  const QPainterPath dress = DressShape(look);
  const QColor c = look.dress_colour;
  QLinearGradient across(70, 0, 180, 0);
  across.setColorAt(0, Dark(c));
  across.setColorAt(0.35, Light(c));
  across.setColorAt(0.6, c);
  across.setColorAt(1, Dark(c).darker(115));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(across);
  p.drawPath(dress);
  // From here to the restore, everything stays inside the dress. The folds, the pattern and the
  // sash rely on this, as they are drawn wider than the cloth.
  p.setClipPath(dress);
  const double hem = dress.boundingRect().bottom();
  // The spread grows with the length of the skirt: a hem at 338 gives about 43 units, one at 491
  // about 85. The trousers' top ends too soon below the waist for folds.
  if (look.dress != Dress::kTrousers) PaintFolds(p, look, 196, hem, (hem - 186) * 0.28);
  PaintPattern(p, look, dress.boundingRect());
  // The sash at the waist.
  p.setPen(QPen(look.accent, 7, Qt::SolidLine, Qt::FlatCap));
  p.drawPath(SmoothPath({{95, 184}, {125, 187}, {155, 184}}, false));
  p.setPen(QPen(WithAlpha(Light(look.accent), 150), 1.2));
  p.drawPath(SmoothPath({{95, 182}, {125, 185}, {155, 182}}, false));
  // Without this the closing outline would fill the dress again with the last brush and hide the
  // folds and the pattern. The clip leaves only the inner half of the stroke visible, as a soft
  // dark rim.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(WithAlpha(Dark(c).darker(140), 120), 2.5));
  p.drawPath(dress);
  p.restore();
  // The straps rise above the neckline, so they have to wait until the clip is gone.
  if (look.dress == Dress::kSundress) {  // straps
    p.setPen(QPen(Dark(c), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(143, 129), QPointF(141, 110));
    p.drawLine(QPointF(107, 129), QPointF(109, 110));
  }
}

}  // namespace

void PaintFigure(QPainter& p, const Look& look) {
  // Her shadow on the ground.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 55));
  p.drawEllipse(QPointF(kAxis + 10, 490), 52, 7);
  p.restore();

  p.save();
  // Moving to the pivot, turning and moving back rotates about the neck instead of the picture's
  // corner.
  p.translate(kNeckPivot);
  p.rotate(look.head_tilt);
  p.translate(-kNeckPivot);
  PaintHairBack(p, look);
  // Ends the tilt, so that legs, neck and dress are painted upright over the back hair.
  p.restore();

  PaintLegs(p, look);
  PaintNeckAndShoulders(p, look);
  PaintDress(p, look);

  p.save();
  p.translate(kNeckPivot);
  // Must be the same turn as for the back hair, or the face and the hair behind it would come
  // apart.
  p.rotate(look.head_tilt);
  p.translate(-kNeckPivot);
  PaintFace(p, look);
  PaintHairFront(p, look);
  if (look.hat) PaintHat(p, look);
  p.restore();

  PaintJewellery(p, look);
  // The arms come last, so a raised hand lies over the hair and a lowered one over the dress.
  const Arm right = RightArm(look.pose);
  // Only clasped hands need both arms in the pose; otherwise this arm hangs. Clasped finger tips
  // end at x = 128 and 122, close to either side of the axis, and the right hand is painted on
  // top.
  const Arm left =
      Mirror(RightArm(look.pose == Pose::kHandsClasped ? Pose::kHandsClasped : Pose::kArmsDown));
  PaintArm(p, left, look);
  PaintArm(p, right, look);
}

}  // namespace stakko::assets
