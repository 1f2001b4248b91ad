// Music and sounds: MediaPlayer1 plays the music and the goal sound,
// MediaPlayer2 the row sound.
#include <QAction>

#include "controls/speed_button.h"
#include "screen/main_window.h"
#include "screen/main_window_texts.h"

namespace stakko {

void TForm1::StartMusic() {
  MediaPlayer1.SetFileName(texts::kMusicFile);
  MediaPlayer1.SetDeviceType(MediaPlayer::DeviceType::Sequencer);
  MediaPlayer1.Open();
  MediaPlayer1.Play();
}

void TForm1::ToggleMusic() {
  const QString caption = MusicOn1->text();
  const bool russian = InterfaceIsRussian();
  if (caption == QString::fromUtf8(texts::kMusicOffRu) ||
      caption == QString::fromUtf8(texts::kMusicOffEn)) {
    try {
      StartMusic();
    } catch (...) {
      // No music: the button keeps showing the music as off, whatever the
      // click made of it.
      SpeedButton5->SetFlat(true);
      SpeedButton5->SetDown(false);
      throw;
    }
    SpeedButton5->SetFlat(false);
    SpeedButton5->SetDown(true);
    MusicOn1->setText(QString::fromUtf8(russian ? texts::kMusicOnRu : texts::kMusicOnEn));
    return;
  }
  SpeedButton5->SetFlat(true);
  SpeedButton5->SetDown(false);
  MusicOn1->setText(QString::fromUtf8(russian ? texts::kMusicOffRu : texts::kMusicOffEn));
  MediaPlayer1.Stop();
}

void TForm1::OpenRowSound() {
  MediaPlayer2.SetFileName(texts::kRowSoundFile);
  MediaPlayer2.Open();
}

void TForm1::PlayRowSound() { MediaPlayer2.Play(); }

void TForm1::PlayGoalSound() {
  MediaPlayer1.SetFileName(texts::kGoalSoundFile);
  // A sound file is not a sequencer's: after the music has set that device
  // type, the goal sound still opens with the device chosen from the file.
  MediaPlayer1.SetDeviceType(MediaPlayer::DeviceType::Automatic);
  MediaPlayer1.Open();
  MediaPlayer1.Play();
}

}  // namespace stakko
