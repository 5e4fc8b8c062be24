#pragma once
// The pictures of a program's resources as the drawing code uses them:
// bitmaps as surfaces, icons with their masks, cursors as cursor images. Each
// is decoded from its file when asked for; nothing when the module lacks it
// or its file does not decode.
#include <optional>

#include "platform/graphics/surface.h"
#include "platform/input/cursor.h"
#include "platform/media/icon_file.h"
#include "platform/widgets/resource_module.h"

namespace platform {

std::optional<Surface> LoadBitmapResource(const ResourceModule& module, int id);
std::optional<media::IconPicture> LoadIconResource(const ResourceModule& module, int id);
// The cursor's first image with its hot spot; kept by the caller while it is set.
std::optional<CursorImage> LoadCursorResource(const ResourceModule& module, int id);

}  // namespace platform
