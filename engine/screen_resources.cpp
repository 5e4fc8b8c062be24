// Pictures and cursors of the program's resources, as the screen and its
// windows load them.
#include <map>
#include <optional>

#include "engine/screen_resources.h"

#include "engine/scrn_window.h"
#include "platform/image/dib_reader.h"
#include "platform/input/cursor.h"
#include "platform/media/icon_file.h"
#include "resources/resources.h"

// When set, cursors are looked up here instead of in resources::Velan(); bitmaps ignore it. It
// must be set before a cursor id is first shown, since the decoded result is then kept.
const platform::ResourceModule* CursorModule = nullptr;

// A missing resource and a picture that does not decode both give null, so the caller has to check
// the result.
std::unique_ptr<platform::DeviceContext> LoadBitmapResource(int id) {
  const platform::FileResource* file = resources::Velan().FindFile(platform::FileKind::Bitmap, id);
  if (file == nullptr) return nullptr;
  platform::image::DibResult dib = platform::image::ReadDib(file->bytes.data(), file->bytes.size());
  if (!dib) return nullptr;
  return std::make_unique<platform::DeviceContext>(std::make_shared<platform::Surface>(std::move(*dib.picture)));
}

void TScrnWindow::ShowProgramCursor(int id) {
  // Set cursors must outlive their use, so each is decoded once for the process.
  static std::map<int, std::optional<platform::CursorImage>> cache;
  // The id alone is the key, so the module is consulted on the first request and not again.
  auto it = cache.find(id);
  if (it == cache.end()) {
    std::optional<platform::CursorImage> image;
    const platform::ResourceModule& module = CursorModule != nullptr ? *CursorModule : resources::Velan();
    if (const platform::FileResource* file = module.FindFile(platform::FileKind::Cursor, id)) {
      if (std::optional<platform::media::IconPicture> cur = platform::media::ReadIconFile(file->bytes)) {
        platform::CursorImage c;
        c.color = cur->colours;
        c.mask = platform::Surface(cur->colours.width, cur->colours.height);
        // The mask holds 1 where the cursor is drawn and 0 where the picture is transparent.
        for (int y = 0; y < c.mask.height; ++y)
          for (int x = 0; x < c.mask.width; ++x) c.mask.SetPixel(x, y, cur->Transparent(x, y) ? 0 : 1);
        c.hotspot = {cur->hot_x, cur->hot_y};
        image = std::move(c);
      }
    }
    // An empty result is stored too: a cursor that failed once is not looked up again and keeps
    // showing the wait shape.
    it = cache.emplace(id, std::move(image)).first;
  }
  // The pointer stays valid because a std::map does not move its elements when others are added.
  if (it->second) platform::SetCursorImage(&*it->second);
  else platform::SetCursorShape(platform::CursorShape::Wait);
}
