// Pictures and cursors of the program's resources, as the screen and its
// windows load them.
#include "engine/screen/screen_resources.h"

#include <map>
#include <optional>

#include "engine/screen/scrn_window.h"
#include "platform/input/cursor.h"
#include "platform/widgets/resource_pictures.h"
#include "resources/resources.h"

const platform::ResourceModule* CursorModule = nullptr;

std::unique_ptr<platform::DeviceContext> LoadBitmapResource(int id) {
  std::optional<platform::Surface> picture = platform::LoadBitmapResource(resources::Velan(), id);
  if (!picture) return nullptr;
  return std::make_unique<platform::DeviceContext>(std::make_shared<platform::Surface>(std::move(*picture)));
}

void TScrnWindow::ShowProgramCursor(int id) {
  // Set cursors must outlive their use, so each is decoded once for the process.
  static std::map<int, std::optional<platform::CursorImage>> cache;
  auto it = cache.find(id);
  if (it == cache.end()) {
    const platform::ResourceModule& module = CursorModule != nullptr ? *CursorModule : resources::Velan();
    it = cache.emplace(id, platform::LoadCursorResource(module, id)).first;
  }
  if (it->second) platform::SetCursorImage(&*it->second);
  else platform::SetCursorShape(platform::CursorShape::Wait);
}
