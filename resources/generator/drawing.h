#pragma once

// Small drawing helpers shared by the generator's painters: smooth outlines
// through control points, tapered limbs, shaded fills.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <random>
#include <vector>

namespace stakko::assets {

using Points = std::vector<QPointF>;

// A Catmull-Rom curve through the points, as cubic Bezier segments.
QPainterPath SmoothPath(const Points& points, bool closed);

// A closed outline given by its right half from top to bottom; the left half
// is the mirror image about x = axis.
QPainterPath MirroredPath(const Points& right_half, double axis);

// A tapered tube along a polyline: one half-width per point, round ends.
QPainterPath Limb(const Points& spine, const std::vector<double>& half_widths);

// Fills a shape with a light-to-dark gradient along the given direction and
// darkens its rim a little, which reads as roundness.
void FillShaded(QPainter& p, const QPainterPath& shape, const QColor& light, const QColor& dark,
                QPointF from, QPointF to, double rim = 5.0);

// A soft round glow (radial gradient fading to transparent).
void Glow(QPainter& p, QPointF centre, double radius, const QColor& colour);

QColor Mix(const QColor& a, const QColor& b, double t);
// Skin lit and in shadow: shadows on skin go warm (red-brown), never grey.
QColor SkinLight(const QColor& skin);
QColor SkinShade(const QColor& skin);
void FillSkin(QPainter& p, const QPainterPath& shape, const QColor& skin, QPointF from, QPointF to,
              double rim = 3.0);
QColor WithAlpha(QColor c, int alpha);

// Deterministic randomness so every run of the generator paints the same.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}
  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine_);
  }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace stakko::assets
