#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "screen/main_window.h"
#include "tests/engine/engine_test_support.h"
#include "tests/media/sound_bytes.h"

namespace stakko::testing {

// Runs `inspect` on the next modal window once it is open, then closes it,
// so that a test can go through a command that shows a modal box.
inline void CloseNextModal(std::function<void(QWidget&)> inspect) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      return;
    }
    poll->stop();
    poll->deleteLater();
    inspect(*modal);
    modal->close();
  });
  poll->start();
}

// The working folder of a test: a fresh temporary folder with the row sound
// in it, so that a new game can open it.
class PlayFolder {
 public:
  PlayFolder() : previous_(QDir::currentPath()) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QDir::setCurrent(QString::fromStdString(folder_.Path("")));
    WriteRowSound();
  }
  ~PlayFolder() { QDir::setCurrent(previous_); }
  PlayFolder(const PlayFolder&) = delete;
  PlayFolder& operator=(const PlayFolder&) = delete;

  void WriteRowSound() const { folder_.Write("menu.wav", ShortSound()); }
  void WriteMusic() const { folder_.Write("music.MID", test::MidiNote(2000)); }
  void Remove(const std::string& name) const { std::remove(folder_.Path(name).c_str()); }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

 private:
  static test::Bytes ShortSound() {
    constexpr int kRate = 22050;
    return test::WaveFile(test::Tone(0.05, 8000, 440, kRate), kRate);
  }

  test::TempFolder folder_;
  QString previous_;
};

// A main window on the screen, fed by scripted random draws.
struct ShownWindow {
  ShownWindow() {
    auto owned = std::make_unique<ScriptedRandom>();
    random = owned.get();
    form = std::make_unique<TForm1>(std::move(owned));
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;

  ScriptedRandom* random = nullptr;
  std::unique_ptr<TForm1> form;
};

// Pixels of one rectangle of an image, for comparing two of them.
inline QImage Region(const QImage& image, const QRect& rect) {
  return image.copy(rect).convertToFormat(QImage::Format_RGB32);
}

}  // namespace stakko::testing
