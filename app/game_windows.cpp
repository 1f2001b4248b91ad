#include "app/game_windows.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <initializer_list>
#include <utility>

#include "controls/placement.h"
#include "platform/window_parent.h"

namespace stakko {

bool MainWindowPictures::TakesPicture() const { return form1_.State().ScoreCounter == 0; }

void MainWindowPictures::ShowPicture(const QPixmap& picture) { form1_.Image2->setPixmap(picture); }

void MainWindowPictures::ConfirmPicture() { form1_.GetGame().ConfirmPicture(); }

const QScreen* MainWindowPictures::Screen() const { return ScreenHolding(&form1_); }

GameWindows::GameWindows(std::unique_ptr<RandomSource> random)
    : form1(std::move(random)), form9([this] { return form1.State().FinalScore; }) {
  // The windows that the main window opens stand on its monitor.
  form3.SetMainWindow(&form1);
  form9.SetMainWindow(&form1);
  // Where the compositor places them, they stand over the main window. On
  // X they place themselves, as they always have.
  if (CompositorPlacesWindows()) {
    for (QWidget* opened : std::initializer_list<QWidget*>{&form3, &form8, &form9}) {
      ShowOverOwner(*opened, form1);
    }
  }
  form1.SetAboutWindow(&form3, &form3);
  form1.SetChooserWindow(&form8, &form8);
  form1.SetHighScoreWindow(&form9, &form9);
}

}  // namespace stakko
