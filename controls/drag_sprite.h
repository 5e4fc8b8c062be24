#pragma once
// The pictures of an object dragged or flown over the screen, drawn as a
// sprite: the screen as it was (with the background that stands in the
// object's place), the object ORed on and its mask ANDed under it, and a work
// picture of the object's size in which each step is composed.
#include <memory>

#include "platform/graphics/device_context.h"
#include "platform/graphics/geometry.h"

struct DragSprite {
  std::unique_ptr<platform::DeviceContext> Backing;  // 800 x 600
  std::unique_ptr<platform::DeviceContext> Picture;  // ORed
  std::unique_ptr<platform::DeviceContext> Mask;     // ANDed, masked drawing only
  std::unique_ptr<platform::DeviceContext> Work;     // the object's size

  // Draws the object at `now` into target (masked: over Backing through the
  // mask; else opaque) and restores from Backing the two strips of `old` that
  // the move uncovered; strips receives them (empty when none).
  void Step(platform::DeviceContext& target, const platform::Rect& old, const platform::Rect& now, bool masked,
            platform::Rect strips[2]);
  void Free();
};

// The strip of old that a move to now uncovers: horizontal, the one between
// the left edges (moving right) or the right edges (moving left) over old's
// height; else the one between the top or the bottom edges over old's width.
platform::Rect StripRect(const platform::Rect& old, const platform::Rect& now, bool horizontal);
