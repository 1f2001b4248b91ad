#include "chooser/chooser_window.h"

namespace stakko {

namespace {

// The client area that the chooser's controls fill.
constexpr int kWidth = 464;
constexpr int kHeight = 204;

}  // namespace

TForm8::TForm8(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("Ваш Выбор ..."));
  setFixedSize(kWidth, kHeight);
}

}  // namespace stakko
