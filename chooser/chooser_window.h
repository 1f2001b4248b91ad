#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>
#include <cstdint>

#include "controls/language.h"
#include "controls/picture_choice.h"

class QKeyEvent;
class QLabel;

namespace stakko {

class Bevel;
class ClickLabel;
class OnScreenPicture;
class PictureTarget;
class SpeedButton;

// The picture chooser: five thumbnails, a click on one puts its large
// picture into the main window's picture panel (while nothing has been
// scored yet) and into the preview, and OK confirms the choice for the game
// to uncover. Made once at start-up and shown modally by the main window's
// chooser button; a running game goes on behind it.
class TForm8 : public QDialog, public LanguageFollower {
  Q_OBJECT

 public:
  // The target (the main window) receives the large pictures and the
  // confirmation; without one (a window made on its own) a click shows only
  // the preview.
  explicit TForm8(PictureTarget* target = nullptr, QWidget* parent = nullptr);

  // 125 until a thumbnail is clicked in this showing, then the clicked
  // thumbnail's number (1 to 5).
  std::uint8_t ChosenPicture() const { return chosen_picture_; }

  // Handlers of the thumbnails (Image1 to Image5) and of OK. A picture that
  // cannot be loaded raises PictureFileError or PictureError.
  void Image1Click();
  void Image2Click();
  void Image3Click();
  void Image4Click();
  void Image5Click();
  void RxSpeedButton1Click();

  // The caption and the motto in the other language.
  void FollowLanguage(bool english) override;

  // Controls, in stacking order, under the names the game's layout gives
  // them; Qt's parents own them.
  Bevel* Bevel1 = nullptr;                // frame of the five thumbnails
  Bevel* Bevel2 = nullptr;                // frame of the preview
  PictureChoice* Image1 = nullptr;        // thumbnail of picture 1
  PictureChoice* Image2 = nullptr;        // thumbnail of picture 2
  PictureChoice* Image3 = nullptr;        // thumbnail of picture 3
  PictureChoice* Image4 = nullptr;        // thumbnail of picture 4
  PictureChoice* Image5 = nullptr;        // thumbnail of picture 5
  SpeedButton* RxSpeedButton1 = nullptr;  // OK: confirms the clicked picture
  QLabel* Image6 = nullptr;               // preview of the clicked thumbnail
  OnScreenPicture* Image7 = nullptr;      // the rose
  // The two lines of the motto; the language switch rewrites their texts
  // and they fit themselves to them.
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape does not close the window: its close box or OK after a click do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void CreateThumbnails();
  void CreateMotto();
  void FormCreate();
  void LoadThumbnails();
  std::array<QLabel*, 5> Thumbnails() const;
  void ShowThumbnails();
  void DropThumbnails();
  void FormShow();
  void FormPaint();
  void FormClose();
  void DropPreview();
  void ThumbnailClick(int number);
  void ShowChosenPicture();
  void FitMotto();
  // The thumbnails from the left, then OK: the way Tab and the arrows go.
  void OrderForKeyboard();
  void NameControls();
  void ShowChosenState();
  void CentreOnDesktop();

  PictureTarget* target_;
  QPixmap BackgroundTile;  // the striped tile of the background
  std::uint8_t chosen_picture_ = 0;
  bool placed_ = false;
  bool english_ = false;
  // How many thumbnails, from the first, loaded when the window was made:
  // those are shown at every showing.
  int thumbnails_loaded_ = 0;
};

}  // namespace stakko
