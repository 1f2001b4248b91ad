#pragma once

#include <memory>

#include "about/about_window.h"
#include "chooser/chooser_window.h"
#include "chooser/picture_target.h"
#include "engine/random_source.h"
#include "scores/high_score_window.h"
#include "screen/main_window.h"

namespace stakko {

// The chooser's pictures go into the main window: its picture panel takes
// them until the first row has counted, and OK confirms the choice to its
// game.
class MainWindowPictures final : public PictureTarget {
 public:
  explicit MainWindowPictures(TForm1& form1) : form1_(form1) {}

  bool TakesPicture() const override;
  void ShowPicture(const QPixmap& picture) override;
  void ConfirmPicture() override;
  const QScreen* Screen() const override;

 private:
  TForm1& form1_;
};

// The four windows that live for the whole run, made in their order (main
// window, About, chooser, high scores) and connected: the main window shows
// the other three and hands them the language switch.
class GameWindows {
 public:
  // Without a random source the game draws from the clock-seeded one.
  explicit GameWindows(std::unique_ptr<RandomSource> random = nullptr);

  TForm1 form1;
  TForm3 form3;
  MainWindowPictures pictures{form1};
  TForm8 form8{&pictures};
  TForm9 form9;
};

}  // namespace stakko
