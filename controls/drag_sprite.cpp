/*
 * Moves a sprite by one step: the new picture is composed off screen and reaches the target in a
 * single copy, after which the parts of the old place that the new one leaves free are restored.
 * Backing is read at the target's own coordinates, while the other pictures start at 0, 0.
 */
#include "controls/drag_sprite.h"

#include <algorithm>

platform::Rect StripRect(const platform::Rect& old, const platform::Rect& now, bool horizontal) {
  platform::Rect r = old;
  if (horizontal) {
    // The min keeps the strip inside old when the move jumps clear of it: old 10 to 30 and
    // now.left 50 give 10 to 30.
    if (now.left > old.left) r.right = std::min(now.left, old.right);
    else if (now.left < old.left) r.left = std::max(now.right, old.left);
    else return {};
  } else {
    if (now.top > old.top) r.bottom = std::min(now.top, old.bottom);
    else if (now.top < old.top) r.top = std::max(now.bottom, old.top);
    else return {};
  }
  return r.IsEmpty() ? platform::Rect{} : r;
}

void DragSprite::Step(platform::DeviceContext& target, const platform::Rect& old, const platform::Rect& now,
                      bool masked, platform::Rect strips[2]) {
  const int w = now.Width(), h = now.Height();
  // Composed in Work, then copied: (backing AND mask) OR picture in one pass.
  if (masked && Mask) {
    Work->Blit(0, 0, w, h, *Backing, now.left, now.top);
    Work->MaskedBlit(0, 0, w, h, *Mask, 0, 0, *Picture, 0, 0);
  } else {
    Work->Blit(0, 0, w, h, *Picture, 0, 0);
  }
  target.Blit(now.left, now.top, w, h, *Work, 0, 0);
  for (int i = 0; i < 2; ++i) {
    strips[i] = StripRect(old, now, i == 0);
    const platform::Rect& s = strips[i];
    if (!s.IsEmpty()) target.Blit(s.left, s.top, s.Width(), s.Height(), *Backing, s.left, s.top);
  }
}

void DragSprite::Free() {
  Backing.reset();
  Picture.reset();
  Mask.reset();
  Work.reset();
}
