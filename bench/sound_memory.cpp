// The memory one sound costs on its way to the output: reads and checks the
// file as the game does, decodes and converts it, and prints the process's
// peak resident size. bench/sound_memory.sh runs it on sounds of every
// shape.
#include <sys/resource.h>

#include <cstdio>
#include <exception>

#include "media/file_check.h"
#include "media/sdl.h"
#include "media/wave.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stakko-sound-memory FILE.wav\n");
    return 2;
  }
  using namespace stakko::media;
  if (Sdl() == nullptr) {
    std::fprintf(stderr, "no SDL2\n");
    return 2;
  }
  const char* outcome = "played";
  std::size_t frames = 0;
  try {
    SoundFile file = ReadSoundFile(argv[1], stakko::MediaDeviceType::Automatic);
    frames = DecodeWave(std::move(file.bytes))->size() / kOutputChannels;
  } catch (const std::exception& error) {
    outcome = error.what();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\t%zu\t%s\n", usage.ru_maxrss, frames, outcome);
  return 0;
}
