#include "about/about_window.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "controls/controls.h"
#include "controls/look.h"
#include "controls/placement.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/window_fonts.h"
#include "resource_access/animated_cursor.h"
#include "resource_access/resources.h"

namespace stakko {

namespace {

// The title and the download line in both languages. The English title
// begins with the Cyrillic capital А.
constexpr Translation kCaptionTexts{"Аbout", "О программе"};
// The English title begins with a Cyrillic letter, which a speech
// synthesizer would spell out: screen readers are given the word itself.
constexpr Translation kNameTexts{"About", "О программе"};
constexpr Translation kLabel4Texts{"Check for Update right now",
                                   "Скачай новую версию прямо сейчас"};

constexpr char kCaption[] = "О программе";
constexpr char kLabel4Text[] = "Скачай новую версию прямо сейчас";
constexpr char kLabel3Hint[] = "Click me right now!";
constexpr char kTitleAnimation[] = "TForm3.RxGIFAnimator1";
constexpr char kTileName[] = "BITMAP_4";

constexpr FontSetting kWindowFont{"Arial", 11};
const QColor kLinkColour(0, 0, 255);
const QColor kFrameShadow(128, 128, 128);
const QColor kFrameHighlight(255, 255, 255);
constexpr int kInnerBorder = 2;

// Places as designed. FormCreate sizes the window from the picture and
// centres every left; the tops stay.
constexpr QPoint kLabel4Design{32, 56};
constexpr QPoint kLabel3Design{13, 72};
constexpr QRect kAnimatorDesign{13, 13, 200, 40};
constexpr QRect kBevel1Design{13, 13, 196, 44};
// The window is 20 pixels wider than the picture on either side, and three
// bevels high.
constexpr int kSideMargins = 40;
constexpr int kHeightInBevels = 3;
// The animation opens on its third frame; the first step goes to the first.
constexpr int kFirstFrame = 2;

// A lowered frame: an etched line round its rectangle, drawn over whatever
// lies under it, here the edge of the title picture.
class LoweredFrame : public QWidget {
 public:
  explicit LoweredFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // A light rectangle one pixel in and down, a dark one over it. A
    // stroked QRect reaches one pixel past its width and height.
    painter.setPen(kFrameHighlight);
    painter.drawRect(QRect(1, 1, width() - 2, height() - 2));
    painter.setPen(kFrameShadow);
    painter.drawRect(QRect(0, 0, width() - 2, height() - 2));
  }
};

// A transparent label of plain text that fits its text.
QLabel* MakeLabel(QWidget* parent, const QString& text, QPoint at) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->move(at);
  label->adjustSize();
  return label;
}

}  // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromUtf8(kCaption));
  setAccessibleName(Pick(kNameTexts, false));
  UseClassicColours(*this);
  LoadWindowFonts();
  setFont(MakeFont(kWindowFont));
  client_ = new QWidget(this);
  client_->installEventFilter(this);
  CreateControls();
  FormCreate();
}

void TForm3::CreateControls() {
  Label4 = MakeLabel(client_, QString::fromUtf8(kLabel4Text), kLabel4Design);
  // A link: screen readers hear the address as one and can follow it.
  Label3 = new ClickLabel(client_);
  Label3->SetCaption(HomePageAddress());
  Label3->move(kLabel3Design);
  QPalette link = Label3->palette();
  link.setColor(QPalette::WindowText, kLinkColour);
  Label3->setPalette(link);
  Label3->setToolTip(QString::fromLatin1(kLabel3Hint));
  connect(Label3, &ClickLabel::clicked, this, &TForm3::Label3Click);
  CreateAnimation();
  Bevel1 = new LoweredFrame(client_);
  Bevel1->setGeometry(kBevel1Design);
}

void TForm3::CreateAnimation() {
  RxGIFAnimator1 = new QLabel(client_);
  RxGIFAnimator1->setGeometry(kAnimatorDesign);
  // The animation runs by this clock from now on, shown or not.
  animation_clock_.start();
  catch_up_.setSingleShot(true);
  catch_up_.setTimerType(Qt::PreciseTimer);
  connect(&catch_up_, &QTimer::timeout, this, [this] {
    // The frame's time is up: on to the next, and from there by itself.
    animation_->setPaused(false);
    animation_->jumpToFrame(catch_up_frame_);
  });
}

QMovie* TForm3::MakeAnimation() {
  auto* movie = new QMovie(this);
  // The movie reads the picture's bytes from a buffer it owns, so that the
  // bytes outlive every read.
  auto* bytes = new QBuffer(movie);
  bytes->setData(LoadRawData(kTitleAnimation));
  bytes->open(QIODevice::ReadOnly);
  movie->setDevice(bytes);
  movie->setFormat("gif");
  // A movie that keeps no frames cannot jump on its first run.
  movie->setCacheMode(QMovie::CacheAll);
  return movie;
}

// The frames' delays are all the window keeps of its animation while it is
// hidden; the frames themselves come with each showing. They are read at
// the first showing, not as the window is made: reading a GIF loads the
// toolkit's picture readers.
void TForm3::ReadFrameDelays() {
  const std::unique_ptr<QMovie> movie(MakeAnimation());
  for (int frame = 0; frame < movie->frameCount(); ++frame) {
    movie->jumpToFrame(frame);
    frame_delays_.push_back(movie->nextFrameDelay());
  }
}

// Starting steps once before it shows, so the movie starts from the frame
// before the first; it holds still there until the showing catches it up.
void TForm3::ShowAnimation() {
  if (frame_delays_.empty()) ReadFrameDelays();
  animation_ = MakeAnimation();
  animation_->jumpToFrame(kFirstFrame - 1);
  RxGIFAnimator1->setMovie(animation_);
  animation_->start();
  HoldAnimation();
  CatchUpAnimation();
}

void TForm3::DropAnimation() {
  catch_up_.stop();
  RxGIFAnimator1->clear();
  delete animation_;
  animation_ = nullptr;
}

std::pair<int, int> TForm3::FrameAt(const std::vector<int>& delays, int first, qint64 elapsed_ms) {
  const int frames = static_cast<int>(delays.size());
  qint64 cycle = 0;
  for (const int delay : delays) cycle += std::max(delay, 0);
  if (frames == 0 || cycle == 0) return {first, 0};
  qint64 into = elapsed_ms % cycle;
  int frame = first % frames;
  while (into >= delays[frame]) {
    into -= delays[frame];
    frame = (frame + 1) % frames;
  }
  return {frame, static_cast<int>(delays[frame] - into)};
}

void TForm3::HoldAnimation() {
  catch_up_.stop();
  animation_->setPaused(true);
}

void TForm3::CatchUpAnimation() {
  if (animation_->state() != QMovie::Paused || frame_delays_.empty()) return;
  const auto [frame, remaining] = FrameAt(frame_delays_, kFirstFrame, animation_clock_.elapsed());
  animation_->jumpToFrame(frame);
  catch_up_frame_ = (frame + 1) % static_cast<int>(frame_delays_.size());
  catch_up_.start(remaining);
}

void TForm3::FormCreate() {
  InstallAnimatedCursor(*this);
  BackgroundTile = LoadBitmap(kTileName);
  Bevel1->resize(RxGIFAnimator1->width(), Bevel1->height());
  const int window_width = RxGIFAnimator1->width() + kSideMargins;
  Bevel1->resize(Bevel1->width(), RxGIFAnimator1->height());
  const int window_height = Bevel1->height() * kHeightInBevels;
  // The frame is the window manager's: the window's own area is the whole
  // of the design's size, its inner border included. The controls stand in
  // the client area inside that border, placed from the window's width.
  setFixedSize(window_width, window_height);
  client_->setGeometry(rect().adjusted(kInnerBorder, kInnerBorder, -kInnerBorder, -kInnerBorder));
  Label4->move(HalfToEven(window_width - Label4->width()), Label4->y());
  Label3->move(HalfToEven(window_width - Label3->width()), Label3->y());
  Bevel1->move(HalfToEven(window_width - Bevel1->width()), Bevel1->y());
  RxGIFAnimator1->move(HalfToEven(window_width - RxGIFAnimator1->width()), RxGIFAnimator1->y());
}

void TForm3::SetLabel4Caption(const QString& text) {
  Label4->setText(text);
  Label4->adjustSize();
}

void TForm3::CentreLabel4() { Label4->move(HalfToEven(width() - Label4->width()), Label4->y()); }

void TForm3::Label3Click() { OpenWebPage(HomePageAddress()); }

void TForm3::paintEvent(QPaintEvent* /*event*/) { PaintInnerBorder(); }

// The band between the window's edge and its client area: the window's own
// colour, the button face.
void TForm3::PaintInnerBorder() {
  QPainter painter(this);
  painter.fillRect(rect(), kButtonFace);
}

// The tile covers the client area from its top-left corner, as far as the
// window's width and height reach (the rest is clipped); the labels are
// drawn over it.
void TForm3::FormPaint() {
  if (BackgroundTile.isNull()) {
    return;
  }
  QPainter painter(client_);
  for (int y = 0; y < height(); y += BackgroundTile.height()) {
    for (int x = 0; x < width(); x += BackgroundTile.width()) {
      painter.drawImage(x, y, BackgroundTile);
    }
  }
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Paint) {
    FormPaint();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TForm3::setVisible(bool visible) {
  if (visible) {
    // The window manager's frame is known once the window has been shown:
    // the first showing centres the window's own area, later ones the frame.
    CentreOnDesktop(*this, ScreenHolding(main_window_));
    if (animation_ == nullptr) {
      ShowAnimation();
    } else {
      CatchUpAnimation();
    }
  } else if (animation_ != nullptr) {
    DropAnimation();
  }
  QDialog::setVisible(visible);
}

void TForm3::FollowLanguage(bool english) {
  setWindowTitle(Pick(kCaptionTexts, english));
  setAccessibleName(Pick(kNameTexts, english));
  SetLabel4Caption(Pick(kLabel4Texts, english));
  CentreLabel4();
}

}  // namespace stakko
