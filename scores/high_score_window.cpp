#include "scores/high_score_window.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QWindow>

#include <optional>
#include <utility>

#include "controls/look.h"
#include "controls/on_screen_picture.h"
#include "controls/placement.h"
#include "resource_access/animated_cursor.h"
#include "resource_access/resources.h"
#include "scores/ranking.h"

namespace stakko {
namespace {

constexpr char kCaption[] = "Таблица рекордов";
constexpr char kLabel6Text[] = "Ваши очки:";
constexpr char kLabel7Text[] = "Ваше имя:";
// What the language switch writes.
constexpr Translation kCaptionTexts{"High score", "Таблица рекордов"};
constexpr Translation kLabel7Texts{"Your name:", "Ваше имя:"};
constexpr Translation kLabel6Texts{"Your score:", "Ваши очки:"};
// The Close button's name, which its picture of a word does not give.
constexpr Translation kCloseName{"Close", "Закрыть"};

constexpr char kArial[] = "Arial";
constexpr char kMsSansSerif[] = "MS Sans Serif";
constexpr int kDefaultFontPx = 13;
constexpr int kSmallFontPx = 11;

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGray = 0x808080;

constexpr int kDesignDpi = 96;
// Presses this many rows below the window's top edge or higher drag it.
constexpr int kDragRows = 450;
// A Space pressed this soon after the window shows was meant to drop a figure.
constexpr qint64 kDropTapMs = 500;

constexpr std::array<int, 5> kPlaceTops{234, 254, 273, 293, 312};
constexpr int kLabel6Left = 13;
constexpr int kLabel8Left = 74;
constexpr int kLabel7Left = 13;
// The design holds the entry row higher up; FormCreate moves it to the foot.
constexpr int kDesignEntryTop = 377;
constexpr QRect kDesignEdit1{72, kDesignEntryTop, 98, 14};
constexpr QRect kDesignButton{189, 390, 48, 20};
// Heights of the two caption rows in the window's layout. The substitute
// fonts measure a pixel less for Arial, and the entry row is placed from
// these heights, so the labels are never made lower than this.
constexpr int kLabel6RowHeight = 14;
constexpr int kLabel7RowHeight = 13;
constexpr int kLabel8Lift = 5;

constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 25;
constexpr int kButtonRightMargin = 20;
constexpr int kButtonBottomMargin = 10;
constexpr QSize kGlyphSize{56, 24};

// The Close button's click reaches the window as an event of its own, so a
// failed save leaves through an event handler (where the application shows
// the error) and never through the signal that reported the click.
const QEvent::Type kCloseClickEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

QFont PixelFont(const char* family, int pixels) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixels);
  return font;
}

void SetTextColour(QWidget* widget, QRgb colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, QColor(colour));
  widget->setPalette(palette);
}

// An auto-sized, transparent label. Names come from a file that anything
// may have written: never read them as markup.
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint at) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->move(at);
  label->adjustSize();
  return label;
}

void SetAutoSizedText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// Both Enter keys, whatever Shift, Ctrl and Alt are doing.
bool IsEnterKey(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

TForm9::TForm9(std::function<std::int32_t()> final_score, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), final_score_(std::move(final_score)) {
  setObjectName(QStringLiteral("Form9"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setFont(PixelFont(kArial, kDefaultFontPx));
  UseClassicColours(*this);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  CreateControls();
  FormCreate();
}

void TForm9::CreateControls() {
  // The window is shown at a game's end only: its background is decoded
  // for each showing and let go when the window closes.
  Image1 = new OnScreenPicture([] { return LoadJpeg("TForm9.Image1"); }, this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setGeometry(QRect(QPoint(0, 0), Image1->sizeHint()));

  static constexpr std::array<const char*, 5> kPlaceNames{"Label1", "Label2", "Label3", "Label4",
                                                          "Label5"};
  for (std::size_t k = 0; k < place_labels_.size(); ++k) {
    place_labels_[k] = MakeLabel(this, kPlaceNames[k], QPoint(0, kPlaceTops[k]));
  }
  QFont first = PixelFont(kMsSansSerif, kSmallFontPx);
  first.setUnderline(true);
  place_labels_[0]->setFont(first);
  SetTextColour(place_labels_[0], kRed);
  place_labels_[3]->setFont(PixelFont(kMsSansSerif, kSmallFontPx));
  SetTextColour(place_labels_[3], kGray);
  place_labels_[4]->setFont(PixelFont(kMsSansSerif, kSmallFontPx));
  SetTextColour(place_labels_[4], kSilver.rgb());

  Label6 = MakeLabel(this, "Label6", QPoint(kLabel6Left, kDesignEntryTop));
  Label6->setFont(PixelFont(kArial, kSmallFontPx));
  Label6->setMinimumHeight(kLabel6RowHeight);
  SetAutoSizedText(Label6, QString::fromUtf8(kLabel6Text));

  Label8 = MakeLabel(this, "Label8", QPoint(kLabel8Left, kDesignEntryTop));
  SetAutoSizedText(Label8, QStringLiteral("0"));

  Label7 = MakeLabel(this, "Label7", QPoint(kLabel7Left, kDesignEntryTop));
  Label7->setFont(PixelFont(kMsSansSerif, kSmallFontPx));
  Label7->setMinimumHeight(kLabel7RowHeight);
  SetAutoSizedText(Label7, QString::fromUtf8(kLabel7Text));

  RxSpeedButton1 = new QToolButton(this);
  RxSpeedButton1->setObjectName(QStringLiteral("RxSpeedButton1"));
  RxSpeedButton1->setAutoRaise(true);
  // Reached from the name field by Enter, or by Tab; never by a click.
  RxSpeedButton1->setFocusPolicy(Qt::TabFocus);
  RxSpeedButton1->installEventFilter(this);
  RxSpeedButton1->setIcon(QIcon(LoadGlyph("TForm9.RxSpeedButton1")));
  RxSpeedButton1->setIconSize(kGlyphSize);
  RxSpeedButton1->setGeometry(kDesignButton);
  connect(RxSpeedButton1, &QToolButton::clicked, this, [this] {
    QEvent click(kCloseClickEvent);
    QCoreApplication::sendEvent(this, &click);
  });

  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setFrame(false);
  Edit1->setFont(PixelFont(kArial, kSmallFontPx));
  QPalette edit_palette = Edit1->palette();
  edit_palette.setColor(QPalette::Base, Qt::white);
  Edit1->setPalette(edit_palette);
  Edit1->setGeometry(kDesignEdit1);
  Edit1->installEventFilter(this);
  // The captions name what they stand before.
  Label7->setBuddy(Edit1);
  Label6->setBuddy(Label8);
  setTabOrder(Edit1, RxSpeedButton1);
  NameForListeners();
}

void TForm9::FormCreate() {
  InstallAnimatedCursor(*this);
  setFixedSize(Image1->size());
  const int form_height = height();
  Label7->move(Label7->x(), form_height - 4 * Label7->height());
  Label6->move(Label6->x(), form_height - 2 * Label6->height());
  Edit1->move(Edit1->x(), form_height - 4 * Label7->height());
  Label8->move(Label8->x(), form_height - 2 * Label7->height() - kLabel8Lift);
  QRect button = RxSpeedButton1->geometry();
  // At another resolution the button keeps its scaled design size and place.
  if (screen() != nullptr && qRound(screen()->logicalDotsPerInch()) == kDesignDpi) {
    button.setSize(QSize(kButtonWidth, kButtonHeight));
    button.moveLeft(width() - kButtonWidth - kButtonRightMargin);
  }
  button.moveTop(form_height - button.height() - kButtonBottomMargin);
  RxSpeedButton1->setGeometry(button);
}

void TForm9::FormShow() {
  SetEntryEnabled(true);
  // Every showing starts in the name field, though the last one ended on
  // Close.
  Edit1->setFocus(Qt::OtherFocusReason);
  SetAutoSizedText(Label8, QString::number(final_score_()));
  NameForListeners();
  player_ = {table_[kPlayerEntry], std::nullopt};
  LoadScores(table_);
  RankScores();
}

void TForm9::Edit1KeyDown(const QKeyEvent& event) {
  if (!IsEnterKey(event)) return;
  ScoreRecord& player = table_[kPlayerEntry];
  player.SetName(Edit1->text().toStdString());
  player.SetScore(final_score_());
  player_.entered = player;
  RankScores();
  // The keyboard goes on to Close, without a focus frame for the mouse
  // player who typed the name.
  RxSpeedButton1->setFocus(Qt::OtherFocusReason);
  // The result goes in once per showing.
  SetEntryEnabled(false);
}

void TForm9::RxSpeedButton1Click() {
  // Another copy of the game may have saved since the showing: the result
  // is ranked into the file as it is now, and that table is shown.
  SaveScoresWithResult(table_, player_);
  ShowBestFive();
  accept();
}

void TForm9::RankScores() {
  RankTable(table_);
  ShowBestFive();
}

void TForm9::ShowBestFive() {
  for (std::size_t k = 0; k < place_labels_.size(); ++k) {
    SetAutoSizedText(place_labels_[k], QString::fromStdString(ScoreLine(table_[k])));
  }
  for (QLabel* label : place_labels_) {
    label->move(HalfToEven(width() - label->width()), label->y());
  }
}

void TForm9::SetEntryEnabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(Label6), static_cast<QWidget*>(Label7),
                           static_cast<QWidget*>(Label8), static_cast<QWidget*>(Edit1)}) {
    control->setEnabled(enabled);
  }
}

void TForm9::SetCaption(const QString& text) { setWindowTitle(text); }

void TForm9::FollowLanguage(bool english) {
  SetCaption(Pick(kCaptionTexts, english));
  SetLabel7Caption(Pick(kLabel7Texts, english));
  SetLabel6Caption(Pick(kLabel6Texts, english));
  english_ = english;
  NameForListeners();
}

void TForm9::SetLabel6Caption(const QString& text) {
  SetAutoSizedText(Label6, text);
  NameForListeners();
}

// The score is read with its caption, and again as the name field's
// description, where the focus stands when the window opens.
void TForm9::NameForListeners() {
  const QString score = Label6->text() + QLatin1Char(' ') + Label8->text();
  Label8->setAccessibleName(score);
  Edit1->setAccessibleDescription(score);
  RxSpeedButton1->setAccessibleName(Pick(kCloseName, english_));
}
void TForm9::SetLabel7Caption(const QString& text) { SetAutoSizedText(Label7, text); }
QString TForm9::Label6Caption() const { return Label6->text(); }
QString TForm9::Label7Caption() const { return Label7->text(); }

void TForm9::setVisible(bool visible) {
  if (visible && !placed_) CentreOnDesktop();
  QDialog::setVisible(visible);
}

void TForm9::CentreOnDesktop() {
  stakko::CentreOnDesktop(*this, ScreenHolding(main_window_));
  // Once moved, the dialog keeps its place at later showings.
  placed_ = true;
}

bool TForm9::event(QEvent* event) {
  if (event->type() == kCloseClickEvent) {
    RxSpeedButton1Click();
    return true;
  }
  return QDialog::event(event);
}

void TForm9::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the window's own showing, not the window system's re-showing.
  if (event->spontaneous()) return;
  DropKeysFromBefore();
  shown_.start();
  FormShow();
  // Counted again from when the window is ready for the name: the table may
  // have taken a moment to load.
  shown_.start();
}

// The keys pressed as the game ended were meant for the game: those still
// queued for the window go, and a key held down since then is left out
// (below) until it is pressed anew.
void TForm9::DropKeysFromBefore() {
  keys_pressed_.clear();
  released_at_.clear();
  QList<QObject*> targets{this};
  targets.append(findChildren<QObject*>());
  for (QObject* target : targets) {
    for (const QEvent::Type type :
         {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
      QCoreApplication::removePostedEvents(target, type);
    }
  }
}

// A key counts from a press seen here. A held key repeats as a release and
// a press at the same moment; where the toolkit has not marked such a press
// as a repeat, the same time stamp tells it. A player dropping figures taps
// Space on past the game's end: a Space pressed in the window's first half
// second is still the game's.
bool TForm9::KeyFromBefore(const QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  if (event.type() == QEvent::KeyRelease) {
    released_at_.insert(key.key(), key.timestamp());
    return !keys_pressed_.contains(key.key());
  }
  const bool repeat = IsRepeat(key);
  const bool drop_tap = key.key() == Qt::Key_Space && MsSinceShown() < kDropTapMs;
  if (!repeat && !drop_tap) keys_pressed_.insert(key.key());
  return !keys_pressed_.contains(key.key());
}

bool TForm9::IsRepeat(const QKeyEvent& key) const {
  return key.isAutoRepeat() ||
         (key.timestamp() != 0 && released_at_.value(key.key()) == key.timestamp());
}

qint64 TForm9::MsSinceShown() const { return shown_.isValid() ? shown_.elapsed() : kDropTapMs; }

bool TForm9::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && KeyFromBefore(*event)) return true;
  // Enter on Close does what Space and a click do; a held Enter's repeats
  // after the name was entered do nothing.
  if (watched == RxSpeedButton1 &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsEnterKey(key)) {
      if (event->type() == QEvent::KeyRelease) {
        released_at_.insert(key.key(), key.timestamp());
      } else if (!IsRepeat(key)) {
        RxSpeedButton1->click();
      }
      return true;
    }
  }
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (IsEnterKey(key)) {
      Edit1KeyDown(key);
      return true;  // Enter has done its work; nothing else may act on it
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TForm9::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm9::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && event->position().y() < kDragRows) {
    // The window manager moves the window where it can; elsewhere we do.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    drag_offset_ = event->globalPosition().toPoint() - pos();
    return;
  }
  QDialog::mousePressEvent(event);
}

void TForm9::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - drag_offset_);
    return;
  }
  QDialog::mouseMoveEvent(event);
}

void TForm9::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    return;
  }
  QDialog::mouseReleaseEvent(event);
}

}  // namespace stakko
