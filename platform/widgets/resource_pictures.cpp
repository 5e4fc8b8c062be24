/*
 * Finds a resource file in the module by kind and id and decodes it; a missing file and a failed
 * decode both come back as nullopt.
 */
#include "platform/widgets/resource_pictures.h"

#include "platform/image/dib_cache.h"

namespace platform {

std::optional<Surface> LoadBitmapResource(const ResourceModule& module, int id) {
  const FileResource* f = module.FindFile(FileKind::Bitmap, id);
  if (f == nullptr) return std::nullopt;
  image::DibResult dib = image::ReadDibKept(f->bytes);
  if (!dib) return std::nullopt;
  return std::move(*dib.picture);
}

std::optional<media::IconPicture> LoadIconResource(const ResourceModule& module, int id) {
  const FileResource* f = module.FindFile(FileKind::Icon, id);
  if (f == nullptr) return std::nullopt;
  return media::ReadIconFile(f->bytes);
}

std::optional<CursorImage> LoadCursorResource(const ResourceModule& module, int id) {
  const FileResource* f = module.FindFile(FileKind::Cursor, id);
  if (f == nullptr) return std::nullopt;
  // Cursor files go through the same reader as icons, which also supplies the hot spot.
  auto pic = media::ReadIconFile(f->bytes);
  if (!pic) return std::nullopt;
  CursorImage c;
  c.color = pic->colours;
  c.mask = Surface(pic->colours.width, pic->colours.height);
  for (int y = 0; y < c.mask.height; ++y) {
    // The mask has the size of the colour picture and holds 1 where it is opaque, 0 where it is
    // transparent.
    for (int x = 0; x < c.mask.width; ++x) c.mask.Row(y)[x] = pic->Transparent(x, y) ? 0 : 1;
  }
  c.hotspot = {pic->hot_x, pic->hot_y};
  return c;
}

}  // namespace platform
