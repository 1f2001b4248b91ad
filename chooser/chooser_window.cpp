#include "chooser/chooser_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include <array>
#include <string>
#include <utility>

#include "chooser/chooser_layout.h"
#include "chooser/picture_file.h"
#include "chooser/picture_target.h"
#include "controls/controls.h"
#include "controls/look.h"
#include "controls/on_screen_picture.h"
#include "controls/picture_choice.h"
#include "controls/placement.h"
#include "controls/speed_button.h"
#include "platform/error_box.h"
#include "platform/window_fonts.h"
#include "resource_access/animated_cursor.h"
#include "resource_access/resources.h"

namespace stakko {

namespace {

constexpr char kCaption[] = "Ваш Выбор ...";
constexpr char kLabel1Text[] = "Когда выбираешь - ";
constexpr char kLabel2Text[] = "выбирай ЛУЧШЕЕ.";
// What the language switch writes; the Russian forms differ from the ones
// the window starts with.
constexpr Translation kLabel1Texts{"When you choice -", "Когда выбираешь -"};
constexpr Translation kLabel2Texts{"choice THE BEST!", "выбирай Лучшее."};
constexpr Translation kCaptionTexts{"Your choice...", "Ваш выбор..."};
// What a screen reader calls the thumbnails, counted from the left, and OK.
constexpr Translation kPictureName{"Picture %1", "Картинка %1"};
constexpr Translation kOkName{"OK", "ОК"};

// ChosenPicture while nothing has been clicked in this showing.
constexpr std::uint8_t kNothingChosen = 125;
// The large picture of thumbnail n is resource n + 5.
constexpr std::uint8_t kLargeOffset = 5;

constexpr FontSetting kWindowFont{"MS Sans Serif", 10};
constexpr int kMottoPixels = 19;

QFont MottoFont() {
  QFont font(QStringLiteral("Times New Roman"));
  font.setPixelSize(kMottoPixels);
  font.setBold(true);
  font.setItalic(true);
  font.setStyleHint(QFont::Serif);
  return font;
}

// A transparent label over the tiled background. It is fitted to its text
// at each showing (FitMotto): its serif face is loaded when the window is
// first shown, not at the start.
QLabel* MakeMottoLabel(QWidget* parent, const char* text, QPoint at) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setFont(MottoFont());
  label->move(at);
  return label;
}

QLabel* MakePictureBox(QWidget* parent, const QRect& bounds) {
  auto* box = new QLabel(parent);
  box->setScaledContents(true);
  box->setGeometry(bounds);
  return box;
}

}  // namespace

TForm8::TForm8(PictureTarget* target, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      target_(target) {
  setObjectName(QStringLiteral("Form8"));
  UseClassicColours(*this);
  LoadWindowFonts();
  setFont(MakeFont(kWindowFont));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFixedSize(chooser_layout::kClientArea);
  CreateControls();
  FormCreate();
}

void TForm8::CreateControls() {
  Bevel1 = new Bevel(Bevel::Shape::kFrame, this);
  Bevel1->setGeometry(chooser_layout::kBevel1);
  Bevel2 = new Bevel(Bevel::Shape::kFrame, this);
  Bevel2->setGeometry(chooser_layout::kBevel2);
  CreateThumbnails();
  RxSpeedButton1 = new SpeedButton(this);
  RxSpeedButton1->SetFlat(true);
  RxSpeedButton1->SetGlyph(LoadGlyph("TForm8.RxSpeedButton1"));
  RxSpeedButton1->move(chooser_layout::kRxSpeedButton1.topLeft());
  RxSpeedButton1->setFocusPolicy(Qt::TabFocus);
  connect(RxSpeedButton1, &SpeedButton::clicked, this, &TForm8::RxSpeedButton1Click);
  Image6 = MakePictureBox(this, chooser_layout::kImage6);
  Image7 = new OnScreenPicture([] { return LoadJpeg("TForm8.Image7"); }, this);
  Image7->move(chooser_layout::kImage7);
  Image7->adjustSize();
  CreateMotto();
  OrderForKeyboard();
  NameControls();
}

void TForm8::CreateThumbnails() {
  using Handler = void (TForm8::*)();
  const std::array<std::pair<PictureChoice**, Handler>, 5> thumbnails{{
      {&Image1, &TForm8::Image1Click},
      {&Image2, &TForm8::Image2Click},
      {&Image3, &TForm8::Image3Click},
      {&Image4, &TForm8::Image4Click},
      {&Image5, &TForm8::Image5Click},
  }};
  for (std::size_t k = 0; k < thumbnails.size(); ++k) {
    auto* box = new PictureChoice(this);
    box->setScaledContents(true);
    box->setGeometry(QRect(chooser_layout::kThumbnailAt[k], chooser_layout::kThumbnailBox));
    const Handler handler = thumbnails[k].second;
    // A picture that cannot be loaded is reported here, where the click
    // starts, and the window goes on.
    connect(box, &ClickLabel::clicked, this,
            [this, handler] { ReportErrors([this, handler] { (this->*handler)(); }); });
    *thumbnails[k].first = box;
  }
}

void TForm8::OrderForKeyboard() {
  const std::array<QWidget*, 6> order{Image1, Image5, Image4, Image3, Image2, RxSpeedButton1};
  for (std::size_t k = 1; k < order.size(); ++k) {
    setTabOrder(order[k - 1], order[k]);
  }
}

void TForm8::NameControls() {
  const std::array<PictureChoice*, 5> from_left{Image1, Image5, Image4, Image3, Image2};
  for (std::size_t k = 0; k < from_left.size(); ++k) {
    from_left[k]->setAccessibleName(Pick(kPictureName, english_).arg(k + 1));
  }
  RxSpeedButton1->setAccessibleName(Pick(kOkName, english_));
}

// A thumbnail counts as chosen from its click on, even where its pictures
// could not be loaded: OK confirms it all the same.
void TForm8::ShowChosenState() {
  const std::array<PictureChoice*, 5> boxes{Image1, Image2, Image3, Image4, Image5};
  for (int number = 1; number <= static_cast<int>(boxes.size()); ++number) {
    boxes[number - 1]->SetChosen(chosen_picture_ == number ||
                                 chosen_picture_ == number + kLargeOffset);
  }
}

void TForm8::CreateMotto() {
  Label1 = MakeMottoLabel(this, kLabel1Text, chooser_layout::kLabel1);
  Label2 = MakeMottoLabel(this, kLabel2Text, chooser_layout::kLabel2);
}

void TForm8::FormCreate() {
  InstallAnimatedCursor(*this);
  RxSpeedButton1->resize(chooser_layout::kRxSpeedButton1.size());
  BackgroundTile = QPixmap::fromImage(LoadBitmap("BITMAP_4"));
  chosen_picture_ = kNothingChosen;
  // A thumbnail that cannot be loaded leaves it and those after it empty;
  // the window is made all the same.
  ReportErrors([this] { LoadThumbnails(); });
}

// Each thumbnail goes through its file, read back as far as its header
// here, so that one that cannot be made, read or taken for a picture is
// reported as the window is made; the pictures themselves are decoded and
// held only while the window shows (ShowThumbnails).
void TForm8::LoadThumbnails() {
  thumbnails_loaded_ = 0;
  for (int number = 1; number <= static_cast<int>(Thumbnails().size()); ++number) {
    const PictureFile file(number, kThumbnailSuffix);
    file.Check();
    thumbnails_loaded_ = number;
  }
}

std::array<QLabel*, 5> TForm8::Thumbnails() const {
  return {Image1, Image2, Image3, Image4, Image5};
}

// The bytes that went through each file are decoded again, straight from
// the program's resources: the same picture, without a file each showing.
void TForm8::ShowThumbnails() {
  const std::array<QLabel*, 5> boxes = Thumbnails();
  for (int number = 1; number <= thumbnails_loaded_; ++number) {
    boxes[number - 1]->setPixmap(
        QPixmap::fromImage(DecodeJpeg(LoadRawData("RCDATA_" + std::to_string(number)))));
  }
}

void TForm8::DropThumbnails() {
  for (QLabel* box : Thumbnails()) {
    box->clear();
  }
}

void TForm8::FormShow() {
  chosen_picture_ = kNothingChosen;
  ShowChosenState();
  Image6->hide();
  FitMotto();
}

void TForm8::FormPaint() {
  QPainter painter(this);
  painter.drawTiledPixmap(rect(), BackgroundTile);
  for (const Bevel* bevel : {Bevel1, Bevel2}) {
    PaintBevel(painter, *bevel);
  }
}

void TForm8::FormClose() {}

// The next showing starts with the preview hidden: the thumbnail it showed
// need not be kept until then.
void TForm8::DropPreview() { Image6->clear(); }

void TForm8::Image1Click() { ThumbnailClick(1); }
void TForm8::Image2Click() { ThumbnailClick(2); }
void TForm8::Image3Click() { ThumbnailClick(3); }
void TForm8::Image4Click() { ThumbnailClick(4); }
void TForm8::Image5Click() { ThumbnailClick(5); }

void TForm8::ThumbnailClick(int number) {
  chosen_picture_ = static_cast<std::uint8_t>(number + kLargeOffset);
  ShowChosenState();
  ShowChosenPicture();
}

void TForm8::ShowChosenPicture() {
  const std::uint8_t large = chosen_picture_;
  Image6->show();
  {
    const PictureFile file(large, kLargeSuffix);
    // Once a row has counted, the main window keeps the picture it is
    // uncovering.
    if (target_ != nullptr && target_->TakesPicture()) {
      target_->ShowPicture(QPixmap::fromImage(file.Load()));
    }
  }
  chosen_picture_ = static_cast<std::uint8_t>(large - kLargeOffset);
  const PictureFile thumbnail(chosen_picture_, kThumbnailSuffix);
  Image6->setPixmap(QPixmap::fromImage(thumbnail.Load()));
}

void TForm8::RxSpeedButton1Click() {
  if (chosen_picture_ == kNothingChosen) {
    return;
  }
  if (target_ != nullptr) {
    target_->ConfirmPicture();
  }
  close();
}

void TForm8::FollowLanguage(bool english) {
  Label1->setText(Pick(kLabel1Texts, english));
  Label1->adjustSize();
  Label2->setText(Pick(kLabel2Texts, english));
  Label2->adjustSize();
  setWindowTitle(Pick(kCaptionTexts, english));
  english_ = english;
  NameControls();
}

// The language switch writes new texts into the motto labels; they grow or
// shrink to fit them.
void TForm8::FitMotto() {
  Label1->adjustSize();
  Label2->adjustSize();
}

// The first showing stands in the middle of the desktop; later ones keep
// the place where the player left the window.
void TForm8::CentreOnDesktop() {
  // On the monitor that holds the main window.
  stakko::CentreOnDesktop(*this, target_ != nullptr ? target_->Screen() : nullptr);
  placed_ = true;
}

bool TForm8::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    FitMotto();
  }
  return QDialog::event(event);
}

void TForm8::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the window's own showing, not the window system's re-showing.
  if (event->spontaneous()) {
    return;
  }
  if (!placed_) {
    CentreOnDesktop();
  }
  ReportErrors([this] { ShowThumbnails(); });
  FormShow();
}

void TForm8::paintEvent(QPaintEvent* /*event*/) { FormPaint(); }

void TForm8::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm8::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) {
    DropPreview();
    DropThumbnails();
  }
}

void TForm8::closeEvent(QCloseEvent* event) {
  FormClose();
  QDialog::closeEvent(event);
}

}  // namespace stakko
