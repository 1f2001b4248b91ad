// The floor of bench/peers.sh: the least a Qt Widgets program of our window's
// kind costs. A main window of the play screen's size with a menu bar and a
// label, shown, and nothing else. Like the game it goes without the GL
// integration of the window system, so the two load the same toolkit.
//
// Built with BARE_SOUND_FILE defined (a WAV file's path, in quotes), it is
// the floor of a program that also sounds through SDL2 as the game does: at
// Ctrl+N it loads SDL2 (dlopen), opens its audio, plays the WAV once and
// closes the audio device when the sound has ended.
//
// Built with BARE_GAME_FONTS defined, it is the floor of a window that shows
// text in the fonts of the game's main window: a label in each of them, in
// place of the one label.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#ifdef BARE_GAME_FONTS
#include <QFontDatabase>
#include <QVBoxLayout>
#endif

#ifdef BARE_SOUND_FILE
#include <QShortcut>
#include <QTimer>
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>

namespace {

template <typename Function>
Function Find(void* library, const char* name) {
  return reinterpret_cast<Function>(dlsym(library, name));
}

// Plays the WAV file once; false where SDL2 or its audio cannot be had.
bool PlayOnce() {
  void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (sdl == nullptr) return false;
  const auto init = Find<int (*)(Uint32)>(sdl, "SDL_InitSubSystem");
  const auto from_file = Find<SDL_RWops* (*)(const char*, const char*)>(sdl, "SDL_RWFromFile");
  const auto load = Find<SDL_AudioSpec* (*)(SDL_RWops*, int, SDL_AudioSpec*, Uint8**, Uint32*)>(
      sdl, "SDL_LoadWAV_RW");
  const auto open =
      Find<SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int)>(
          sdl, "SDL_OpenAudioDevice");
  const auto queue = Find<int (*)(SDL_AudioDeviceID, const void*, Uint32)>(sdl, "SDL_QueueAudio");
  const auto pause = Find<void (*)(SDL_AudioDeviceID, int)>(sdl, "SDL_PauseAudioDevice");
  const auto close = Find<void (*)(SDL_AudioDeviceID)>(sdl, "SDL_CloseAudioDevice");
  const auto free_wav = Find<void (*)(Uint8*)>(sdl, "SDL_FreeWAV");
  if (!init || !from_file || !load || !open || !queue || !pause || !close || !free_wav ||
      init(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  SDL_AudioSpec wav{};
  Uint8* samples = nullptr;
  Uint32 bytes = 0;
  if (load(from_file(BARE_SOUND_FILE, "rb"), 1, &wav, &samples, &bytes) == nullptr) return false;
  const SDL_AudioDeviceID device = open(nullptr, 0, &wav, nullptr, 0);
  if (device == 0) {
    free_wav(samples);
    return false;
  }
  queue(device, samples, bytes);
  free_wav(samples);
  pause(device, 0);
  const int bytes_per_second =
      wav.freq * wav.channels * static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8);
  const int milliseconds = static_cast<int>(1000LL * bytes / bytes_per_second) + 100;
  QTimer::singleShot(milliseconds, [close, device] { close(device); });
  return true;
}

}  // namespace
#endif

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) {
    qputenv("QT_XCB_GL_INTEGRATION", "none");
  }
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("Game"));
#ifdef BARE_GAME_FONTS
  struct Look {
    const char* family;
    int pixel_size;
    bool bold;
    bool underline;
  };
  // The game's window font, then those of its labels and its score box.
  constexpr Look kLooks[] = {{"MS Sans Serif", 10, false, false}, {"Arial", 16, false, false},
                             {"Arial", 13, true, false},          {"Arial", 12, false, true},
                             {"Arial", 11, false, false},         {"Courier New", 15, true, false},
                             {"MS Sans Serif", 12, true, false}};
  const auto make_font = [](const Look& look) {
    QFont font(QString::fromLatin1(look.family));
    font.setPixelSize(look.pixel_size);
    font.setBold(look.bold);
    font.setUnderline(look.underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
  };
  // The window font comes with Wine's fonts, outside fontconfig's folders:
  // the game adds it to the application's fonts in the same way.
  QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf"));
  window.setFont(make_font(kLooks[0]));
  auto* texts = new QWidget;
  auto* column = new QVBoxLayout(texts);
  for (const Look& look : kLooks) {
    auto* label = new QLabel(QStringLiteral("A bare window 0123456789"));
    label->setFont(make_font(look));
    column->addWidget(label);
  }
  window.setCentralWidget(texts);
#else
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
#endif
  window.resize(581, 502);
#ifdef BARE_SOUND_FILE
  QShortcut sound(QKeySequence(QStringLiteral("Ctrl+N")), &window, [] {
    if (!PlayOnce()) std::fprintf(stderr, "bare window: no sound\n");
  });
#endif
  window.show();
  return QApplication::exec();
}
