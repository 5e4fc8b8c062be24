// The course's recorded sounds: one at a time, played without waiting.
#include <string>
#include <vector>

#include "engine/screen/scrn_window.h"
#include "platform/driver/sound.h"

void TScrnWindow::PlayWave(const char* name) {
  if (name[0] == 0) {
    StopWave();
    return;
  }
  if (SoundOpen == 1) StopWave();
  std::string path = std::string(PictureFolder.view()) + name + ".wav";
  auto bytes = platform::file::ReadAll(path);
  if (!bytes) return;  // a missing sound is skipped without a word
  std::vector<uint8_t> wav(bytes->begin(), bytes->end());
  if (platform::PlaySound(wav)) SoundOpen = 1;  // a file that is not PCM WAV plays nothing
}

void TScrnWindow::StopWave() {
  if (SoundOpen == 1) platform::StopSound();
  SoundOpen = 0;
}
