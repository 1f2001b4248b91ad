// The floor of bench/peers.sh: the least a Qt Widgets program of our window's
// kind costs. A main window of the play screen's size with a menu bar and a
// label, shown, and nothing else. Like the game it goes without the GL
// integration of the window system, so the two load the same toolkit.
//
// Built with BARE_SOUND_FILE defined (a WAV file's path, in quotes), it is
// the floor of a program that also sounds through SDL2 as the game does: at
// Ctrl+N it loads SDL2 (dlopen), opens its audio, plays the WAV once and
// closes the audio device when the sound has ended.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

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
  window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
  window.resize(581, 502);
#ifdef BARE_SOUND_FILE
  QShortcut sound(QKeySequence(QStringLiteral("Ctrl+N")), &window, [] {
    if (!PlayOnce()) std::fprintf(stderr, "bare window: no sound\n");
  });
#endif
  window.show();
  return QApplication::exec();
}
