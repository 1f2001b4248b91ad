#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace stakko {

// The splash: its picture alone, borderless and above every other window,
// for three seconds from its creation or until the first click.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  // The splash is showing while its timer is enabled.
  bool Showing() const;

  void Timer1Timer();
  void Image1Click();

  QLabel* Image1 = nullptr;  // the splash picture; a click ends the splash
  QTimer* Timer1 = nullptr;  // ends the splash after three seconds

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FormCreate();
  void FormMouseDown();
};

}  // namespace stakko
