#pragma once

// Our illustrated women: a full-length figure drawn in a 250 x 500 frame
// ("figure units"), standing in one of several scenes. The same drawing,
// cropped, gives the head-and-shoulders views.

#include <QColor>
#include <QImage>
#include <QRectF>

namespace stakko::assets {

enum class Hair { kLongWavy, kBob, kBun, kPonytail, kCurly };
enum class Dress { kGown, kSundress, kLongSleeves, kTrousers };
enum class Pose { kArmsDown, kHandOnHip, kHandToHair, kHandsClasped };
enum class Pattern { kPlain, kDots, kSparkles, kButtons };
enum class Scene { kSunsetSea, kBlossomGarden, kNightCity, kAutumnPark, kLavenderField, kPlain };

struct Look {
  Scene scene = Scene::kPlain;
  QColor ground = Qt::white;  // the backdrop of the plain scene
  Hair hair = Hair::kLongWavy;
  Dress dress = Dress::kGown;
  Pose pose = Pose::kArmsDown;
  Pattern pattern = Pattern::kPlain;
  QColor skin;
  QColor hair_colour;
  QColor dress_colour;
  QColor accent;  // sash, necklace, hat band
  QColor eye_colour;
  QColor lip_colour;
  bool hat = false;
  double smile = 0.6;    // 0 calm .. 1 a clear smile
  double head_tilt = 0;  // degrees, positive leans the head to her left (our right)
  unsigned seed = 1;
};

constexpr double kFigureWidth = 250;
constexpr double kFigureHeight = 500;
// Head and shoulders, in figure units: the crop of the thumbnails.
inline QRectF HeadAndShouldersRect() { return {70, 24, 110, 110}; }

// Paints the look (scene and figure) with `scale` pixels per figure unit.
QImage PaintPortrait(const Look& look, double scale);

// The part `area` (figure units) of the portrait, smoothly scaled to `size`.
QImage PortraitView(const Look& look, const QRectF& area, QSize size);

}  // namespace stakko::assets
