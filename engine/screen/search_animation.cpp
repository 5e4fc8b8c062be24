// The search animation of animate(: search.avi of the program folder, played
// once in an animation control that stays until the screen goes.
#include <string>

#include "engine/screen/scrn_window.h"
#include "platform/widgets/animate.h"

namespace {
constexpr int kAnimationControlId = 256;
constexpr int kAnimationSide = 200;
}  // namespace

std::string TScrnWindow::AnimationPath() const {
  if (!AnimationFile.empty()) return std::string(AnimationFile.view());
  std::string folder = platform::file::CurrentFolder();
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder + "search.avi";
}

bool TScrnWindow::StartAnimation(int x, int y) {
  // A second animate( makes a second control, as the original did; the
  // screen deletes its children when it goes.
  Animation = new platform::TAnimateCtrl(this, kAnimationControlId, x, y, kAnimationSide, kAnimationSide);
  Animation->Create();
  if (!Animation->Open(AnimationPath())) return false;  // an empty control: input is not blocked
  Animation->Seek(0);
  Animation->Play(0, 65535, 1);
  return true;
}
