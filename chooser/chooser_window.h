#pragma once

#include <QDialog>

namespace stakko {

// The picture chooser, shown modally by the main window's chooser button.
class TForm8 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent = nullptr);
};

}  // namespace stakko
