#include "platform/media_player.h"

#include <utility>
#include <vector>

#include "platform/media_audio.h"
#include "platform/media_file_check.h"
#include "platform/media_sdl.h"
#include "platform/media_texts.h"

namespace stakko {

namespace {

// Where the open sound stands. A sound that reaches its end is found out by
// polling the mixer when Play or Stop is called, so no mixer callback (which
// would run on the audio thread) is needed.
enum class Playback { NotStarted, Playing, Paused, Finished };

constexpr int kPlayOnce = 0;  // the mixer's loop count for a single pass

// SDL's functions; called only while the audio output is open, which needs
// the libraries loaded.
const media::SdlLibrary& Sdl() { return *media::Sdl(); }

}  // namespace

struct MediaPlayer::Impl {
  std::string file_name;
  DeviceType type = DeviceType::Automatic;
  bool open = false;
  Playback playback = Playback::NotStarted;
  int channel = media::ClaimChannel();
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  // The MIDI synthesizer reads its file from here while the music plays.
  std::vector<unsigned char> music_bytes;

  bool Audible() const { return chunk != nullptr || music != nullptr; }
  void Load(media::SoundFile file);
  void LoadWave(const std::vector<unsigned char>& bytes);
  void LoadMidi(std::vector<unsigned char> bytes);
  void Unload();
  bool SoundRunning() const;
  void Refresh();
  void Start();
  void Resume();
  void Pause();
};

void MediaPlayer::Impl::Load(media::SoundFile file) {
  if (file.kind == media::SoundKind::Wave) {
    LoadWave(file.bytes);
  } else {
    LoadMidi(std::move(file.bytes));
  }
}

void MediaPlayer::Impl::LoadWave(const std::vector<unsigned char>& bytes) {
  SDL_RWops* source = Sdl().RWFromConstMem(bytes.data(), int(bytes.size()));
  chunk = source != nullptr ? Sdl().LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr) throw MediaError(media::kDamagedWave);
}

void MediaPlayer::Impl::LoadMidi(std::vector<unsigned char> bytes) {
  media::PrepareMidi();
  music_bytes = std::move(bytes);
  SDL_RWops* source = Sdl().RWFromConstMem(music_bytes.data(), int(music_bytes.size()));
  music = source != nullptr ? Sdl().LoadMUSType_RW(source, MUS_MID, 1) : nullptr;
  if (music == nullptr) {
    music_bytes.clear();
    throw MediaError(media::kSequencerFailed);
  }
}

void MediaPlayer::Impl::Unload() {
  // Once the exit handler has closed the output, what is left loaded goes
  // with the process.
  const bool audio = media::AudioOpen();
  if (chunk != nullptr) {
    if (audio) {
      Sdl().HaltChannel(channel);
      Sdl().FreeChunk(chunk);
    }
    chunk = nullptr;
  }
  if (music != nullptr) {
    media::ReleaseMusic(this);
    if (audio) Sdl().FreeMusic(music);
    music = nullptr;
  }
  music_bytes.clear();
}

bool MediaPlayer::Impl::SoundRunning() const {
  if (!media::AudioOpen()) return false;
  if (chunk != nullptr) return Sdl().Playing(channel) != 0;
  return media::OwnsMusic(this) && Sdl().PlayingMusic() != 0;
}

void MediaPlayer::Impl::Refresh() {
  if (playback == Playback::Playing && Audible() && !SoundRunning()) {
    playback = Playback::Finished;
  }
}

void MediaPlayer::Impl::Start() {
  playback = Playback::Playing;
  if (!media::AudioOpen()) return;
  // A sound that cannot start is simply not heard: play has no error of its own.
  if (chunk != nullptr) {
    if (media::EnsureChannel(channel)) Sdl().PlayChannel(channel, chunk, kPlayOnce);
  } else if (music != nullptr) {
    media::TakeMusic(this);
    Sdl().PlayMusic(music, kPlayOnce);
  }
}

void MediaPlayer::Impl::Resume() {
  if (music != nullptr && !media::OwnsMusic(this)) {
    // Another player's music took the stream and lost our position.
    Start();
    return;
  }
  playback = Playback::Playing;
  if (!media::AudioOpen()) return;
  if (chunk != nullptr) Sdl().Resume(channel);
  if (music != nullptr) Sdl().ResumeMusic();
}

void MediaPlayer::Impl::Pause() {
  playback = Playback::Paused;
  if (!media::AudioOpen()) return;
  if (chunk != nullptr) Sdl().Pause(channel);
  if (music != nullptr && media::OwnsMusic(this)) Sdl().PauseMusic();
}

MediaPlayer::MediaPlayer() : impl_(std::make_unique<Impl>()) {}

MediaPlayer::~MediaPlayer() {
  Close();
  media::ReleaseChannel(impl_->channel);
}

void MediaPlayer::SetFileName(const std::string& name) { impl_->file_name = name; }

const std::string& MediaPlayer::FileName() const { return impl_->file_name; }

void MediaPlayer::SetDeviceType(DeviceType type) { impl_->type = type; }

MediaPlayer::DeviceType MediaPlayer::GetDeviceType() const { return impl_->type; }

void MediaPlayer::Open() {
  Close();
  media::SoundFile file = media::ReadSoundFile(impl_->file_name, impl_->type);
  // The output is opened only for a file that can be played; without one the
  // player keeps every rule of its state and is silent.
  if (media::AudioReady()) impl_->Load(std::move(file));
  impl_->open = true;
  impl_->playback = Playback::NotStarted;
}

void MediaPlayer::Play() {
  if (!impl_->open) throw MediaError(media::kNoDevice);
  impl_->Refresh();
  switch (impl_->playback) {
    case Playback::NotStarted:
    case Playback::Finished:
      impl_->Start();  // from the start: a finished sound is rewound first
      break;
    case Playback::Paused:
      impl_->Resume();
      break;
    case Playback::Playing:
      break;  // a sound still playing goes on; it does not restart
  }
}

void MediaPlayer::Stop() {
  if (!impl_->open) throw MediaError(media::kNoDevice);
  impl_->Refresh();
  if (impl_->playback == Playback::Playing) impl_->Pause();
}

void MediaPlayer::Close() {
  impl_->Unload();
  impl_->open = false;
  impl_->playback = Playback::NotStarted;
}

bool MediaPlayer::IsOpen() const { return impl_->open; }

}  // namespace stakko
