/*
 * Fills in the fixed descriptions from which the portraits are painted: one shared table for the
 * reward pictures, and three single looks built afresh on each call. A look is plain data that the
 * painting code reads for colours, pose and cut, and its seed feeds the random numbers behind the
 * folds and sparkles of the dress. A field left out here keeps the default given in the struct.
 * The six colours from skin to lips have no such default, so every look has to set them.
 */
#include "resources/generator/looks.h"

namespace stakko::assets {

// The lambda runs once, on the first call, and the table then lives until the program ends, so the
// returned reference stays valid and nobody has to free it.
const std::array<Look, 5>& RewardLooks() {
  static const std::array<Look, 5> looks = [] {
    std::array<Look, 5> l;
    // Evening on the beach: a coral gown, long auburn waves.
    l[0].scene = Scene::kSunsetSea;
    l[0].hair = Hair::kLongWavy;
    l[0].dress = Dress::kGown;
    l[0].pose = Pose::kHandOnHip;
    l[0].skin = QColor(240, 200, 176);
    l[0].hair_colour = QColor(150, 62, 36);
    l[0].dress_colour = QColor(226, 84, 80);
    l[0].accent = QColor(248, 196, 96);
    l[0].eye_colour = QColor(70, 120, 90);
    l[0].lip_colour = QColor(200, 70, 80);
    l[0].head_tilt = -4;
    l[0].smile = 0.8;
    // Changing a seed redraws the random details. With 11 the folds start from 11 * 7 + 3 = 80 and
    // the pattern from 11 * 13 + 1 = 144.
    l[0].seed = 11;
    // Spring under the cherry trees: a sky-blue sundress and a black bob.
    l[1].scene = Scene::kBlossomGarden;
    l[1].hair = Hair::kBob;
    l[1].dress = Dress::kSundress;
    l[1].pose = Pose::kHandToHair;
    l[1].pattern = Pattern::kDots;
    l[1].skin = QColor(246, 216, 190);
    l[1].hair_colour = QColor(30, 26, 34);
    l[1].dress_colour = QColor(110, 170, 226);
    l[1].accent = QColor(236, 120, 160);
    l[1].eye_colour = QColor(80, 50, 36);
    l[1].lip_colour = QColor(216, 96, 120);
    l[1].head_tilt = 5;
    l[1].seed = 23;
    // A night in town: an emerald gown, fair hair in a bun.
    l[2].scene = Scene::kNightCity;
    l[2].hair = Hair::kBun;
    l[2].dress = Dress::kGown;
    l[2].pose = Pose::kHandsClasped;
    l[2].pattern = Pattern::kSparkles;
    l[2].skin = QColor(244, 210, 186);
    l[2].hair_colour = QColor(226, 184, 110);
    l[2].dress_colour = QColor(24, 140, 104);
    l[2].accent = QColor(210, 210, 230);
    l[2].eye_colour = QColor(60, 100, 160);
    l[2].lip_colour = QColor(180, 40, 60);
    l[2].head_tilt = 0;
    l[2].smile = 0.4;
    l[2].seed = 37;
    // Autumn walk: a burgundy dress with sleeves, a chestnut ponytail.
    l[3].scene = Scene::kAutumnPark;
    l[3].hair = Hair::kPonytail;
    l[3].dress = Dress::kLongSleeves;
    l[3].pose = Pose::kArmsDown;
    // The buttons sit at fixed heights from 118 to 170 and are clipped to the dress. This cut
    // closes up to about 108, so all five show; on the gown, open down to about 140, the top ones
    // would be cut away.
    l[3].pattern = Pattern::kButtons;
    l[3].skin = QColor(226, 180, 146);
    l[3].hair_colour = QColor(96, 54, 30);
    l[3].dress_colour = QColor(140, 36, 56);
    l[3].accent = QColor(232, 176, 70);
    l[3].eye_colour = QColor(96, 66, 40);
    l[3].lip_colour = QColor(186, 76, 76);
    l[3].head_tilt = 3;
    l[3].seed = 41;
    // Summer among the lavender: white linen, dark curls, a straw hat.
    l[4].scene = Scene::kLavenderField;
    l[4].hair = Hair::kCurly;
    l[4].dress = Dress::kTrousers;
    l[4].pose = Pose::kHandOnHip;
    l[4].skin = QColor(176, 120, 90);
    l[4].hair_colour = QColor(44, 30, 26);
    l[4].dress_colour = QColor(246, 242, 232);
    l[4].accent = QColor(150, 90, 190);
    l[4].eye_colour = QColor(60, 40, 30);
    l[4].lip_colour = QColor(170, 70, 90);
    l[4].hat = true;
    l[4].head_tilt = -3;
    l[4].smile = 1.0;
    l[4].seed = 53;
    return l;
  }();
  return looks;
}

// Pose, pattern and smile keep their defaults here: arms down, plain cloth and 0.6.
Look WellLook() {
  Look l;
  l.scene = Scene::kPlain;
  l.ground = QColor(236, 228, 214);
  l.hair = Hair::kLongWavy;
  l.dress = Dress::kGown;
  l.skin = QColor(240, 206, 184);
  l.hair_colour = QColor(110, 70, 50);
  l.dress_colour = QColor(120, 140, 190);
  l.accent = QColor(200, 170, 110);
  l.eye_colour = QColor(80, 110, 150);
  l.lip_colour = QColor(196, 96, 100);
  l.head_tilt = -6;
  l.seed = 61;
  return l;
}

Look SplashLook() {
  Look l;
  l.scene = Scene::kPlain;
  l.ground = QColor(244, 140, 30);
  l.hair = Hair::kLongWavy;
  l.dress = Dress::kSundress;
  l.skin = QColor(244, 210, 186);
  l.hair_colour = QColor(40, 28, 24);
  l.dress_colour = QColor(250, 244, 236);
  l.accent = QColor(220, 60, 40);
  l.eye_colour = QColor(70, 60, 40);
  l.lip_colour = QColor(200, 50, 60);
  l.head_tilt = 4;
  l.seed = 71;
  return l;
}

// The tilt is left at 0 as well, so this head is upright.
Look HighScoreLook() {
  Look l;
  l.scene = Scene::kPlain;
  l.ground = QColor(250, 246, 240);
  l.hair = Hair::kBob;
  l.dress = Dress::kLongSleeves;
  l.skin = QColor(240, 206, 184);
  l.hair_colour = QColor(120, 60, 40);
  l.dress_colour = QColor(60, 60, 90);
  l.accent = QColor(220, 170, 80);
  l.eye_colour = QColor(80, 110, 90);
  l.lip_colour = QColor(190, 70, 80);
  l.seed = 83;
  return l;
}

}  // namespace stakko::assets
