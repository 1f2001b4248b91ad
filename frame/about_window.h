#pragma once

#include <QDialog>

namespace stakko {

// The About window, shown modally from the Help menu.
class TForm3 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

 private:
  void FormCreate();
};

}  // namespace stakko
