#include "app/game_windows.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace stakko {

bool MainWindowPictures::TakesPicture() const { return form1_.State().ScoreCounter == 0; }

void MainWindowPictures::ShowPicture(const QPixmap& picture) { form1_.Image2->setPixmap(picture); }

void MainWindowPictures::ConfirmPicture() { form1_.GetGame().ConfirmPicture(); }

const QScreen* MainWindowPictures::Screen() const { return form1_.screen(); }

GameWindows::GameWindows(std::unique_ptr<RandomSource> random)
    : form1(std::move(random)), form9([this] { return form1.State().FinalScore; }) {
  form1.SetAboutWindow(&form3, &form3);
  form1.SetChooserWindow(&form8, &form8);
  form1.SetHighScoreWindow(&form9, &form9);
}

}  // namespace stakko
