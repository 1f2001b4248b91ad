#include "screen/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "controls/controls.h"
#include "controls/look.h"
#include "controls/placement.h"
#include "controls/speed_button.h"
#include "engine/system_random.h"
#include "platform/caption_animation.h"
#include "platform/error_box.h"
#include "platform/help_engine.h"
#include "platform/window_fonts.h"
#include "resource_access/animated_cursor.h"
#include "screen/client_area.h"
#include "screen/key_codes.h"
#include "screen/main_window_layout.h"
#include "screen/main_window_texts.h"

namespace stakko {

namespace {

std::unique_ptr<RandomSource> OrClockRandom(std::unique_ptr<RandomSource> random) {
  return random ? std::move(random) : std::make_unique<SystemRandom>();
}

}  // namespace

TForm1::TForm1(std::unique_ptr<RandomSource> random, QWidget* parent)
    : QMainWindow(parent), random_(OrClockRandom(std::move(random))), game_(*this, *random_) {
  LoadWindowFonts();
  UseClassicColours(*this);
  setWindowTitle(QString::fromUtf8(texts::kCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(MakeFont(layout::kWindowFont, devicePixelRatio()));
  setFocusPolicy(Qt::StrongFocus);
  client_ = new ClientAreaWidget(play_field_, this);
  setCentralWidget(client_);
  CreateControls();
  CreateMenu();
  CreateTimers();
  ConnectCommands();
  // The client area keeps its size; the window is as large as the client
  // area and the menu bar, and cannot be resized.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  // Over the client area only: the menu bar keeps the system's cursor.
  InstallAnimatedCursor(*client_);
  game_.WindowCreated();
  SetBounds();
  play_field_.LoadBackgroundTile();
  // The bevels belong to the background, in stacking order, as the window
  // draws its frames; they never move once laid out. On a scaled screen
  // their lines widen with the tiles, the well and the preview around them.
  play_field_.SetDecoration([this](QPainter& painter) {
    for (const Bevel* bevel : {Bevel3, Bevel2, Bevel1}) {
      PaintBevel(painter, *bevel, BevelLines::kWholePixels);
    }
  });
  CoverWithBackground();
  CentreLabels();
}

void TForm1::SetBounds() {
  Bevel3->setGeometry(layout::kBevel3);
  Panel2->setGeometry(layout::kPanel2);
  Bevel2->setGeometry(layout::kBevel2);
  Edit2->setGeometry(layout::kEdit2);
  Panel1->setGeometry(layout::kPanel1);
  Bevel1->setGeometry(layout::kBevel1);
  const std::pair<SpeedButton*, int> column[] = {
      {SpeedButton3, layout::kSpeedButton3Top}, {SpeedButton6, layout::kSpeedButton6Top},
      {SpeedButton1, layout::kSpeedButton1Top}, {SpeedButton5, layout::kSpeedButton5Top},
      {SpeedButton4, layout::kSpeedButton4Top}, {SpeedButton2, layout::kSpeedButton2Top}};
  for (const auto& [button, top] : column) {
    button->setGeometry(layout::kSpeedButtonLeft, top, layout::kSpeedButtonSize,
                        layout::kSpeedButtonSize);
  }
  Image1->setGeometry(layout::kImage1);
  Image2->setGeometry(layout::kImage2);
}

void TForm1::CentreLabels() {
  Label1->move(HalfToEven(Panel1->width() - Label1->width()), Label1->y());
  Edit2->move(HalfToEven(Panel1->width() - Edit2->width()), Edit2->y());
  Label6->move(HalfToEven(Bevel3->width() - Label6->width()) + layout::kLabel6Shift, Label6->y());
  Label5->move(HalfToEven(Bevel3->width() - Label5->width()) + layout::kLabel5Shift, Label5->y());
  const int panel_left = Bevel1->x();
  const int panel_width = Bevel1->width();
  const int row = Label2->height();
  Label2->move(panel_left + HalfToEven(panel_width - Label2->width()) + layout::kLabel2Shift,
               Bevel1->height() - layout::kLabel2Rows * row);
  Label3->move(panel_left + HalfToEven(panel_width - Label3->width()),
               Bevel1->height() - layout::kLabel3Rows * row);
  Label4->move(panel_left + HalfToEven(panel_width - Label4->width()),
               Bevel1->height() - layout::kLabel4Rows * row);
}

void TForm1::CoverWithBackground() {
  play_field_.CoverWithBackground();
  // The well and the preview are covered until the paused game draws them.
  WakeRepaintTimer();
}

void TForm1::FollowScreenScale() {
  const qreal scale = devicePixelRatio();
  setFont(MakeFont(layout::kWindowFont, scale));
  Edit2->setFont(MakeFont(layout::kScoreFont, scale));
}

void TForm1::WatchScreenScale() {
  QWindow* window = windowHandle();
  if (window == nullptr) return;
  connect(window, &QWindow::screenChanged, this, &TForm1::WatchScreen);
  WatchScreen(window->screen());
}

void TForm1::WatchScreen(QScreen* screen) {
  disconnect(screen_scale_watch_);
  if (screen != nullptr) {
    screen_scale_watch_ =
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &TForm1::FollowScreenScale);
  }
  FollowScreenScale();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  WakeRepaintTimer();
  if (!shown_before_ && !event->spontaneous()) {
    shown_before_ = true;
    WatchScreenScale();
    FormShow();
  }
}

void TForm1::FormShow() {
  CentreOnDesktop(*this);
  PlayCaptionAnimation(*this, frameGeometry(), CaptionAnimationWait::kNo);
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  // The window is going for good. Its timers stop first, so that no tick
  // runs while the closing outline shrinks below: nothing of the game may
  // come between the start of this handler and its end.
  Timer1->stop();
  Timer2->stop();
  QuitHelp(QString::fromLatin1(texts::kSystemHelpFile));
  PlayCaptionAnimation(*this, frameGeometry(), CaptionAnimationWait::kUntilDone);
  play_field_.ReleaseBoardBitmaps();
}

void TForm1::keyPressEvent(QKeyEvent* event) { FormKeyDown(*event); }

void TForm1::FormKeyDown(QKeyEvent& event) {
  FormKeyDown(VirtualKeyCode(event), event.modifiers().testFlag(Qt::ShiftModifier));
}

void TForm1::FormKeyDown(std::uint16_t key, bool shift) {
  ReportErrors([this, key, shift] { game_.FormKeyDown(key, shift); });
  WakeRepaintTimer();
}

}  // namespace stakko
