/*
 * Shows a picture window whose one-shot timer doubles as its state. The timeout, a left click on
 * the picture and a left press on the window all lead to Timer1 being stopped. Stopping it neither
 * hides nor closes the window; it only turns Showing() false.
 */
#include "splash/splash_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "controls/look.h"
#include "controls/placement.h"
#include "resource_access/animated_cursor.h"
#include "resource_access/resources.h"

namespace stakko {

namespace {

constexpr int kSplashMs = 3000;

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Form2"));
  // The title is never shown; a screen reader announces the game instead.
  setAccessibleName(QStringLiteral("Velmora Stakko"));
  UseClassicColours(*this);
  Image1 = new QLabel(this);
  const QPixmap picture = QPixmap::fromImage(LoadJpeg("TForm2.Image1"));
  Image1->setPixmap(picture);
  Image1->setGeometry(0, 0, picture.width(), picture.height());
  Image1->installEventFilter(this);
  // The window takes the size of its picture.
  setFixedSize(picture.size());
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kSplashMs);
  connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
  Timer1->start();
  FormCreate();
  // Centring comes last, once the window has its final size.
  CentreOnDesktop(*this);
}

void TForm2::FormCreate() { InstallAnimatedCursor(*this); }

// An expired timer stays active until its timeout is delivered, so events must be processed for
// this to turn false.
bool TForm2::Showing() const { return Timer1->isActive(); }

void TForm2::Timer1Timer() { Timer1->stop(); }

void TForm2::Image1Click() { Timer1->stop(); }

void TForm2::FormMouseDown() { Timer1->stop(); }

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
    // A click is the left button's; the others pass the splash by.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Image1Click();
    // Releases of every button end here; other events go on to the label.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// A press the label ignores passes to its parent, so one on the picture can arrive here before its
// release.
void TForm2::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FormMouseDown();
}

}  // namespace stakko
