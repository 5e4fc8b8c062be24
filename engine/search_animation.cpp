// The search animation of animate(: search.avi of the program folder.
#include <string>

#include "engine/scrn_window.h"
#include "platform/media/avi_clip.h"

std::string TScrnWindow::AnimationPath() const {
  if (!AnimationFile.empty()) return std::string(AnimationFile.view());
  std::string folder = platform::file::CurrentFolder();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + "search.avi";
}

bool TScrnWindow::StartAnimation(int x, int y) {
  auto bytes = platform::file::ReadAll(AnimationPath());
  std::optional<platform::media::AviClip> clip;
  if (bytes) {
    clip = platform::media::ReadAviClip(
        std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
  }
  AnimationRect = {x, y, x + 200, y + 200};
  if (!clip) return false;  // an empty control: input is not blocked
  AnimationFrames = static_cast<int32_t>(clip->frames.size());
  return true;
}
