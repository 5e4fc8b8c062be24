#pragma once
// Pictures of the program's resources for the screen and its windows.
#include <memory>

#include "platform/graphics/device_context.h"

namespace platform {
struct ResourceModule;
}

// The module whose cursors 1001-1004 the screen and its controls show.
extern const platform::ResourceModule* CursorModule;

// A memory context holding bitmap resource id, or null when the program has none.
std::unique_ptr<platform::DeviceContext> LoadBitmapResource(int id);
