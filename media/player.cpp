#include "media/player.h"

#include <memory>
#include <utility>
#include <vector>

#include "media/audio.h"
#include "media/file_check.h"
#include "media/texts.h"
#include "media/wave.h"

namespace stakko {

struct MediaPlayer::Impl {
  // Where the open sound stands. A sound that reaches its end is found out by
  // asking the output when Play or Stop is called, so no callback (which would
  // run on the audio thread) is needed.
  enum class Playback { NotStarted, Playing, Paused, Finished };

  std::string file_name;
  DeviceType type = DeviceType::Automatic;
  bool open = false;
  Playback playback = Playback::NotStarted;
  int channel = media::ClaimChannel();
  std::shared_ptr<const media::Pcm> sound;
  Mix_Music* music = nullptr;
  // The MIDI synthesizer reads its file from here while the music plays.
  std::vector<unsigned char> music_bytes;

  bool Audible() const { return sound != nullptr || music != nullptr; }
  void Load(media::SoundFile file);
  void LoadMidi(std::vector<unsigned char> bytes);
  void Unload();
  bool SoundRunning() const;
  void Refresh();
  void Start();
  void Resume();
  void StartMusicAgain();
  void Pause();
};

void MediaPlayer::Impl::Load(media::SoundFile file) {
  if (file.kind == media::SoundKind::Wave) {
    sound = media::DecodeWave(std::move(file.bytes));
  } else {
    LoadMidi(std::move(file.bytes));
  }
}

void MediaPlayer::Impl::LoadMidi(std::vector<unsigned char> bytes) {
  music_bytes = std::move(bytes);
  const media::LoadedMusic loaded = media::LoadMusic(music_bytes);
  music = loaded.music;
  if (music == nullptr) music_bytes.clear();
  if (loaded.refused) throw MediaError(media::kSequencerFailed);
}

void MediaPlayer::Impl::Unload() {
  if (sound != nullptr) {
    media::HaltSound(channel);
    sound = nullptr;
  }
  if (music != nullptr) {
    media::ReleaseMusic(this);
    media::FreeMusic(music);
    music = nullptr;
  }
  music_bytes.clear();
}

bool MediaPlayer::Impl::SoundRunning() const {
  if (!media::AudioLive()) return false;
  if (sound != nullptr) return media::SoundRunning(channel);
  return media::MusicRunning(this);
}

void MediaPlayer::Impl::Refresh() {
  if (playback == Playback::Playing && Audible() && !SoundRunning()) {
    playback = Playback::Finished;
  }
}

void MediaPlayer::Impl::Start() {
  playback = Playback::Playing;
  if (!media::AudioLive()) return;
  // A sound that cannot start is simply not heard: play has no error of its own.
  if (sound != nullptr) {
    media::StartSound(channel, sound);
  } else if (music != nullptr) {
    media::StartMusic(this, music);
  }
}

void MediaPlayer::Impl::Resume() {
  playback = Playback::Playing;
  if (!media::AudioLive()) return;
  if (sound != nullptr) media::ResumeSound(channel);
  // Another player's music took the stream, or the output rested while the
  // music was stopped: the synth lost its place.
  if (music != nullptr && !media::ResumeMusic(this)) StartMusicAgain();
}

// The music starts again from its beginning, from the file as it was opened.
// That is all the game needs: it only plays stopped music after opening the
// file again, which starts it from the beginning anyway. A file the synth no
// longer takes is not heard: play has no error of its own.
void MediaPlayer::Impl::StartMusicAgain() {
  media::ReleaseMusic(this);
  media::FreeMusic(music);
  music = media::LoadMusic(music_bytes).music;
  if (music != nullptr) media::StartMusic(this, music);
}

void MediaPlayer::Impl::Pause() {
  playback = Playback::Paused;
  if (!media::AudioLive()) return;
  if (sound != nullptr) media::PauseSound(channel);
  if (music != nullptr) media::PauseMusic(this);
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
  impl_->playback = Impl::Playback::NotStarted;
}

void MediaPlayer::Play() {
  if (!impl_->open) throw MediaError(media::kNoDevice);
  impl_->Refresh();
  switch (impl_->playback) {
    case Impl::Playback::NotStarted:
    case Impl::Playback::Finished:
      impl_->Start();  // from the start: a finished sound is rewound first
      break;
    case Impl::Playback::Paused:
      impl_->Resume();
      break;
    case Impl::Playback::Playing:
      break;  // a sound still playing goes on; it does not restart
  }
}

void MediaPlayer::Stop() {
  if (!impl_->open) throw MediaError(media::kNoDevice);
  impl_->Refresh();
  if (impl_->playback == Impl::Playback::Playing) impl_->Pause();
}

void MediaPlayer::Close() {
  impl_->Unload();
  impl_->open = false;
  impl_->playback = Impl::Playback::NotStarted;
}

bool MediaPlayer::IsOpen() const { return impl_->open; }

}  // namespace stakko
