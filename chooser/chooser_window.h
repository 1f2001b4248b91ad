#pragma once

#include <QDialog>

class QLabel;

namespace stakko {

// The picture chooser, shown modally by the main window's chooser button.
class TForm8 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent = nullptr);

  // The two lines of the motto; the language switch rewrites their texts.
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

}  // namespace stakko
