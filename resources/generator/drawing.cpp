/*
 * Turns lists of control points into smooth painter paths and fills them with shaded gradients.
 * MirroredPath and Limb both build one closed loop of points and hand it to SmoothPath, and
 * FillSkin derives two tones from one skin colour before it calls FillShaded. The two fill
 * routines that change painter state, FillShaded and Glow, save and restore it, so callers keep
 * their own pen, brush and clip.
 */
#include "resources/generator/drawing.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace stakko::assets {

// Neighbour lookups wrap round on a closed curve. On an open one they clamp, so an end point
// stands in for its own missing neighbour. A single open point yields a path with a move and no
// curve.
QPainterPath SmoothPath(const Points& pts, bool closed) {
  QPainterPath path;
  const int n = static_cast<int>(pts.size());
  if (n == 0) return path;
  path.moveTo(pts[0]);
  const int segments = closed ? n : n - 1;
  auto at = [&](int i) {
    if (closed) return pts[(i % n + n) % n];
    return pts[std::clamp(i, 0, n - 1)];
  };
  for (int i = 0; i < segments; ++i) {
    const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // A sixth of the chord between neighbours is the Bezier form of the Catmull-Rom tangent, so
    // adjoining segments meet without a kink.
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  if (closed) path.closeSubpath();
  return path;
}

QPainterPath MirroredPath(const Points& right_half, double axis) {
  Points loop = right_half;
  // Walking back from bottom to top keeps the loop in one direction. With axis 50, a point at x =
  // 70 comes back at x = 30.
  for (auto it = right_half.rbegin(); it != right_half.rend(); ++it) {
    const QPointF mirrored(2 * axis - it->x(), it->y());
    if (std::abs(mirrored.x() - it->x()) < 1e-6) continue;  // points on the axis once
    loop.push_back(mirrored);
  }
  return SmoothPath(loop, true);
}

// The spine needs at least two points, and w one entry for each of them.
QPainterPath Limb(const Points& spine, const std::vector<double>& w) {
  const int n = static_cast<int>(spine.size());
  Points left, right;
  for (int i = 0; i < n; ++i) {
    const QPointF a = spine[std::max(0, i - 1)], b = spine[std::min(n - 1, i + 1)];
    QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len > 0) d /= len;
    const QPointF normal(-d.y(), d.x());
    left.push_back(spine[i] + normal * w[i]);
    right.push_back(spine[i] - normal * w[i]);
  }
  auto direction = [&](int from, int to) {
    QPointF d = spine[to] - spine[from];
    const double len = std::hypot(d.x(), d.y());
    return len > 0 ? d / len : d;
  };
  Points loop = left;
  // The extra point lies one half-width beyond the end, which lets the curve round off there.
  loop.push_back(spine[n - 1] + direction(n - 2, n - 1) * w[n - 1]);
  loop.insert(loop.end(), right.rbegin(), right.rend());
  loop.push_back(spine[0] + direction(1, 0) * w[0]);
  return SmoothPath(loop, true);
}

void FillShaded(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark,
                QPointF from, QPointF to, double rim) {
  QLinearGradient g(from, to);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(shape);
  if (rim > 0) {
    // The clip cuts away the outer half of each stroke, so a pen of rim * 2 darkens a band just
    // rim wide inside the edge.
    p.setClipPath(shape, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(WithAlpha(dark, 70), rim * 2));
    p.drawPath(shape);
    p.setPen(QPen(WithAlpha(dark.darker(118), 90), rim * 0.5));
    p.drawPath(shape);
  }
  p.restore();
}

void Glow(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  QRadialGradient g(centre, radius);
  g.setColorAt(0, colour);
  g.setColorAt(1, WithAlpha(colour, 0));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

QColor Mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor SkinLight(const QColor& skin) { return Mix(skin, QColor(255, 244, 236), 0.35); }

// Red keeps the largest share: (200, 150, 100) becomes (172, 102, 62). The result is opaque
// whatever alpha the skin had.
QColor SkinShade(const QColor& skin) {
  return QColor::fromRgbF(skin.redF() * 0.86, skin.greenF() * 0.68, skin.blueF() * 0.62);
}

void FillSkin(QPainter& p, const QPainterPath& shape, const QColor& skin, QPointF from, QPointF to,
              double rim) {
  FillShaded(p, shape, SkinLight(skin), SkinShade(skin), from, to, rim);
}

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace stakko::assets
