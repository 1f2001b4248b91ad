// The controls of the main window, made in their stacking order.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "controls/controls.h"
#include "controls/look.h"
#include "controls/speed_button.h"
#include "engine/progression.h"
#include "platform/settings.h"
#include "platform/window_fonts.h"
#include "resource_access/resources.h"
#include "screen/main_window.h"
#include "screen/main_window_layout.h"
#include "screen/main_window_texts.h"

namespace stakko {

namespace {

// The parent widget owns the label, so nothing deletes it by hand. The text must be UTF-8, since
// the captions are Russian literals.
ClickLabel* MakeLabel(QWidget* parent, const char* text, const FontSetting& font) {
  auto* label = new ClickLabel(parent);
  label->setFont(MakeFont(font));
  label->SetCaption(QString::fromUtf8(text));
  return label;
}

// The glyph argument is the resource name that LoadGlyph looks up, not a caption; the hint is
// UTF-8 like the label texts.
SpeedButton* MakeSpeedButton(QWidget* parent, const char* glyph, const char* hint) {
  auto* button = new SpeedButton(parent);
  button->SetGlyph(LoadGlyph(glyph));
  button->setToolTip(QString::fromUtf8(hint));
  return button;
}

}  // namespace

// Qt puts a new child above its older siblings, so the order of these calls, and of the lines
// inside them, decides what covers what. CreatePanels must also come before CreateSpeedButtons,
// which puts its buttons in Panel2.
void TForm1::CreateControls() {
  CreateLabels();
  CreateFramesAndPictures();
  CreatePanels();
  CreateSpeedButtons();
}

void TForm1::CreateLabels() {
  Label4 = new ClickLabel(client_);
  Label4->setFont(MakeFont({"Arial", 12, false, false, true}));
  // setColor without a colour group sets all three groups, so the link stays blue when the window
  // is inactive.
  QPalette link = Label4->palette();
  link.setColor(QPalette::WindowText, Qt::blue);
  Label4->setPalette(link);
  Label4->SetCaption(HomePageLabelText(HomePageAddress()));
  Label3 = MakeLabel(client_, texts::kLabel3, {"Arial", 16});
  Label2 = MakeLabel(client_, texts::kLabel2, {"Arial", 13, true});
}

void TForm1::CreateFramesAndPictures() {
  // An empty picture box over the well: it holds no picture.
  Image1 = new QWidget(client_);
  Image1->setFocusPolicy(Qt::NoFocus);
  Bevel3 = new Bevel(Bevel::Shape::kBox, client_);
  // The frame covers the whole well, so it must let clicks through. Label5 and Label6 are made
  // later, lie above it and take their own clicks.
  Bevel3->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image2 = new QLabel(client_);
  // SetPictureHeight changes only the height, so top alignment makes the picture show from its
  // upper edge downwards.
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image2->setVisible(false);
  Bevel2 = new Bevel(Bevel::Shape::kFrame, client_);
  Bevel2->setToolTip(QString::fromUtf8(texts::kBevel2Hint));
  Label5 = MakeLabel(client_, texts::kLabel5, {"Arial", 16});
  // Only the top is set and x is kept, as the horizontal place depends on the width of the text.
  // Label6 at 26 stands above Label5 at 39, so the two captions read as one sentence, though they
  // are made in the other order.
  Label5->move(Label5->x(), layout::kLabel5Top);
  Label6 = MakeLabel(client_, texts::kLabel6, {"Arial", 13, true});
  Label6->move(Label6->x(), layout::kLabel6Top);
  // The frame of the picture panel lies over the invitation labels; clicks
  // pass through it to the home-page link.
  Bevel1 = new Bevel(Bevel::Shape::kBox, client_);
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TForm1::CreatePanels() {
  Panel1 = new Panel(client_);
  Panel1->setToolTip(QString::fromUtf8(texts::kPanel1Hint));
  Label1 = MakeLabel(Panel1, texts::kLabel1, {"Courier New", 15, true});
  Label1->move(Label1->x(), layout::kLabel1Top);
  Edit2 = new QLineEdit(Panel1);
  Edit2->setFont(MakeFont(layout::kScoreFont, devicePixelRatio()));
  Edit2->setFrame(false);
  Edit2->setReadOnly(true);
  Edit2->setEnabled(false);
  Edit2->setFocusPolicy(Qt::NoFocus);
  Edit2->setTextMargins(0, 0, 0, 0);
  QPalette info = Edit2->palette();
  // The box is disabled, so the Disabled group is the one painted; the other two get the same
  // background so that the box looks alike in every state.
  info.setColor(QPalette::Disabled, QPalette::Base, kInfoBackground);
  info.setColor(QPalette::Active, QPalette::Base, kInfoBackground);
  info.setColor(QPalette::Inactive, QPalette::Base, kInfoBackground);
  // The score box is disabled so that it never takes the keys; its text is
  // still the player's score and must read clearly.
  info.setColor(QPalette::Disabled, QPalette::Text, kGrayText);
  Edit2->setPalette(info);
  Edit2->setText(QString::fromUtf8(texts::kScoreZero));
  // The score box is named by its caption.
  Label1->setBuddy(Edit2);
  Panel2 = new Panel(client_);
}

void TForm1::CreateSpeedButtons() {
  SpeedButton1 = MakeSpeedButton(Panel2, "TForm1.SpeedButton1", texts::kSpeedButton1Hint);
  SpeedButton2 = MakeSpeedButton(Panel2, "TForm1.SpeedButton2", texts::kSpeedButton2Hint);
  SpeedButton3 = MakeSpeedButton(Panel2, "TForm1.SpeedButton3", texts::kSpeedButton3Hint);
  SpeedButton4 = MakeSpeedButton(Panel2, "TForm1.SpeedButton4", texts::kSpeedButton4Hint);
  SpeedButton5 = MakeSpeedButton(Panel2, "TForm1.SpeedButton5", texts::kSpeedButton5Hint);
  SpeedButton6 = MakeSpeedButton(Panel2, "TForm1.SpeedButton6", texts::kSpeedButton6Hint);
  // Pause and music are the two buttons whose down state other code sets, in SetPauseButtonDown
  // and ToggleMusic. Both may be up at once, as when the game runs without music.
  for (SpeedButton* sticky : {SpeedButton1, SpeedButton5}) {
    sticky->SetGroupIndex(layout::kStickyGroup);
    sticky->SetAllowAllUp(true);
  }
  SpeedButton2->SetTransparent(false);
}

// Makes both timers without starting them; SetTimer1Enabled and SetTimer2Enabled do that later.
// They must exist before ConnectCommands connects their timeouts.
void TForm1::CreateTimers() {
  Timer1 = new SleepingTimer(this);
  // Qt's default coarse timers may stray by about 5% of the interval, which would make the fall
  // uneven.
  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(kStartFallMs);
  Timer2 = new SleepingTimer(this);
  Timer2->setTimerType(Qt::PreciseTimer);
  Timer2->setInterval(layout::kTimer2Ms);
}

}  // namespace stakko
