#pragma once
// Pictures in the display's format, for the memory contexts of the screen, its
// matrix slots and the controls.
#include <memory>

#include "platform/graphics/device_context.h"

// A memory context with a width x height picture (black).
std::unique_ptr<platform::DeviceContext> CreateScreenBitmap(int width, int height);
