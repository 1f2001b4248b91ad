#include "chooser/chooser_window.h"

#include <QLabel>

namespace stakko {

namespace {

// The client area that the chooser's controls fill.
constexpr int kWidth = 464;
constexpr int kHeight = 204;

}  // namespace

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Ваш Выбор ..."));
  setFixedSize(kWidth, kHeight);
  Label1 = new QLabel(QString::fromUtf8("Когда выбираешь - "), this);
  Label1->move(119, 119);
  Label2 = new QLabel(QString::fromUtf8("выбирай ЛУЧШЕЕ."), this);
  Label2->move(136, 146);
}

}  // namespace stakko
