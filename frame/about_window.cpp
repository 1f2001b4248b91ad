/*
 * Builds a small dialog of fixed size and, as its last step, installs the animated cursor for the
 * whole application.
 */
#include "frame/about_window.h"

#include "frame/animated_cursor.h"

namespace stakko {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 120;

}  // namespace

// CustomizeWindowHint drops the default decorations, so the title, system menu and close button
// must be requested.
TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QString::fromUtf8("О программе"));
  setFixedSize(kWidth, kHeight);
  FormCreate();
}

void TForm3::FormCreate() { InstallAnimatedCursor(); }

}  // namespace stakko
