// The application object: an exception that leaves an event handler is
// shown in the error box, and the message loop goes on.
#include "platform/error_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/screen/screen_test_support.h"

namespace stakko {
namespace {

using testing::CloseNextModal;

// Throws from its event handler, as a game step whose sound fails would.
class Throwing : public QObject {
 public:
  // Only a User event throws; all others take the normal QObject path.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) {
      throw std::runtime_error("Файл не найден");
    }
    return QObject::event(event);
  }
};

// Copied out while the box is open, because the checks run after it has closed. An empty text
// means that no box has been seen yet.
struct Box {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

TEST(ErrorBox, ExceptionLeavingAHandlerIsShownAndTheLoopGoesOn) {
  QCoreApplication::setApplicationName("Velmora Stakko");
  Throwing target;
  Box seen;
  CloseNextModal([&seen](QWidget& modal) {
    auto& message = static_cast<QMessageBox&>(modal);
    seen = {message.windowTitle(), message.text(), message.icon(), message.standardButtons()};
  });
  // Posted rather than sent, so the handler runs from the message loop and its exception leaves
  // through the application object. The queue owns the event and deletes it.
  QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
  bool loop_went_on = false;
  QTimer::singleShot(50, [&] { loop_went_on = true; });
  // Waits for both signs, the timer having fired and the box having been read, and gives up after
  // 5000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return loop_went_on && !seen.text.isEmpty(); }, 5000));
  EXPECT_EQ(seen.title, "Velmora Stakko");
  // The box ends the exception's text with a full stop that the thrown message lacks.
  EXPECT_EQ(seen.text, QString::fromUtf8("Файл не найден."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
}

TEST(ErrorBox, ReportErrorsEndsTheHandlerThereAndShowsTheText) {
  QCoreApplication::setApplicationName("Velmora Stakko");
  QString text;
  // Starts as AutoText, so the PlainText check below fails if the box is never read.
  Qt::TextFormat format = Qt::AutoText;
  CloseNextModal([&](QWidget& modal) {
    text = static_cast<QMessageBox&>(modal).text();
    format = static_cast<QMessageBox&>(modal).textFormat();
  });
  bool after_error = false;
  // The throw leaves the lambda at once, so the assignment after it must not run, and the test
  // itself carries on because ReportErrors catches the exception.
  ReportErrors([&] {
    throw std::runtime_error("<b>No MCI device open</b>");
    after_error = true;
  });
  EXPECT_FALSE(after_error);
  // The tags have to appear as typed; under AutoText Qt could take them for markup and show bold
  // text.
  EXPECT_EQ(text, "<b>No MCI device open</b>.");
  EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
}  // namespace stakko

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is constructed, so the default is set before
  // that. A platform already chosen in the environment is kept.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  stakko::StakkoApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
