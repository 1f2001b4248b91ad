#include <QApplication>
#include <QFontDatabase>
#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>

#include "tests/scores/recorded_errors.h"

namespace stakko::test {

std::vector<std::string>& RecordedErrors() {
  static std::vector<std::string> errors;
  return errors;
}

namespace {

// Stands in for the game's application object: an exception that leaves an
// event handler is caught here, as the game's error box catches it, and the
// event loop goes on.
class ErrorRecordingApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
      RecordedErrors().emplace_back(error.what());
      return false;
    }
  }
};

// The game makes this font available at start; the window's layout is
// measured with it.
constexpr char kMsSansSerifFile[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";

}  // namespace
}  // namespace stakko::test

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  stakko::test::ErrorRecordingApplication app(argc, argv);
  QFontDatabase::addApplicationFont(QString::fromLatin1(stakko::test::kMsSansSerifFile));
  return RUN_ALL_TESTS();
}
